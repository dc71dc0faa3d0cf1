// SPDX-License-Identifier: GPL-3.0-or-later
// Names in the catalogue that look like markup ("<img src=…>", "<b>", "&lt;", "<a href>")
// are shown as they stand wherever a name appears: the page's labels and their tooltips,
// the grids' cells and tooltips, the report, the printout, accessible texts and message
// boxes. None of them makes the window open the file a name points to.
#include "report/GridReportLink.h"
#include "report/ReportRender.h"
#include "widgets/ErrorReporter.h"
#include "widgets/FittedLabel.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "testsupport.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

namespace {

// Counts how often a file is opened, by anyone, while it lives.
class OpenCounter
{
public:
    explicit OpenCounter(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }

    // The opens since the last call.
    int take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (const char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                opens += (event->mask & IN_OPEN) != 0;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_fd;
    int m_watch = -1;
};

// A text that Qt would read as rich text, pointing at the picture.
QString markup(const QString &picture, const QString &what)
{
    return QStringLiteral("<img src=\"%1\"><b>%2</b> &lt;i&gt; <a href=\"file://%1\">link</a> and a name long enough "
                          "to be cut short in every label of the page it is shown on, with words")
        .arg(picture, what);
}

// What a tooltip shows, read as the tooltip reads it.
QString shownText(const QString &tooltip)
{
    return QTextDocumentFragment::fromHtml(tooltip).toPlainText();
}

} // namespace

class TestMarkupNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void namesShowAsTheyStand();
    void messageBoxesShowTextAsItStands();

private:
    // Hovers the widget at pos as a user does; returns the tooltip shown, or nothing.
    QString hover(QWidget *widget, QPoint pos);

    QTemporaryDir m_dir;
    QString m_picture;
    std::unique_ptr<OpenCounter> m_opens;
};

void TestMarkupNames::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("picture.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_picture));
    m_opens = std::make_unique<OpenCounter>(m_picture);
    QVERIFY(m_opens->isValid());
    // The count sees a reading of the picture, as a rich text's image would make one.
    QVERIFY(!QImage(m_picture).isNull());
    QVERIFY(m_opens->take() >= 1);
}

