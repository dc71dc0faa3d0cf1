// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Component.h"
#include "testsupport.h"

// A component with one property that is never stored and one whose storage depends on its value.
class StoredThing : public QObject, public Component
{
    Q_OBJECT
    Q_PROPERTY(int Always READ value WRITE setValue)
    Q_PROPERTY(int Never READ value WRITE setValue STORED false)
    Q_PROPERTY(int WhenPositive READ value WRITE setValue)
public:
    StoredThing()
        : Component(this)
    {
    }
    int value() const { return m_value; }
    void setValue(int v) { m_value = v; }
    bool isPropertyStored(const char *name) const override
    {
        if (qstrcmp(name, "WhenPositive") == 0 || qstrcmp(name, "Never") == 0)
            return m_value > 0;
        return Component::isPropertyStored(name);
    }

private:
    int m_value = 0;
};

class TestComponentStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedFlagFollowsBothRules();
};

void TestComponentStorage::storedFlagFollowsBothRules()
{
    StoredThing thing;
    QVERIFY(isStoredProperty(&thing, "Always"));
    QVERIFY(!isStoredProperty(&thing, "Never"));
    QVERIFY(!isStoredProperty(&thing, "WhenPositive"));
    QVERIFY(isStoredProperty(&thing, "objectName"));
    QVERIFY(!isStoredProperty(&thing, "missing"));

    thing.setValue(1);
    QVERIFY(isStoredProperty(&thing, "WhenPositive"));
    QVERIFY(!isStoredProperty(&thing, "Never")); // STORED false wins

    // A plain object follows its Q_PROPERTY flags alone.
    QObject plain;
    QVERIFY(isStoredProperty(&plain, "objectName"));
}

QVCALC_TEST_MAIN(TestComponentStorage)
#include "tst_componentstorage.moc"
