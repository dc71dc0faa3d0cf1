// SPDX-License-Identifier: GPL-3.0-or-later
// Long jobs show their progress once they have run for a while, keep the window answering,
// and can be cancelled, by the dialog or by closing the window, leaving nothing behind.
#include "testsupport.h"

#include "CatalogueGenerator.h"
#include "Catalogue.h"
#include "GridView.h"
#include "JobProgress.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <thread>

namespace {

// How a test ends a job once its dialog shows.
enum class Ending { Runs, CancelButton, Escape, CloseWindowYes, CloseWindowNo };

// Ends each job as the ending says, as soon as its dialog shows; records what it saw.
class JobEnder
{
public:
    explicit JobEnder(Ending ending)
    {
        JobProgress::setMinimumDuration(0);
        JobProgress::setShownHook([this, ending](JobProgress &job) {
            ++shown;
            QProgressDialog *dialog = job.dialog();
            texts << dialog->windowTitle() + u'|' + dialog->findChild<QLabel *>(QStringLiteral("jobProgressText"))->text();
            switch (ending) {
            case Ending::Runs:
                break;
            case Ending::CancelButton:
                dialog->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
                break;
            case Ending::Escape:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case Ending::CloseWindowYes:
            case Ending::CloseWindowNo:
                dialog->parentWidget()->window()->close();
                break;
            }
        });
        setQuestionObserver([this, ending](const QString &text) -> std::optional<bool> {
            questions << text;
            return ending == Ending::CloseWindowYes;
        });
    }
    ~JobEnder()
    {
        JobProgress::setShownHook({});
        JobProgress::setMinimumDuration(500);
        setQuestionObserver({});
    }

    int shown = 0;
    QStringList texts;
    QStringList questions;
};

// Waits until the window has loaded its catalogue, or the time is up.
bool waitLoaded(const TForm1 &form)
{
    return QTest::qWaitFor([&form] { return !form.isLoading(); }, 20000);
}

} // namespace

class tst_Progress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadEnds_data();
    void loadEnds();
    void smallLoadShowsNoDialog();
    void sliceKeepsWindowAnswering();

private:
    QTemporaryDir m_dir;
    QString m_large;
    int m_largeTypes = 0;
};

void tst_Progress::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Large enough to be loaded in the background.
    const CatalogueShape shape{800, 12, 2, 17};
    const QByteArray bytes = generateCatalogue(shape);
    QVERIFY(bytes.size() >= TForm1::LoadInBackgroundFrom);
    m_large = m_dir.filePath(QStringLiteral("Large.xml"));
    writeFile(m_large, bytes);
    m_largeTypes = shape.patientTypes;
}

void tst_Progress::loadEnds_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("closes");
    QTest::newRow("runs to its end") << Ending::Runs << true << false;
    QTest::newRow("Cancel") << Ending::CancelButton << false << false;
    QTest::newRow("Escape") << Ending::Escape << false << false;
    QTest::newRow("window closed, cancel agreed") << Ending::CloseWindowYes << false << true;
    QTest::newRow("window closed, cancel refused") << Ending::CloseWindowNo << true << false;
}

void tst_Progress::loadEnds()
{
    QFETCH(Ending, ending);
    QFETCH(bool, loads);
    QFETCH(bool, closes);
    MessageRecorder boxes;
    JobEnder ender(ending);
    TestForm form(m_large);
    form.show();
    QVERIFY(form.isLoading());
    QVERIFY(waitLoaded(form));

    QCOMPARE(ender.shown, 1);
    QVERIFY2(ender.texts.value(0).contains(u"Large.xml"), qPrintable(ender.texts.value(0)));
    QVERIFY2(ender.texts.value(0).contains(u" MB"), qPrintable(ender.texts.value(0)));
    QVERIFY(!form.findChild<QProgressDialog *>());
    QCOMPARE(ender.questions.size(), int(ending == Ending::CloseWindowYes || ending == Ending::CloseWindowNo));

    auto *list = form.child<GridTableView>("tvPatientTypes");
    auto *count = form.child<QLineEdit>("edtNewPatients");
    if (loads) {
        QCOMPARE(list->recordCount(), m_largeTypes);
        QCOMPARE(form.patientTypeIndex(), 0);
        QVERIFY(form.catalogue().isActive());
        QVERIFY(list->horizontalHeader()->isHidden());
        QVERIFY(boxes.boxes.isEmpty());
    } else {
        // As when the catalogue cannot be loaded, with the reason told, unless the window
        // was closing anyway.
        QCOMPARE(list->recordCount(), 0);
        QCOMPARE(form.patientTypeIndex(), -1);
        QVERIFY(!form.catalogue().isActive());
        QVERIFY(!list->horizontalHeader()->isHidden());
        QCOMPARE(boxes.errors(), QStringList());
        if (closes) {
            QVERIFY(boxes.messages().isEmpty());
        } else {
            QCOMPARE(boxes.messages().size(), 1);
            QVERIFY2(boxes.messages().value(0).contains(u"was cancelled"), qPrintable(boxes.messages().value(0)));
        }
    }
    // The window closes after the cancelled job, or takes input again.
    QTRY_COMPARE(form.isVisible(), !closes);
    if (!closes) {
        count->setFocus();
        count->clear();
        QTest::keyClicks(count, QStringLiteral("42"));
        QCOMPARE(count->text(), QStringLiteral("42"));
    }
}

void tst_Progress::smallLoadShowsNoDialog()
{
    // A catalogue under the size loads at once as the window is shown.
    JobEnder ender(Ending::Runs);
    ShownWindow window(generateCatalogue({3, 2, 1, 4}));
    QVERIFY(!window.form.isLoading());
    QCOMPARE(window.form.patientTypeIndex(), 0);
    QCOMPARE(ender.shown, 0);
}

void tst_Progress::sliceKeepsWindowAnswering()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&ticks] { ++ticks; });
    ticker.start();

    // 30 steps of 10 ms: the timer ticks between slices, typing reaches nothing.
    {
        JobProgress job(&window, QStringLiteral("Busy"), QStringLiteral("%1 of %2 steps"), 30);
        for (int i = 1; i <= 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i == 10)
                QTest::keyClicks(edit, QStringLiteral("x"));
            job.step(i);
        }
        QVERIFY(!job.dialog()); // under the half second it takes to show
    }
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("y"));
    QCOMPARE(edit->text(), QStringLiteral("y"));
}

QVCALC_TEST_MAIN(tst_Progress)
#include "tst_progress.moc"
