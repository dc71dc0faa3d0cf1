// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "controls/Vekctrls.h"
#include "testsupport.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

// Runs the access-control definition TvekUADefControl against real Qt widgets and checks how the
// rights behind an access code become enabled, hidden and read-only state. Tests put a rights set
// into a shared map and write the code to a definition. The definition asks a global hook, which
// answers from that map, and applies the result to its owner widget. A form class collects the
// notices posted when a control is opened up. The fixture empties the map, zeroes the call counter
// and installs the hook before a test, so no test sees another's state. Writing code -1 recurs
// throughout: it keeps the stored code but asks and applies again.
char *toString(const TvekUARights &rights)
{
    // QCOMPARE frees this text with delete[] after printing a failure, so it must be a heap copy.
    // A pointer into the temporary byte array would dangle once the statement ends.
    return qstrdup(rights.toString().toUtf8().constData());
}

namespace {

// The rights the test user holds, by access code, and how often the hook was asked.
QHash<int, TvekUARights> granted;
// Tests compare this count to tell a skipped evaluation from one that ran and changed nothing.
int hookCalls = 0;

TvekUARights grantedFor(int code)
{
    ++hookCalls;
    // A code missing from the map yields an empty set, which places no restriction, unlike a set
    // such as Denied.
    return granted.value(code);
}

// A form that records every access notice it receives.
class NoticeForm : public QWidget
{
public:
    // Holds copies of the event's values, because Qt deletes a posted event once it has been
    // delivered.
    struct Notice {
        qintptr kind;
        QObject *control;
    };
    QList<Notice> notices;

    // Delivers the notices posted so far and returns them, forgetting them here.
    QList<Notice> take()
    {
        // The tests run no event loop, so the queue is flushed here. The null receiver covers
        // every object, but the type filter leaves other posted events waiting.
        QCoreApplication::sendPostedEvents(nullptr, WM_UANOTIFY);
        return std::exchange(notices, {});
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Type(WM_UANOTIFY)) {
            // The cast is unchecked and relies on the type comparison above it.
            const auto *n = static_cast<TvekUANotifyEvent *>(e);
            notices.append({n->wParam(), n->control()});
            return true;
        }
        return QWidget::event(e);
    }
};

// An access-aware control without a window of its own, as a speed button is.
class GraphicButton : public TvekUAControl<QPushButton>
{
public:
    using TvekUAControl::TvekUAControl;
    // This answer narrows the search for the form: the ownerForm rows find it for a windowed
    // control inside one frame, but not for a graphic one there.
    bool isWindowedControl() const override { return false; }
};

// Records the enabled state each time an accepted change reaches the control's own handling.
class RecordingButton : public TvekUAControl<QPushButton>
{
public:
    using TvekUAControl::TvekUAControl;
    QList<bool> accepted;

protected:
    // Reads the state at the moment of the call, so the list keeps both the number of accepted
    // changes and their order.
    void enabledChangeAccepted() override { accepted.append(isEnabled()); }
};

// Reports the widget's own disabled flag. isEnabled() would also be false when merely an ancestor
// is disabled, which would hide what the definition itself did.
bool ownEnabled(const QWidget &w)
{
    return !w.testAttribute(Qt::WA_ForceDisabled);
}

// Holding uaVisible keeps the set non-empty. An empty set would mean unrestricted, the opposite of
// what the tests need here.
const TvekUARights Denied{uaVisible};                // every action category denied
const TvekUARights Allowed{uaVisible, uaEdit};       // Edit allowed: enabled and visible
const TvekUARights Hidden{uaNone};                   // disabled, and hidden where visibility is governed

} // namespace