QString TestMarkupNames::hover(QWidget *widget, QPoint pos)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void TestMarkupNames::namesShowAsTheyStand()
{
    const QString types[] = {markup(m_picture, QStringLiteral("First")), markup(m_picture, QStringLiteral("Second"))};
    const QString documents[] = {markup(m_picture, QStringLiteral("Intake")), markup(m_picture, QStringLiteral("Log"))};
    const QString pages = QStringLiteral("<b>2</b>"); // no number: shown as it stands, struck out
    const auto attribute = [](const QString &text) { return text.toHtmlEscaped().toUtf8(); };
    QByteArray xml = "<PatientTypes>";
    for (const QString &type : types) {
        xml += "<T Name=\"" + attribute(type) + "\"><OneTimeDocuments PatientCount=\"2\" Period=\"Month\"><D Name=\""
               + attribute(documents[0]) + "\" Pages=\"" + attribute(pages) + "\"/></OneTimeDocuments>"
               + "<RecurringDocuments PatientCount=\"1\"><D Name=\"" + attribute(documents[1])
               + "\" Pages=\"3\"/></RecurringDocuments></T>";
    }
    xml += "</PatientTypes>";

    ShownWindow window(xml);
    QVERIFY(window.boxes.boxes.isEmpty());
    TestForm &form = window.form;
    QList<std::pair<QString, QString>> tooltips; // the text each tooltip should show, and the tooltip

    // The page's labels hold the name as it stands, cut short with the whole text as tooltip.
    for (const char *name : {"lblPatientType", "lblNewPatients", "lblExistingPatients", "lblTypicalDocuments",
                             "lblTypicalRecurring", "lblPatientTypeTotal"}) {
        auto *label = form.child<FittedLabel>(name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY2(label->text().contains(types[0]), name);
        QVERIFY2(label->isShortened(), name);
        const QString tooltip = hover(label, label->shownTextRect().center());
        QVERIFY2(!tooltip.isEmpty(), name);
        tooltips.append({label->text(), tooltip});
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
    }
    QVERIFY(form.child<QLineEdit>("edtNewPatients")->accessibleDescription().contains(types[0]));

    // Every cell of the page's grids, hovered: names as they stand, the count that is no
    // number with its note.
    const auto hoverCells = [&](QAbstractItemView *view, const QModelIndex &parent, auto &self) -> void {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex cell = model->index(row, column, parent);
                view->scrollTo(cell);
                const QString tooltip = hover(view->viewport(), view->visualRect(cell).center());
                if (!tooltip.isEmpty())
                    tooltips.append({QString(), tooltip});
            }
            self(view, model->index(row, 0, parent), self);
        }
    };
    auto *list = form.child<GridTableView>("tvPatientTypes");
    auto *oneTime = form.child<GridTableView>("tvOneTimeDocuments");
    auto *recurring = form.child<GridTableView>("tvRecurringDocuments");
    for (GridTableView *view : {list, oneTime, recurring})
        hoverCells(view, QModelIndex(), hoverCells);
    QCOMPARE(list->gridModel()->index(1, 0).data().toString(), types[1]);
    QCOMPARE(oneTime->gridModel()->index(0, 0).data().toString(), documents[0]);
    QCOMPARE(recurring->gridModel()->index(0, 0).data().toString(), documents[1]);
    const QModelIndex count = oneTime->gridModel()->index(0, 1);
    QCOMPARE(count.data().toString(), pages);
    QVERIFY(count.data(Qt::FontRole).value<QFont>().strikeOut());

    // The report, every row shown and hovered, and its printout.
    window.click("btnNext");
    window.click("btnNext"); // Finish
    QVERIFY(window.boxes.boxes.isEmpty());
    window.click("btnExpand");
    auto *report = form.child<GridTreeView>("cxGrid4");
    QVERIFY(report->isVisible());
    hoverCells(report, QModelIndex(), hoverCells);
    const QAbstractItemModel *model = report->gridModel();
    const QModelIndex firstType = model->index(1, 0);
    QCOMPARE(firstType.data().toString(), types[0]);
    const QModelIndex newPatients = model->index(0, 0, firstType);
    QCOMPARE(model->index(0, 0, newPatients).data().toString(), documents[0]);
    QCOMPARE(model->index(0, 1, newPatients).data().toString(), pages);
    auto *link = form.child<GridReportLink>("Link1");
    writeReportPdf(m_dir.filePath(QStringLiteral("report.pdf")), link->pageLayout, link->build());
    QToolTip::hideText();
    QCoreApplication::processEvents();

    // Nothing was opened; each tooltip reads as the text it stands for, its markup escaped.
    QCOMPARE(m_opens->take(), 0);
    QVERIFY(tooltips.size() >= 6 + 2);
    for (const auto &[expected, tooltip] : std::as_const(tooltips)) {
        QVERIFY2(!tooltip.contains(QStringLiteral("<img")) && !tooltip.contains(QStringLiteral("<b>")), qPrintable(tooltip));
        if (!expected.isEmpty())
            QCOMPARE(shownText(tooltip), expected);
    }
}

void TestMarkupNames::messageBoxesShowTextAsItStands()
{
    // An error quoting a line of a broken catalogue, as the load error does.
    const QString text = QStringLiteral("<img src=\"%1\"><b>Cannot</b> load &lt;this&gt;.\n<a href=\"x\">line</a>").arg(m_picture);
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        format = box->textFormat();
        shown = box->text();
        QCoreApplication::processEvents();
        box->accept();
    });
    showErrorBox(text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
    QCOMPARE(m_opens->take(), 0);
}

QVCALC_TEST_MAIN(TestMarkupNames)
#include "tst_markupnames.moc"
