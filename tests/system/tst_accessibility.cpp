// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: every input and view has a name that says what it holds,
// and the window is announced as a window.
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

const QByteArray Clinic = R"(<PatientTypes><PatientType Name="Respiratory Patients">
  <OneTimeDocuments PatientCount="4" Period="Month"><Document Name="Intake" Pages="3"/></OneTimeDocuments>
  <RecurringDocuments PatientCount="12"><Document Name="Log" Pages="1"/></RecurringDocuments>
</PatientType></PatientTypes>)";

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyInputAndViewIsNamed();
    void countBoxesAreNamedByTheirLabels();
    void theWindowIsAWindow();
};

void TestAccessibility::everyInputAndViewIsNamed()
{
    ShownWindow window(Clinic);
    // Whatever can take the focus, and every view and picture, on either page (the report
    // page's parts are built when first looked up).
    window.form.child("cxGrid4");
    QStringList unnamed;
    int checked = 0;
    for (QWidget *w : window.form.findChildren<QWidget *>()) {
        const bool input = w->focusPolicy() != Qt::NoFocus && !w->isWindow()
                           && (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                               || qobject_cast<QAbstractItemView *>(w));
        const bool view = qobject_cast<QAbstractItemView *>(w) && !w->inherits("QHeaderView");
        const bool picture = qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->pixmap().isNull();
        if (!input && !view && !picture)
            continue;
        ++checked;
        if (accessibleName(w).trimmed().isEmpty())
            unnamed << w->objectName() + QLatin1Char(' ') + QLatin1String(w->metaObject()->className());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // The walk found the page's inputs, views and banner (and cannot pass on an empty window).
    for (const char *name : {"edtNewPatients", "edtExistingPatients", "tvOneTimeDocuments", "tvRecurringDocuments",
                             "tvPatientTypes", "cxGrid4", "Image1", "btnNext", "btnPrev"})
        QVERIFY2(!accessibleName(window.form.child<QWidget>(name)).isEmpty(), name);
    QVERIFY(checked >= 9);
}

void TestAccessibility::countBoxesAreNamedByTheirLabels()
{
    ShownWindow window(Clinic);
    auto *newPatients = window.form.child<QLineEdit>("edtNewPatients");
    auto *existing = window.form.child<QLineEdit>("edtExistingPatients");
    QCOMPARE(accessibleName(newPatients), QStringLiteral("We get"));
    QCOMPARE(accessibleName(existing), QStringLiteral("We have"));
    // What they count follows the type shown.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(newPatients);
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("new Respiratory Patients each month"));
    QCOMPARE(QAccessible::queryAccessibleInterface(existing)->text(QAccessible::Description),
             QStringLiteral("existing Respiratory Patients"));
}

void TestAccessibility::theWindowIsAWindow()
{
    ShownWindow window(Clinic);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window.form);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Quorvex Document Calculator"));
}

QVCALC_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