// Qt Test runs each private slot as a test, once per row when a matching _data slot exists, with
// init() and cleanup() around every run. Since the class sits in a source file, its moc output has
// to be included at the end.
class TestVekUADef : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rightsAreBitsByOrdinal();
    void newDefinition();
    void nullOwnerFails();
    void evaluation_data();
    void evaluation();
    void editBoxesGovernedThroughReadOnly_data();
    void editBoxesGovernedThroughReadOnly();
    void rightsWriteMasksAndRefreshes();
    void rewritingTheCodeDoesNothing();
    void refreshReappliesUnderACode();
    void refreshLeavesCodeZeroAlone();
    void emptyHookNeverRestricts();
    void codeZeroFreesTheOwner();
    void noEvaluationWhileQuiet_data();
    void noEvaluationWhileQuiet();
    void oneNoticePerOpening();
    void ownerForm_data();
    void ownerForm();
    void assignFromDefinition();
    void assignFromOtherSourceFails();
    void storedFlags();
    void loadedRefreshesOnlyStandaloneDefinitions_data();
    void loadedRefreshesOnlyStandaloneDefinitions();
    void hostSeesOnlyAcceptedEnabledChanges();
};

void TestVekUADef::init()
{
    granted.clear();
    hookCalls = 0;
    // Installed after the map and counter are reset, so a test starts with no grants and a count
    // of zero.
    UAGetRights = grantedFor;
}

void TestVekUADef::cleanup()
{
    UAGetRights = nullptr;
}

void TestVekUADef::rightsAreBitsByOrdinal()
{
    // A right is stored as 1 shifted by its ordinal. The full set is bits 1 to 10, 2 + 4 + ... +
    // 1024 = 2046. uaNone is bit 0 and stays outside it, so adding it gives 2047.
    QCOMPARE(AllUARights.toInt(), 2046);
    QCOMPARE(TvekUARights{uaNone}.toInt(), 1);
    QCOMPARE(TvekUARights{uaEdit}.toInt(), 8);
    QCOMPARE(TvekUARights{uaNExecute}.toInt(), 1024);
    QVERIFY(!AllUARights.contains(uaNone));
    QCOMPARE((TvekUARights{uaNone} | AllUARights).toInt(), 2047);
    // The text follows ordinal order, not the order in which the set was written: uaEdit is listed
    // first here but printed second.
    QCOMPARE((TvekUARights{uaEdit, uaVisible}).toString(), QStringLiteral("[uaVisible,uaEdit]"));
    QCOMPARE(TvekUARights().toString(), QStringLiteral("[]"));
}

void TestVekUADef::newDefinition()
{
    QPushButton button;
    // The definition is a child of the button, so it must be declared after it. It is then
    // destroyed first and leaves the child list; otherwise the button would delete a stack object.
    TvekUADefControl def(&button);
    QCOMPARE(def.code(), 0);
    QCOMPARE(def.accessRights(), AllUARights);
    // Nothing has been asked yet, and an empty answer leaves the control enabled and visible.
    QVERIFY(def.grantedRights().isEmpty());
    QVERIFY(def.IsAccessEnabled());
    QVERIFY(def.IsAccessVisible());
    QCOMPARE(def.owner(), &button);
    QCOMPARE(def.parent(), &button);
}

void TestVekUADef::nullOwnerFails()
{
    try {
        TvekUADefControl def(nullptr);
        // QFAIL returns from the test, so reaching this line is a failure and not a silent pass.
        QFAIL("a definition without owner was built");
    } catch (const AppException &e) {
        QCOMPARE(e.message(), QStringLiteral("Null access object"));
    }
}

// grantedSet is what the hook answers; rights is the AccessRights mask naming the categories that
// are governed. A category outside the mask cannot close anything.
void TestVekUADef::evaluation_data()
{
    QTest::addColumn<TvekUARights>("grantedSet");
    QTest::addColumn<TvekUARights>("rights");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    QTest::newRow("nothing granted is unrestricted") << TvekUARights() << AllUARights << true << true;
    QTest::newRow("visible+edit, all rights") << TvekUARights{uaVisible, uaEdit} << AllUARights << true << true;
    // The negative right wins over its positive partner: uaEdit is granted, yet uaNEdit takes it
    // away and no other action is granted, so the control is disabled.
    QTest::newRow("edit denied by NEdit") << TvekUARights{uaVisible, uaEdit, uaNEdit} << AllUARights << false << true;
    QTest::newRow("edit granted, only visibility governed") << TvekUARights{uaEdit} << TvekUARights{uaVisible} << true << false;
    // uaNone denies the governed edit category, but visibility is not in the mask, so the control
    // stays visible.
    QTest::newRow("uaNone, only edit governed") << TvekUARights{uaNone} << TvekUARights{uaEdit} << false << true;
    QTest::newRow("uaNone, all rights") << TvekUARights{uaNone} << AllUARights << false << false;
    QTest::newRow("uaNone beats grants") << TvekUARights{uaNone, uaVisible, uaEdit} << AllUARights << false << false;
    QTest::newRow("NVisible hides") << TvekUARights{uaVisible, uaNVisible, uaExecute} << AllUARights << true << false;
    // uaNExecute in the mask governs the execute category just as uaExecute would. The answer
    // grants no execute right, so the control is disabled.
    QTest::newRow("negative member governs too") << TvekUARights{uaVisible} << TvekUARights{uaNExecute} << false << true;
    // One allowed action is enough: edit is governed and missing, but delete is governed and
    // granted, so the control is enabled. Visibility is governed and not granted, so it is hidden.
    QTest::newRow("one governed category allowed") << TvekUARights{uaDelete} << TvekUARights{uaEdit, uaDelete, uaVisible} << true << false;
    QTest::newRow("no action category governed") << TvekUARights{uaVisible} << TvekUARights{uaVisible} << true << true;
    QTest::newRow("nothing governed") << TvekUARights{uaNVisible} << TvekUARights() << true << true;
}

void TestVekUADef::evaluation()
{
    QFETCH(TvekUARights, grantedSet);
    QFETCH(TvekUARights, rights);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    NoticeForm form;
    // The button needs a parent that is not shown: such a child does not count as hidden until
    // hide() is called, while a parentless widget starts out hidden.
    auto *button = new QPushButton(&form);
    TvekUADefControl def(button);
    granted[7] = grantedSet;
    // Written while the code is still 0, so it triggers no evaluation. The setCode() below then
    // performs the single one with mask and answer both in place.
    def.setAccessRights(rights);
    def.setCode(7);

    QCOMPARE(def.IsAccessEnabled(), enabled);
    QCOMPARE(def.IsAccessVisible(), visible);
    QCOMPARE(ownEnabled(*button), enabled);
    // The form is never shown, so isVisible() would be false in every row. isHidden() reflects the
    // widget's own state.
    QCOMPARE(!button->isHidden(), visible);
    QVERIFY(form.take().isEmpty()); // closings are never announced
}

// An edit box stays enabled when denied and becomes read-only instead, so its text can still be
// selected. The other kinds are disabled.
void TestVekUADef::editBoxesGovernedThroughReadOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("editBox");
    QTest::newRow("line edit") << "QLineEdit" << true;
    QTest::newRow("plain text edit") << "QPlainTextEdit" << true;
    QTest::newRow("spin box") << "QSpinBox" << true;
    QTest::newRow("push button") << "QPushButton" << false;
    QTest::newRow("combo box") << "QComboBox" << false;
}

void TestVekUADef::editBoxesGovernedThroughReadOnly()
{
    QFETCH(QString, kind);
    QFETCH(bool, editBox);

    NoticeForm form;
    QWidget *w = nullptr;
    if (kind == QLatin1String("QLineEdit"))
        w = new QLineEdit(&form);
    else if (kind == QLatin1String("QPlainTextEdit"))
        w = new QPlainTextEdit(&form);
    else if (kind == QLatin1String("QSpinBox"))
        w = new QSpinBox(&form);
    else if (kind == QLatin1String("QPushButton"))
        w = new QPushButton(&form);
    else
        w = new QComboBox(&form);
    // Push buttons and combo boxes have no such property, so the read-only checks are skipped for
    // them.
    const bool hasReadOnly = w->metaObject()->indexOfProperty("readOnly") >= 0;
    // Parented to the control, which the form owns, so the form's destructor frees the whole
    // chain.
    auto *def = new TvekUADefControl(w);

    granted[3] = Denied;
    def->setCode(3);
    QVERIFY(!def->IsAccessEnabled());
    QCOMPARE(ownEnabled(*w), editBox);
    if (hasReadOnly)
        QCOMPARE(w->property("readOnly").toBool(), editBox);
    QVERIFY(form.take().isEmpty());

    granted[3] = Allowed;
    // The map changed behind the definition's back. Writing 3 again would be ignored, so -1 is
    // used to have the hook asked again.
    def->setCode(-1);
    QVERIFY(ownEnabled(*w));
    if (hasReadOnly)
        QVERIFY(!w->property("readOnly").toBool());
    const auto notices = form.take();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].kind, qintptr(UAN_GRANTED));
    QCOMPARE(notices[0].control, w);
}

void TestVekUADef::rightsWriteMasksAndRefreshes()
{
    QPushButton button;
    TvekUADefControl def(&button);
    // Bits outside AllUARights are masked off: 1 + 8 = 9 is stored as 8, and 0xFFFF below is
    // stored as 2046.
    def.setAccessRights({uaNone, uaEdit});
    QCOMPARE(def.accessRights(), TvekUARights{uaEdit});
    def.setAccessRights(TvekUARights::fromInt(0xFFFF));
    QCOMPARE(def.accessRights(), AllUARights);

    // Under a code, an AccessRights write re-applies even when the answer is unchanged.
    granted[4] = Allowed;
    def.setCode(4);
    // Disables the button without the definition knowing. If it is enabled afterwards, the rights
    // write must have applied the state again.
    button.setEnabled(false);
    def.setAccessRights(AllUARights);
    QVERIFY(ownEnabled(button));
    QCOMPARE(def.code(), 4);
}

void TestVekUADef::rewritingTheCodeDoesNothing()
{
    QPushButton button;
    TvekUADefControl def(&button);
    granted[4] = Allowed;
    def.setCode(4);
    QCOMPARE(hookCalls, 1);
    button.setEnabled(false);
    // An equal code returns before the hook is asked, so the count stays at 1 and the manual
    // disabling survives.
    def.setCode(4);
    QCOMPARE(hookCalls, 1);
    QVERIFY(!ownEnabled(button));
    // A new code with the same answer applies nothing either.
    granted[5] = Allowed;
    def.setCode(5);
    // This time the hook is asked, but the answer equals the previous one, so the widget is left
    // untouched.
    QCOMPARE(hookCalls, 2);
    QVERIFY(!ownEnabled(button));
}

void TestVekUADef::refreshReappliesUnderACode()
{
    NoticeForm form;
    auto *button = new QPushButton(&form);
    TvekUADefControl def(button);
    granted[9] = Allowed;
    def.setCode(9);
    button->setEnabled(false);
    button->hide();

    // -1 is a command and is never stored. It bypasses the unchanged-answer shortcut, which is why
    // the manually closed button opens again.
    def.setCode(-1);
    QCOMPARE(def.code(), 9);
    QVERIFY(ownEnabled(*button));
    QVERIFY(!button->isHidden());
    // Two aspects switched on, one notice.
    QCOMPARE(form.take().size(), 1);

    // The refresh is over: a plain code change with the same answer applies nothing.
    button->setEnabled(false);
    granted[10] = Allowed;
    def.setCode(10);
    QVERIFY(!ownEnabled(*button));
}

void TestVekUADef::refreshLeavesCodeZeroAlone()
{
    NoticeForm form;
    auto *button = new QPushButton(&form);
    TvekUADefControl def(button);
    // If code 0 were looked up, this entry would make the hook count and the widget state below
    // come out differently.
    granted[0] = Hidden; // never asked for: code 0 is outside access control
    button->setEnabled(false);
    button->hide();
    def.setCode(-1);
    def.setAccessRights({uaEdit});
    QCOMPARE(def.code(), 0);
    QCOMPARE(hookCalls, 0);
    QVERIFY(!ownEnabled(*button));
    QVERIFY(button->isHidden());
    QVERIFY(form.take().isEmpty());
}

void TestVekUADef::emptyHookNeverRestricts()
{
    // Without a hook the answer is an empty set, the same as a new definition holds, so a plain
    // code write finds no change to apply.
    UAGetRights = nullptr;
    NoticeForm form;
    auto *button = new QPushButton(&form);
    TvekUADefControl def(button);
    button->setEnabled(false);

    def.setCode(5); // the answer (nothing) has not changed
    QVERIFY(!ownEnabled(*button));
    QVERIFY(form.take().isEmpty());

    def.setCode(-1); // a refresh opens up what the application closed
    QVERIFY(ownEnabled(*button));
    QCOMPARE(form.take().size(), 1);
}

void TestVekUADef::codeZeroFreesTheOwner()
{
    NoticeForm form;
    auto *edit = new QLineEdit(&form);
    TvekUADefControl def(edit);
    granted[6] = Hidden;
    def.setCode(6);
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->isHidden());

    // Going back to 0 clears the stored answer and lifts both restrictions, instead of freezing
    // the last state. Two aspects open, yet a single notice is posted.
    def.setCode(0);
    QVERIFY(def.grantedRights().isEmpty());
    QVERIFY(!edit->isReadOnly());
    QVERIFY(!edit->isHidden());
    QCOMPARE(form.take().size(), 1);
}

void TestVekUADef::noEvaluationWhileQuiet_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("loading") << int(ComponentStateFlag::Loading);
    QTest::newRow("designing") << int(ComponentStateFlag::Designing);
    QTest::newRow("destroying") << int(ComponentStateFlag::Destroying);
}

void TestVekUADef::noEvaluationWhileQuiet()
{
    QFETCH(int, state);
    QPushButton button;
    TvekUADefControl def(&button);
    granted[8] = Denied;
    // The state is set on the owner, not on the definition, which looks there before evaluating.
    setComponentState(&button, ComponentState::fromInt(state));

    def.setCode(8);
    def.setAccessRights({uaEdit});
    // Both values are kept while quiet, but the hook is not asked and the button stays as it was.
    QCOMPARE(def.code(), 8);
    QCOMPARE(def.accessRights(), TvekUARights{uaEdit});
    QCOMPARE(hookCalls, 0);
    QVERIFY(ownEnabled(button));

    setComponentState(&button, {});
    // The refresh uses the values stored meanwhile: edit is governed, Denied grants only
    // uaVisible, so the button is disabled.
    def.setCode(-1);
    QVERIFY(!ownEnabled(button));
}

void TestVekUADef::oneNoticePerOpening()
{
    NoticeForm form;
    auto *button = new QPushButton(&form);
    auto *edit = new QLineEdit(&form);
    TvekUADefControl buttonDef(button);
    TvekUADefControl editDef(edit);

    granted[2] = Hidden;
    buttonDef.setCode(2);
    editDef.setCode(2);
    QVERIFY(form.take().isEmpty());

    granted[2] = Allowed;
    buttonDef.setCode(-1);
    editDef.setCode(-1);
    const auto notices = form.take();
    // One notice per opened control, in the order the refreshes ran, even though each control
    // regained both visibility and use.
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices[0].control, button);
    QCOMPARE(notices[1].control, edit);

    // The notice is posted: nothing arrives before the event loop delivers it.
    granted[2] = Hidden;
    buttonDef.setCode(-1);
    granted[2] = Allowed;
    buttonDef.setCode(-1);
    // Reads the list directly, since take() would deliver the pending notice. The closing just
    // before adds none, so one arrives in total.
    QVERIFY(form.notices.isEmpty());
    QCOMPARE(form.take().size(), 1);
}

// A placement lists the nesting from the outside in. A windowed control finds the form as its
// parent or grandparent, a graphic one as its parent or through its owner.
void TestVekUADef::ownerForm_data()
{
    QTest::addColumn<QString>("placement");
    QTest::addColumn<bool>("found");
    QTest::newRow("on the form") << "form/button" << true;
    QTest::newRow("in a frame") << "form/frame/button" << true;
    QTest::newRow("two frames deep") << "form/frame/frame/button" << false;
    QTest::newRow("graphic control on the form") << "form/graphic" << true;
    QTest::newRow("graphic control in a frame") << "form/frame/graphic" << false;
    QTest::newRow("graphic control owned by the form") << "form/frame/frame/graphic owned" << true;
    QTest::newRow("no parent") << "button" << false;
}

void TestVekUADef::ownerForm()
{
    QFETCH(QString, placement);
    QFETCH(bool, found);

    auto form = std::make_unique<NoticeForm>();
    std::unique_ptr<QWidget> orphan;
    QWidget *parent = nullptr;
    QWidget *control = nullptr;
    // Containers move parent one level deeper, while a control is created in whatever parent has
    // been reached, so the last part is the control under test.
    for (const QString &part : placement.split(QLatin1Char('/'))) {
        if (part == QLatin1String("form")) {
            parent = form.get();
        } else if (part == QLatin1String("frame")) {
            parent = new QWidget(parent);
        } else if (part.startsWith(QLatin1String("graphic"))) {
            auto *g = new GraphicButton(parent);
            if (part.endsWith(QLatin1String("owned")))
                g->setOwner(form.get());
            control = g;
        } else {
            control = new QPushButton(parent);
        }
    }
    // A control without a parent is freed by nobody else, so the pointer takes it over.
    if (!parent)
        orphan.reset(control);

    auto *def = new TvekUADefControl(control);
    QWidget *target = nullptr;
    QCOMPARE(def->FindOwnerForm(target), found);
    // A failed search must leave the target null.
    QCOMPARE(target, found ? form.get() : nullptr);

    // Closing and then opening makes a notice due. Without a form it is dropped, but the rights
    // still reach the control.
    granted[1] = Denied;
    def->setCode(1);
    granted[1] = Allowed;
    def->setCode(-1);
    QVERIFY(ownEnabled(*control));
    QCOMPARE(form->take().size(), found ? 1 : 0);
}

void TestVekUADef::assignFromDefinition()
{
    QPushButton button;
    TvekUADefControl def(&button);
    QPushButton otherButton;
    TvekUADefControl source(&otherButton);
    granted[5] = Allowed;
    def.setCode(5);

    // Same code: the rights are copied but not applied until the next evaluation.
    source.setCode(5);
    // The source governs its own button, so disabling that one here has no effect on the button
    // being checked.
    source.setAccessRights({uaExecute});
    def.assign(&source);
    QCOMPARE(def.accessRights(), TvekUARights{uaExecute});
    // The assigned code is equal, so nothing is evaluated. The later refresh finds execute
    // governed but only visible and edit granted, and disables the button.
    QVERIFY(ownEnabled(button));
    def.setCode(-1);
    QVERIFY(!ownEnabled(button));

    // Another code: evaluated at once.
    granted[6] = TvekUARights{uaExecute};
    source.setCode(6);
    def.assign(&source);
    QCOMPARE(def.code(), 6);
    QVERIFY(ownEnabled(button));
}

void TestVekUADef::assignFromOtherSourceFails()
{
    QPushButton button;
    TvekUADefControl def(&button);
    QObject stranger;
    // A foreign object and a null source are both refused with an exception, and the checks below
    // show that code and rights keep their defaults.
    QVERIFY_THROWS_EXCEPTION(AppException, def.assign(&stranger));
    QVERIFY_THROWS_EXCEPTION(AppException, def.assign(nullptr));
    QCOMPARE(def.code(), 0);
    QCOMPARE(def.accessRights(), AllUARights);
}

// A property counts as stored when it differs from its default, 0 for Code and AllUARights for
// AccessRights. An unknown name counts as not stored.
void TestVekUADef::storedFlags()
{
    QPushButton button;
    TvekUADefControl def(&button);
    QVERIFY(!isStoredProperty(&def, "Code"));
    QVERIFY(!isStoredProperty(&def, "AccessRights"));

    def.setCode(3);
    def.setAccessRights({uaVisible});
    QVERIFY(isStoredProperty(&def, "Code"));
    QVERIFY(isStoredProperty(&def, "AccessRights"));
    QCOMPARE(def.property("Code").toInt(), 3);
    QCOMPARE(def.property("AccessRights").value<TvekUARights>(), TvekUARights{uaVisible});

    def.setCode(0);
    // Goes through the property system to show that a QVariant write reaches the same setter state
    // as a direct call.
    def.setProperty("AccessRights", QVariant::fromValue(AllUARights));
    QVERIFY(!isStoredProperty(&def, "Code"));
    QVERIFY(!isStoredProperty(&def, "AccessRights"));
    QVERIFY(!isStoredProperty(&def, "NoSuchProperty"));
}

void TestVekUADef::loadedRefreshesOnlyStandaloneDefinitions_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<bool>("evaluated");
    QTest::newRow("standalone definition") << false << true;
    QTest::newRow("definition hosted by a control") << true << false;
}

void TestVekUADef::loadedRefreshesOnlyStandaloneDefinitions()
{
    QFETCH(bool, hosted);
    QFETCH(bool, evaluated);

    NoticeForm form;
    QWidget *control = nullptr;
    TvekUADef *def = nullptr;
    granted[7] = Denied;
    if (hosted) {
        // Loading has to begin before the control is built, so that the control takes on the
        // loading state from its form. In the other branch the finished control is already on the
        // form when loading begins.
        beginLoading(&form);
        // Built inside the loading form, as setupUi would: loading too.
        auto *g = new GraphicButton(&form);
        g->setAccessCode(7);
        control = g;
        def = g->uaDef();
    } else {
        control = new QPushButton(&form);
        def = new TvekUADefControl(control);
        beginLoading(&form);
        def->setCode(7);
    }
    // Both variants have stored code 7 by now, but loading holds the evaluation back.
    QCOMPARE(hookCalls, 0);
    QVERIFY(ownEnabled(*control));

    finishLoading(&form);
    QVERIFY(!componentState(control).testFlag(ComponentStateFlag::Loading));
    QCOMPARE(hookCalls, evaluated ? 1 : 0);
    // The standalone definition catches up and disables its control. The hosted one is not
    // refreshed, so its control stays enabled although code 7 is kept.
    QCOMPARE(ownEnabled(*control), !evaluated);
    QCOMPARE(def->code(), 7);
}

void TestVekUADef::hostSeesOnlyAcceptedEnabledChanges()
{
    RecordingButton button;
    granted[2] = Denied;
    button.setAccessCode(2);
    QCOMPARE(button.accepted, QList<bool>{false});

    // Refused: the control disables itself again, and only that change is accepted.
    button.accepted.clear();
    // Acts as application code trying to get past the denial. The refused enabling itself must not
    // show up in the list.
    button.setEnabled(true);
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.accepted, QList<bool>{false});

    granted[2] = Allowed;
    button.accepted.clear();
    // The definition's own opening passes as accepted, so exactly one true is recorded.
    button.setAccessCode(-1);
    QVERIFY(button.isEnabled());
    QCOMPARE(button.accepted, QList<bool>{true});
}

QVCALC_TEST_MAIN(TestVekUADef)
#include "tst_vekuadef.moc"
