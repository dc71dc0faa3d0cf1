// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"
#include "ui_Main.h"
#include "ui_ReportPage.h"

#include "app/Application.h"
#include "widgets/AnchorLayout.h"
#include "widgets/BannerButton.h"
#include "core/Catalogue.h"
#include "core/OrderList.h"
#include "app/DecodedImages.h"
#include "app/Fonts.h"
#include "widgets/ClipboardTable.h"
#include "widgets/FittedLabel.h"
#include "widgets/GridStyle.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/TextWrap.h"
#include "widgets/ImageList.h"
#include "widgets/OrderListModel.h"
#include "widgets/OrderListView.h"
#include "widgets/JobProgress.h"
#include "core/LocaleNumbers.h"
#include "core/Memory.h"
#include "widgets/PlainText.h"
#include "widgets/ShortcutKeyFilter.h"
#include "report/ComponentPrinter.h"
#include "report/GridReportLink.h"
#include "report/OrderListReportBuilder.h"
#include "core/StrUtil.h"
#include "controls/Vekctrls.h"
#include "core/XmlDocument.h"
#include "core/CsvWriter.h"
#include "core/EntriesFile.h"
#include "core/FileLocations.h"
#include "core/ReportExport.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>
#include <QValidator>
#include <QToolButton>
#include <QTimer>

#include <limits>
#include <optional>
#include <tuple>

namespace {

// Columns of the page's document grids and of the patient-type list.
enum { NameColumn = 0, CountColumn = 1 };

// The designed width of the window, and of the report and its names column in it.
constexpr int DesignWidth = 734;
constexpr int DesignReportWidth = 684;
constexpr int DesignReportNameWidth = 342;

// The footers' patterns: the caption in double quotes, then the digit places.
QString footerPattern(const char *digits)
{
    //: Shown before the sum under a column of counts; the quotes must not be typed in it.
    QString caption = QCoreApplication::translate("TForm1", "Total: ");
    caption.remove(u'"');
    return u'"' + caption + u'"' + QLatin1StringView(digits);
}

// What the summary report of a catalogue takes: a record of two cells for each element,
// and the element's texts held once more, in UTF-16.
qint64 reportMemory(const XmlDocument &document)
{
    return document.elementCount() * MemoryCost::ReportRecord + document.textSize() * 2;
}

// What a document's count adds to the totals: its whole number, when that lies in the
// 32-bit range; nothing (it adds 0) for any other number or text. Text is read in the
// user's digits, as the report shows it. An empty count adds 0.
std::optional<qint64> countOf(const QVariant &cell)
{
    if (cell.isNull())
        return 0;
    const std::optional<qint64> n = cell.typeId() == QMetaType::QString ? StrToWholeNumber(asciiDigits(cell.toString()))
                                                                          : std::optional<qint64>(cell.toLongLong());
    if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return n;
}

// The sum of a document grid's counts.
qint64 countSum(const GridTableView *view)
{
    const GridRecordSet &records = view->gridModel()->records();
    qint64 sum = 0; // at most 2^31 counts of at most 2^31 each
    for (int r = 0; r < records.recordCount(); ++r)
        sum += countOf(records.cell(r, CountColumn)).value_or(0);
    return sum;
}

// A patient count that does not count as it reads: one the calculation reads as 0 though it
// is no 0 (letters, a number past the 32-bit range), or as a number below 0. Empty for any
// other; the patient-count boxes mark such a count.
QString patientCountNote(const QString &text)
{
    if (text.isEmpty())
        return QString(); // asked for by Next
    const QString digits = asciiDigits(text);
    const int counted = StrToIntTolerant(digits, 0);
    if (counted > 0 || (counted == 0 && StrToIntTolerant(digits, 1) == 0))
        return QString();
    //: %1 is the number the calculation uses; %2 and %3 the range a patient count must lie in
    return QCoreApplication::translate("TForm1", "Counted as %1: a patient count is a whole number from %2 to %3.")
        .arg(localeNumber(counted), localeNumber(0), localeNumber(std::numeric_limits<qint32>::max()));
}

// A name as the window shows it: as the catalogue has it, except that a name of absurd
// length (a broken or hostile file) is cut, since laying out megabytes of wrapped text
// takes minutes. Names are never written back, so the catalogue loses nothing.
QVariant shownName(QVariant name)
{
    constexpr qsizetype MaxShown = 4096;
    if (name.isNull())
        return name;
    // A name's length is read where it is held: a million of them are not copied for it.
    if (name.typeId() == QMetaType::QString && static_cast<const QString *>(name.constData())->size() <= MaxShown)
        return name;
    const QString text = name.toString();
    if (text.size() <= MaxShown)
        return name;
    qsizetype keep = MaxShown - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return QString(text.left(keep) + QChar(0x2026));
}

// The patient counts: whole numbers of 0 to the largest 32-bit count, typed in 0–9 or in
// the locale's digits, which become 0–9. The empty text stays allowed: Next asks for it.
class CountValidator : public QValidator
{
public:
    using QValidator::QValidator;
    static constexpr int MaxDigits = 10;

    State validate(QString &input, int &) const override
    {
        input = asciiDigits(input, locale());
        if (input.size() > MaxDigits)
            return Invalid;
        for (QChar c : std::as_const(input)) {
            if (c < u'0' || c > u'9')
                return Invalid;
        }
        return input.isEmpty() || input.toLongLong() <= std::numeric_limits<qint32>::max() ? Acceptable : Invalid;
    }
};

// The width a count box needs to show all of its text: the text, the box's inner margins
// and its frame.
int countBoxWidth(const QLineEdit *edit)
{
    constexpr int InnerMargin = 2; // the line edit's own space on either side of the text
    constexpr int Cursor = 2;
    const QMargins text = edit->textMargins() + edit->contentsMargins();
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * (InnerMargin + frame) + text.left() + text.right()
           + Cursor;
}

// The window is announced to screen readers as a window (a frame), not as a plain panel.
QAccessibleInterface *windowAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("TForm1") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The form's own palette: the style's light colours in every role, so that a dark desktop
// palette does not turn the form's dark text light on its fixed light backgrounds.
QPalette designPalette(const QStyle *style)
{
    const QPalette standard = style->standardPalette();
    QPalette design;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto r = QPalette::ColorRole(role);
            design.setBrush(group, r, standard.brush(group, r));
        }
    }
    return design;
}

QFont styleFont(bool underline = false)
{
    QFont f(installedFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSize(8);
    f.setBold(true);
    f.setUnderline(underline);
    return f;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Documents.xml")), parent)
{
}

TForm1::TForm1(const QString &catalogueFileName, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), FCatalogue(std::make_unique<Catalogue>()),
      FCatalogueFileName(catalogueFileName)
{
    registerFontStandIns();
    // The window is built like a stored form: its components see a loading state until all
    // are set up, then each runs its Loaded step.
    beginLoading(this);
    {
        // The design's Windows fonts become their installed stand-ins as they are set; the
        // window's own font is the default meanwhile, so that no other font is loaded.
        const InstalledFontFamilies fonts;
        const DefaultFontWhileBuilding windowFont(defaultGuiFont());
        ui->setupUi(this);
    }
    setPalette(designPalette(style()));
    createComponents();
    setUpPageLayout();
    setUpGrids();
    connectHandlers();
    setUpKeyboard();
    setUpAccessibility();
    setUpMenu();
    move(72, 84);
    placeOnScreen();
    finishLoading(this);
    FormCreate();
    FConstructing = false;
}

TForm1::~TForm1()
{
    // The children are hidden as they go, after the form's own parts: focus changes then
    // must no longer reach the form.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    FormDestroy();
}

void TForm1::createComponents()
{
    ImageList1 = new ImageList(QSize(16, 16), this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    // One strip holds the six glyphs: Next, Next disabled, Previous, Previous disabled,
    // print preview, details.
    // On a high-density screen the glyphs and the banner come from their 2x drawings. Both
    // were decoded when the program was built: no picture is read here.
    const bool dense = qApp->devicePixelRatio() > 1.0;
    const QImage strip = decodedImage(dense ? u"glyphs@2x" : u"glyphs");
    const int ratio = dense ? 2 : 1;
    for (int i = 0; i < 6; ++i) {
        QImage glyph = strip.copy(16 * ratio * i, 0, 16 * ratio, 16 * ratio);
        glyph.setDevicePixelRatio(ratio);
        ImageList1->add(glyph);
    }
    QImage banner = decodedImage(dense ? u"banner@2x" : u"banner");
    banner.setDevicePixelRatio(ratio);
    ui->Image1->setPixmap(QPixmap::fromImage(std::move(banner)));

    cxStyle1 = new GridStyle(QStringLiteral("cxStyle1"), this);
    cxStyle2 = new GridStyle(QStringLiteral("cxStyle2"), this);
    cxStyle2->color = QColor(0xE6, 0xED, 0xFF);
    cxStyle3 = new GridStyle(QStringLiteral("cxStyle3"), this);
    cxStyle3->font = styleFont(true);
    cxStyle3->textColor = QColor(0x80, 0x00, 0x00);
    cxStyle5 = new GridStyle(QStringLiteral("cxStyle5"), this);
    cxStyle5->font = styleFont();
    cxStyle5->textColor = QColor(0x00, 0x00, 0x66);
    cxStyle6 = new GridStyle(QStringLiteral("cxStyle6"), this);
    cxStyle6->font = styleFont();
    cxStyle6->textColor = QColor(0xCC, 0x00, 0x00);

    ui->vekPageControl1->setNoTabBorder(true);
    ui->vekPageControl1->setAccessCode(0);
    ui->vekPageControl1->setAccessRights(AllUARights);
    const auto textColor = [](QWidget *widget, const QColor &color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        widget->setPalette(palette);
    };
    const QColor red(0xCC, 0x00, 0x00);
    for (QWidget *label : std::initializer_list<QWidget *>{ui->lblNewPatients1, ui->lblNewPatients, ui->chkDay, ui->chkWeek, ui->chkMonth,
                                                           ui->cxLabel6, ui->lblExistingPatients})
        textColor(label, red);
    textColor(ui->lblPatientType, QColor(0x00, 0x00, 0x66));
    textColor(ui->lblPatientTypeTotal, QColor(0x00, 0x00, 0x3E));
    textColor(ui->lblTypicalDocuments, Qt::black);
    textColor(ui->lblTypicalRecurring, Qt::black);
    // The rule under the title.
    QPalette rule = ui->Shape1->palette();
    rule.setColor(QPalette::Window, QColor(0x66, 0x00, 0x00));
    ui->Shape1->setPalette(rule);
    ui->Shape1->setAutoFillBackground(true);
    ui->pnlRecurring->setTransparent(true);
    // The banner is cut at the right rather than keep the window from getting narrower.
    ui->Image1->setFixedHeight(74);
    ui->Image1->setMaximumWidth(734);
    ui->Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // Each glyph is two 16 by 16 frames from ImageList1, the disabled image on the right.
    auto speedButton = [this](TvekSpeedButton *button, int imageIndex, int imageIndexDisabled) {
        button->setAccessCode(0);
        button->setAccessRights(AllUARights);
        button->setNumGlyphs(2);
        button->setTransparent(false);
        button->setImageIndex(imageIndex);
        button->setImageIndexDisabled(imageIndexDisabled);
        button->setImageList(ImageList1);
    };
    speedButton(ui->btnNext, 0, 1);
    speedButton(ui->btnPrev, 2, 3);
}

Ui::ReportPage &TForm1::reportPage() const
{
    if (!FReportPage)
        const_cast<TForm1 *>(this)->buildReportPage();
    return *FReportPage;
}

void TForm1::buildReportPage()
{
    FReportPage = std::make_unique<Ui::ReportPage>();
    {
        // The page's captions are in the design's Windows font, which becomes its stand-in.
        const InstalledFontFamilies fonts;
        FReportPage->setupUi(ui->TabSheet2);
    }
    Ui::ReportPage &page = *FReportPage;
    page.mxContainer3->setTransparent(true);
    page.btnReportGridBack->setImage(ImageList1->image(2));
    page.btnExpand->setImage(ImageList1->image(5));
    page.mxTPButton1->setImage(ImageList1->image(4));
    page.btnOrderList->setImage(ImageList1->image(5));
    setUpReport();
    connect(page.btnExpand, &QAbstractButton::clicked, this, [this] { ErrorReporter::guarded([this] { btnExpandClick(); }); });
    connect(page.btnReportGridBack, &QAbstractButton::clicked, this,
            [this] { ErrorReporter::guarded([this] { btnReportGridBackClick(); }); });
    connect(page.mxTPButton1, &QAbstractButton::clicked, this, [this] { ErrorReporter::guarded([this] { mxTPButton1Click(); }); });
    connect(page.btnOrderList, &QAbstractButton::clicked, this, [this] { ErrorReporter::guarded([this] { btnOrderListClick(); }); });
    page.cxGrid4->setAccessibleName(tr("Summary report"));
    page.tvOrderList->setAccessibleName(tr("Order list: the documents to provide each month"));
}

void TForm1::setUpPageLayout()
{
    // Page 1: the type's entries scroll above a band that holds the total line and the
    // wizard's buttons, always in view. At the designed size every control keeps its place;
    // a larger window gives its room to the three grids, half of the width to each column,
    // and the buttons keep to the right edge.
    constexpr double Half = 0.5;
    ui->ScrollBoxPage1->viewport()->setAutoFillBackground(false);
    ui->pnlWizardPage->setAutoFillBackground(false);

    auto *page = new AnchorLayout(ui->pnlWizardPage, QSize(734, 486));
    page->addAnchored(ui->lblPatientType, {.right = 1});
    page->addAnchored(ui->Shape1, {.right = 1});
    page->addAnchored(ui->lblNewPatients1);
    page->addAnchored(ui->edtNewPatients);
    page->addAnchored(ui->lblNewPatients, {.right = Half});
    for (QWidget *period : {ui->chkDay, ui->chkWeek, ui->chkMonth})
        page->addAnchored(period);
    page->addAnchored(ui->lblTypicalDocuments, {.right = Half});
    page->addAnchored(ui->cxLabel5, {.left = Half, .right = Half});
    page->addAnchored(ui->cxGrid1, {.right = Half, .bottom = Half});
    page->addAnchored(ui->pnlRecurring, {.right = Half, .top = Half, .bottom = 1});
    page->addAnchored(ui->cxGrid3, {.left = Half, .right = 1, .bottom = 1});

    auto *recurring = new AnchorLayout(ui->pnlRecurring, ui->pnlRecurring->size());
    recurring->addAnchored(ui->cxLabel6);
    recurring->addAnchored(ui->edtExistingPatients);
    recurring->addAnchored(ui->lblExistingPatients, {.right = 1});
    recurring->addAnchored(ui->lblTypicalRecurring, {.right = 1});
    recurring->addAnchored(ui->cxLabel7, {.left = 1, .right = 1});
    recurring->addAnchored(ui->cxGrid2, {.right = 1, .bottom = 1});

    // A count box widens to show every digit; the sentence after it moves along.
    for (auto [layout, edit, sentence] : {std::tuple{page, ui->edtNewPatients, static_cast<QWidget *>(ui->lblNewPatients)},
                                          std::tuple{recurring, ui->edtExistingPatients, static_cast<QWidget *>(ui->lblExistingPatients)}}) {
        const int gap = sentence->x() - (edit->x() + edit->width());
        layout->setWidthFit(edit, [box = edit] { return countBoxWidth(box); });
        layout->setFollows(sentence, edit, gap);
        connect(edit, &QLineEdit::textChanged, layout, &AnchorLayout::relayout);
        edit->setValidator(new CountValidator(edit));
        ShortcutKeyFilter::install(edit);
        // A key or a paste that the box refuses says why, beside the box.
        connect(edit, &QLineEdit::inputRejected, edit, [box = edit] {
            //: Shown beside a patient count box when a key or a paste is refused.
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                               tr("A whole number from 0 to %1, please.").arg(localeNumber(std::numeric_limits<qint32>::max())), box);
        });
    }

    // The band below: the total line across it, the buttons at its right end. A window
    // narrower than the design keeps the buttons in view and shortens the total line.
    auto *band = new AnchorLayout(ui->pnlWizardButtons, QSize(734, 57));
    band->addAnchored(ui->lblPatientTypeTotal, {.right = 1});
    band->addAnchored(ui->btnPrev, {.left = 1, .right = 1});
    band->addAnchored(ui->btnNext, {.left = 1, .right = 1});
    band->setMinimumAreaSize(QSize(734 - ui->btnPrev->x() + 16, 57));

    for (QWidget *grid : {ui->cxGrid1, ui->cxGrid2, ui->cxGrid3})
        grid->installEventFilter(this);
}

// A catalogue count that is no whole number of 32 bits counts as 0: its cell says so, rather
// than show a number that the totals leave out.
QString TForm1::countNote(const QVariant &value)
{
    if (countOf(value))
        return QString();
    return tr("Counted as 0: a count is a whole number from %1 to %2.")
        .arg(localeNumber(std::numeric_limits<qint32>::min()), localeNumber(std::numeric_limits<qint32>::max()));
}

void TForm1::setUpGrids()
{
    auto countSpec = [this] {
        GridColumnFormat format{.type = GridValueType::Integer, .editable = true};
        cxStyle3->applyTo(format);
        format.valueNote = countNote;
        return format;
    };
    ui->tvOneTimeDocuments->setColumns({
        {.name = QStringLiteral("colOneTimeDocumentName"),
         .format = {.type = GridValueType::Text, .editable = true},
         .width = 227},
        {.name = QStringLiteral("colOneTimeDocumentCount"), .format = countSpec(), .width = 83, .digitsOnly = true},
    });
    ui->tvRecurringDocuments->setColumns({
        {.name = QStringLiteral("colRecurringDocumentName"),
         .format = {.type = GridValueType::Text, .editable = true},
         .width = 228},
        {.name = QStringLiteral("colRecurringDocumentCount"), .format = countSpec(), .width = 83, .digitsOnly = true},
    });
    ui->tvPatientTypes->setColumns({
        {.name = QStringLiteral("colPatientTypeName"),
         .format = {.caption = tr("Patient Types"),
                    .type = GridValueType::Text,
                    .headerAlignment = Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap)},
         .width = 157},
        {.name = QStringLiteral("colPatientTypeCount"),
         .format = {.caption = tr("Monthly Documents"),
                    .type = GridValueType::Integer,
                    .headerAlignment = Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap)},
         .width = 91},
    });

    // A document's count adds to the footer as it adds to the monthly total.
    const GridTableView::FooterValue count = [](const QVariant &cell) -> qint64 { return countOf(cell).value_or(0); };
    ui->tvOneTimeDocuments->setFooterSummary(CountColumn, footerPattern("###"), count);
    ui->tvRecurringDocuments->setFooterSummary(CountColumn, footerPattern("###"), count);
    ui->tvPatientTypes->setFooterSummary(CountColumn, footerPattern("#,###,###"));

    ui->tvOneTimeDocuments->setFrameShape(QFrame::NoFrame);

    // The patient-type list: word-wrapped names, a light blue background, the shown type bold.
    QPalette palette = ui->tvPatientTypes->palette();
    palette.setColor(QPalette::Base, cxStyle2->color);
    palette.setColor(QPalette::Window, cxStyle2->color);
    ui->tvPatientTypes->setPalette(palette);
    ui->tvPatientTypes->footer()->setPalette(palette);
    ui->tvPatientTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The bold marker is the list's one highlight: no selection, and no focus, since the
    // list is not an input.
    ui->tvPatientTypes->setSelectionMode(QAbstractItemView::NoSelection);
    ui->tvPatientTypes->setFocusPolicy(Qt::NoFocus);
    ui->tvPatientTypes->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Names wrap and their rows grow to fit them, measured as they come into view.
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments, ui->tvPatientTypes})
        view->setRowsFitText(true);
    ui->tvPatientTypes->setCustomDrawCell([this](QStyleOptionViewItem &option, const QModelIndex &index) {
        tvPatientTypesCustomDrawCell(option, index);
    });
    // The bold marker moves without changing any row's height.
    ui->tvPatientTypes->gridDelegate()->setHeightFitsBold(true);
    // The names give up width to the scroll bar of a long list, the counts stay in view.
    ui->tvPatientTypes->setFitColumn(NameColumn);
    // The grids' captions show only while a catalogue loads and after it failed to load.
    showGridCaptions(false);
}

void TForm1::showGridCaptions(bool shown)
{
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments, ui->tvPatientTypes})
        view->horizontalHeader()->setVisible(shown);
}

void TForm1::setUpReport()
{
    // The report's three levels: patient types, their two document sections, the documents.
    GridColumnFormat typeName{.type = GridValueType::Text};
    cxStyle5->applyTo(typeName);
    GridColumnFormat typeCount{.type = GridValueType::Integer};
    cxStyle6->applyTo(typeCount);
    GridColumnFormat title{.type = GridValueType::Text};
    cxStyle2->applyTo(title);
    const GridColumnFormat documentText{.type = GridValueType::Text};
    GridColumnFormat documentCount{.type = GridValueType::Text};
    documentCount.valueNote = countNote;
    FReportModel = new GridModel({{typeName, typeCount}, {title}, {documentText, documentCount}}, reportPage().cxGrid4);
    GridTreeView *grid = reportPage().cxGrid4;
    grid->setGridModel(FReportModel);
    FReportGridWidth = DesignReportWidth;
    grid->setColumnWidth(NameColumn, DesignReportNameWidth);
    grid->setColumnWidth(1, 100);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, cxStyle2->color);
    palette.setColor(QPalette::Window, cxStyle2->color);
    grid->setPalette(palette);
    reportPage().ScrollBox1->setPalette(palette);

    // Patient-type rows grow to fit their text, wrapped as needed; the two lower levels keep
    // a standard height. The grid is exactly as tall as the rows it shows, so that only
    // ScrollBox1 scrolls.
    const int standard = standardRowHeight(grid->fontMetrics());
    grid->gridDelegate()->setMinimumRowHeight(standard);
    grid->gridDelegate()->setWrapAnywhere(true);
    grid->setStandardRowHeight(standard);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid, &GridTreeView::contentHeightChanged, this, &TForm1::fitReportGrid);
    reportPage().ScrollBox1->viewport()->installEventFilter(this);
    grid->setCustomDrawCell([this](QStyleOptionViewItem &option, const QModelIndex &index) {
        tvRptPatientTypesCustomDrawCell(option, index);
    });
    grid->setCellHeightHook([this](const QModelIndex &index, int &height) { tvRptPatientTypesGetCellHeight(index, height); });

    dxComponentPrinter1 = new ComponentPrinter(this);
    dxComponentPrinter1->setObjectName(QStringLiteral("dxComponentPrinter1"));
    Link1 = new GridReportLink(dxComponentPrinter1);
    Link1->setObjectName(QStringLiteral("Link1"));
    Link1->setComponent(grid);
    //: The program's name, the title of the printed report.
    Link1->reportTitle = tr("Quorvex Document Calculator");
    Link1->emphasised = [this](const QModelIndex &index) {
        return FReportModel->levelOf(index) == 0 && index.row() == 0;
    };
    dxComponentPrinter1->setCurrentLink(Link1);
    // The order list is hidden until asked for; its view is set up when first shown or printed.
    FOrderListModel = new OrderListModel(reportPage().tvOrderList);
    reportPage().tvOrderList->setMaximumWidth(FReportGridWidth);
    reportPage().tvOrderList->hide();
    // The order list prints after the report, its rows as its view shows them, laid out in
    // the report's columns.
    dxComponentPrinter1->setFollowingReport([this] {
        std::vector<int> widths;
        for (int c = 0; c < FReportModel->columnCount(); ++c)
            widths.push_back(reportPage().cxGrid4->columnWidth(c));
        // Headed as its button is captioned.
        // The list is built a few patient types at a time as the printout's pages are
        // counted in slices; a build not finished is dropped with the printout.
        auto steps = std::make_shared<std::unique_ptr<OrderList::Steps>>();
        auto update = [this, steps](QDeadlineTimer deadline) { return updateOrderList(*steps, deadline); };
        return std::make_unique<OrderListReportBuilder>(reportPage().tvOrderList, std::move(update), tr("Order List"),
                                                        std::move(widths), Link1->footerDistance);
    });
    setUpReportKeyboard();
    setUpCopy();
}

void TForm1::setUpOrderList()
{
    // The order list takes the report grid's place and look: the documents' names wrap
    // (breaking a word only where it is wider than the column), their quantities stay in
    // a column of their own at the right.
    QTreeView *view = reportPage().tvOrderList;
    view->setModel(FOrderListModel);
    auto *delegate = new GridItemDelegate(view);
    delegate->setWrapAnywhere(true);
    delegate->setMinimumRowHeight(standardRowHeight(view->fontMetrics()));
    view->setItemDelegate(delegate);
    view->setWordWrap(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *columns = view->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(OrderListModel::DocumentColumn, QHeaderView::Stretch);
    columns->setSectionResizeMode(OrderListModel::QuantityColumn, QHeaderView::Fixed);
    columns->resizeSection(OrderListModel::QuantityColumn, 100);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, cxStyle2->color);
    palette.setColor(QPalette::Window, cxStyle2->color);
    view->setPalette(palette);
}

void TForm1::setUpCopy()
{
    // Ctrl+C and the views' context menu copy the whole view as a table.
    const auto addCopy = [this](QAbstractItemView *view, QMimeData *(TForm1::*table)() const) {
        //: Copies the report or the order list to the clipboard, as a table.
        auto *copy = new QAction(tr("Copy"), view);
        copy->setObjectName(view->objectName() + QStringLiteral("Copy"));
        copy->setShortcut(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WidgetShortcut);
        connect(copy, &QAction::triggered, this, [this, table] {
            ErrorReporter::guarded([this, table] { QGuiApplication::clipboard()->setMimeData((this->*table)()); });
        });
        view->addAction(copy);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    };
    addCopy(reportPage().cxGrid4, &TForm1::reportTable);
    addCopy(reportPage().tvOrderList, &TForm1::orderListTable);
}

namespace {

// Tab and Shift+Tab go round a fixed ring of widgets, skipping those that are hidden or
// disabled, instead of leaving it for the rest of the window.
class FocusRing : public QObject
{
public:
    FocusRing(QList<QWidget *> ring, QObject *parent)
        : QObject(parent)
    {
        for (QWidget *w : ring) {
            m_ring << w;
            w->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if ((key->key() != Qt::Key_Tab && !back) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const qsizetype at = m_ring.indexOf(static_cast<QWidget *>(watched));
        const qsizetype n = m_ring.size();
        for (qsizetype step = 1; at >= 0 && step < n; ++step) {
            QWidget *next = m_ring[(at + (back ? n - step : step)) % n];
            if (next && next->isVisible() && next->isEnabled()) {
                next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_ring;
};

} // namespace

void TForm1::setUpReportKeyboard()
{
    // The report page is used by keyboard alone: focus starts on Back, Tab goes round Back,
    // Show/Hide Details, Print Preview and the report, Ctrl+P opens the print preview.
    const Ui::ReportPage &page = reportPage();
    GridTreeView *grid = page.cxGrid4;
    grid->setTabKeyNavigation(false);
    grid->setFocusPolicy(Qt::StrongFocus);
    page.tvOrderList->setTabKeyNavigation(false);
    new FocusRing({page.btnReportGridBack, page.btnExpand, page.mxTPButton1, page.btnOrderList, grid, page.tvOrderList}, this);
    setTabOrder(page.btnReportGridBack, page.btnExpand);
    setTabOrder(page.btnExpand, page.mxTPButton1);
    setTabOrder(page.mxTPButton1, page.btnOrderList);
    setTabOrder(page.btnOrderList, grid);
    setTabOrder(grid, page.tvOrderList);
    connect(ui->vekPageControl1, &QTabWidget::currentChanged, this, [this] {
        if (ui->vekPageControl1->currentWidget() == ui->TabSheet2)
            FReportPage->btnReportGridBack->setFocus(Qt::OtherFocusReason);
    });
    auto *print = new QShortcut(QKeySequence::Print, ui->TabSheet2, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    print->setObjectName(QStringLiteral("shortcutPrintPreview"));
    connect(print, &QShortcut::activated, page.mxTPButton1, &QAbstractButton::click);
}

void TForm1::connectHandlers()
{
    auto click = [this](QAbstractButton *button) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            ErrorReporter::guarded([&] { btnNextClick(button); });
        });
    };
    click(ui->btnNext);
    click(ui->btnPrev);
    for (QLineEdit *edit : {ui->edtNewPatients, ui->edtExistingPatients}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            markPatientCount(edit);
            ErrorReporter::guarded([this] { edtNewPatientsPropertiesChange(); });
        });
        // Only what the user types changes the entries; the page being filled does not.
        connect(edit, &QLineEdit::textEdited, this, [this] { FEntriesChanged = true; });
    }
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments}) {
        connect(view->gridModel(), &GridModel::dataControllerChanged, this, [this] {
            ErrorReporter::guarded([this] { tvRecurringDocumentsDataControllerDataChanged(); });
        });
        // The names in the grids are never kept; their counts are the entries.
        connect(view->gridModel(), &GridModel::cellEdited, this, [this](const QModelIndex &index) {
            if (index.column() == CountColumn)
                FEntriesChanged = true;
        });
    }
    for (QRadioButton *period : {ui->chkDay, ui->chkWeek, ui->chkMonth}) {
        connect(period, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ErrorReporter::guarded([this] { chkDayClick(); });
        });
    }
}

void TForm1::FormCreate()
{
    FCatalogue->clear();
    FPatientTypeIndex = -1;
    if (!ErrorReporter::mainWindow())
        ErrorReporter::setMainWindow(this);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(FShown, true)) {
        placeOnScreen();
        FAwaitingFrame = frameGeometry().size() == size();
        FLoading = true;
        // A large catalogue loads once the window is on the screen, where it shows how far
        // the load has got.
        if (QFileInfo(FCatalogueFileName).size() >= LoadInBackgroundFrom) {
            showGridCaptions(true);
            QTimer::singleShot(0, this, &TForm1::startUp);
        } else {
            startUp();
        }
    }
}

bool TForm1::event(QEvent *event)
{
    // A window manager frames the window after it is shown. Once the frame is known, the
    // window is fitted to the screen again, leaving room for the frame's title bar.
    const QEvent::Type type = event->type();
    if (FAwaitingFrame && (type == QEvent::Move || type == QEvent::Resize) && isVisible()
        && frameGeometry().size() != size()) {
        FAwaitingFrame = false;
        placeOnScreen();
    }
    return QWidget::event(event);
}

void TForm1::startUp()
{
    try {
        FormShow();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!isCanceledError(error))
            ErrorReporter::showException(error);
        else if (!FClosingAfterLoad)
            showMessage(exceptionMessage(error));
    }
    FLoading = false;
    updateCommands();
    focusCount();
    Q_EMIT loaded();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool editing = ui->tvOneTimeDocuments->isEditing() || ui->tvRecurringDocuments->isEditing();
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && !editing
        && ui->vekPageControl1->currentWidget() == ui->TabSheet1 && ui->btnNext->isEnabled()) {
        ui->btnNext->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::setUpKeyboard()
{
    // The page control shows no tabs, so neither it nor its tab bar takes the focus; nor
    // does the scroll area of page 1.
    ui->vekPageControl1->setFocusPolicy(Qt::NoFocus);
    if (auto *tabs = ui->vekPageControl1->findChild<QTabBar *>())
        tabs->setFocusPolicy(Qt::NoFocus);
    ui->ScrollBoxPage1->setFocusPolicy(Qt::NoFocus);
    // A control of page 1 that takes the focus is scrolled into view whole where it fits,
    // a grid with its footer, not only its current cell.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        QScrollArea *area = ui->ScrollBoxPage1;
        if (!now || !area->widget()->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(area->widget(), QPoint(0, 0)), now->size());
        area->ensureVisible(r.left(), r.top() + r.height(), 0, 0);
        area->ensureVisible(r.left(), r.top(), 0, 0);
    });

    setTabOrder(ui->edtNewPatients, ui->tvOneTimeDocuments);
    setTabOrder(ui->tvOneTimeDocuments, ui->edtExistingPatients);
    setTabOrder(ui->edtExistingPatients, ui->tvRecurringDocuments);
    setTabOrder(ui->tvRecurringDocuments, ui->btnPrev);
    setTabOrder(ui->btnPrev, ui->btnNext);

    // Alt+N and Alt+P press Next and Previous; the captions stay as they are.
    for (auto [button, key] : {std::pair{ui->btnNext, Qt::Key_N}, std::pair{ui->btnPrev, Qt::Key_P}}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | key), button);
        // An init-capture: clang before 16 cannot capture a structured binding by name.
        connect(shortcut, &QShortcut::activated, button, [target = button] {
            if (target->isEnabled())
                target->click();
        });
    }
    // Alt+F presses Next while it says Finish.
    auto *finish = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), ui->btnNext);
    connect(finish, &QShortcut::activated, this, [this] {
        if (FNextFinishes && ui->btnNext->isEnabled())
            ui->btnNext->click();
    });
}

void TForm1::setUpAccessibility()
{
    static bool factoryInstalled = false;
    if (!std::exchange(factoryInstalled, true))
        QAccessible::installFactory(windowAccessible);

    // The count boxes are named by the label in front of them; what they count is their
    // description, set with the patient type.
    ui->lblNewPatients1->setBuddy(ui->edtNewPatients);
    ui->cxLabel6->setBuddy(ui->edtExistingPatients);
    ui->tvOneTimeDocuments->setAccessibleName(tr("Documents for each new patient"));
    ui->tvRecurringDocuments->setAccessibleName(tr("Documents each month for each existing patient"));
    ui->tvPatientTypes->setAccessibleName(tr("Patient types and their monthly documents"));
    ui->Image1->setAccessibleName(tr("Quorvex Document Calculator"));
}

void TForm1::focusCount()
{
    QLineEdit *count = !ui->edtNewPatients->isHidden() ? ui->edtNewPatients
                       : !ui->pnlRecurring->isHidden() ? ui->edtExistingPatients
                                                       : nullptr;
    if (!count)
        return;
    count->setFocus(Qt::OtherFocusReason);
    count->selectAll();
    ui->ScrollBoxPage1->ensureWidgetVisible(count);
}

void TForm1::placeOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize decoration = frame.size() - size();
    // The window's design size, or as much of it as the screen has room for.
    const QSize design(734, 617);
    QSize fitting = design.boundedTo(available.size() - decoration);
    // A page that scrolls down needs room for its scroll bar beside it, where there is some.
    if (fitting.height() < design.height()) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->ScrollBoxPage1);
        fitting.setWidth(std::min(fitting.width() + bar, available.width() - decoration.width()));
    }
    const int x = std::clamp(frame.left(), available.left(), available.right() + 1 - (fitting.width() + decoration.width()));
    const int y = std::clamp(frame.top(), available.top(), available.bottom() + 1 - (fitting.height() + decoration.height()));
    if (fitting != size())
        resize(fitting);
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

void TForm1::FormShow()
{
    // A catalogue that fails to load leaves the captions shown.
    auto failed = qScopeGuard([this] { showGridCaptions(true); });
    LoadPatientTypes();
    failed.dismiss();
    showGridCaptions(false);
}

void TForm1::FormDestroy()
{
    FCatalogue->clear();
}

void TForm1::loadInBackground()
{
    const QFileInfo file(FCatalogueFileName);
    //: The job in its progress dialog; %1 is the catalogue's file name.
    JobProgress job(this, tr("Loading \"%1\"").arg(QDir::toNativeSeparators(FCatalogueFileName)),
                    //: How far a load has got: %1 megabytes of the file's %2.
                    tr("%1 of %2 MB"), file.size(), 1024 * 1024);
    // The worker loads into a catalogue of its own, which it keeps should the load be
    // cancelled while it is still parsing.
    auto loaded = std::make_shared<Catalogue>();
    try {
        job.run([loaded, fileName = FCatalogueFileName](JobControl &control) { loaded->loadFromFile(fileName, &control); });
    } catch (...) {
        FClosingAfterLoad = job.closeRequested();
        throw;
    }
    FCatalogue->swap(*loaded);
}

void TForm1::LoadPatientTypes()
{
    if (QFileInfo(FCatalogueFileName).size() >= LoadInBackgroundFrom)
        loadInBackground();
    else
        FCatalogue->loadFromFile(FCatalogueFileName);
    GridTableView *list = ui->tvPatientTypes;
    {
        list->beginUpdate();
        const auto end = qScopeGuard([list] { list->endUpdate(); });
        // The rows are made at once, not one by one, so that a long list is not copied as it
        // grows. The names are read from the catalogue as rows are shown, not copied; every
        // count starts at 0 until its type is computed, without a value stored in each row.
        const int count = FCatalogue->patientTypeCount();
        list->setRecordCount(count);
        list->gridModel()->setColumnSource(NameColumn, [this](int row) {
            return shownName(FCatalogue->patientTypeName(row));
        });
        list->gridModel()->setColumnSource(CountColumn, [zero = GridModel::convert(0, GridValueType::Integer)](int) {
            return zero;
        });
    }
    ShowPatientType(0);
}

void TForm1::ShowPatientType(int index)
{
    if (FConstructing || index >= ui->tvPatientTypes->recordCount() || index < 0 || index == FPatientTypeIndex)
        return;
    GridTableView *const views[] = {ui->tvOneTimeDocuments, ui->tvRecurringDocuments, ui->tvPatientTypes};
    for (GridTableView *view : views)
        view->beginUpdate();
    const auto end = qScopeGuard([&views] {
        for (GridTableView *view : views)
            view->endUpdate();
    });

    FPatientTypeIndex = index;
    FPatientTypeName = GridModel::displayText(shownName(FCatalogue->patientTypeName(index)));

    const QString &name = FPatientTypeName;
    // A name too long for its label is cut there, the rest of the sentence kept whole.
    for (FittedLabel *label : {ui->lblPatientType, ui->lblNewPatients, ui->lblExistingPatients, ui->lblTypicalDocuments,
                               ui->lblTypicalRecurring, ui->lblPatientTypeTotal})
        label->setShrinkable(name);
    ui->lblPatientType->setText(name);
    //: Follows "We have" and the number typed; %1 is the patient type's name from the
    //: catalogue, in its own language and usually plural ("Respiratory Patients").
    ui->lblExistingPatients->setText(tr("existing %1").arg(name));
    //: %1 is the patient type's name from the catalogue, usually plural.
    ui->lblTypicalDocuments->setText(tr("These are the typical documents you need to provide for each %1:").arg(name));
    //: %1 is the patient type's name from the catalogue, usually plural.
    ui->lblTypicalRecurring->setText(
        tr("These are the typical documents you need to provide for each %1 monthly:").arg(name));

    FillPatientTypePage(index);
    // The sentence follows the period the catalogue set for this type.
    const QString period = ui->chkDay->isChecked() ? tr("day", "period after \"each\"")
                           : ui->chkWeek->isChecked() ? tr("week", "period after \"each\"")
                                                      : tr("month", "period after \"each\"");
    //: Follows "We get" and the number typed. %1 is the patient type's name from the
    //: catalogue, usually plural; %2 is the period: "day", "week" or "month".
    ui->lblNewPatients->setText(tr("new %1 each %2").arg(name, period));
    ui->edtNewPatients->setAccessibleDescription(ui->lblNewPatients->text());
    ui->edtExistingPatients->setAccessibleDescription(ui->lblExistingPatients->text());

    CalculateMonthlyDocuments();

    // The bold marking moves to the new row, whose height already fits bold text. The
    // list follows the shown type.
    ui->tvPatientTypes->showRecord(index);
    ui->tvPatientTypes->viewport()->update();
}

void TForm1::FillPatientTypePage(int index)
{
    const PatientTypePage page = FCatalogue->readPatientType(index);
    GridTableView *oneTimeView = ui->tvOneTimeDocuments;
    GridTableView *recurringView = ui->tvRecurringDocuments;
    oneTimeView->setRecordCount(0);
    recurringView->setRecordCount(0);

    ui->edtNewPatients->setVisible(page.newPatientsShown);
    ui->lblNewPatients->setVisible(page.newPatientsShown);
    ui->lblNewPatients1->setVisible(page.newPatientsShown);
    ui->edtNewPatients->setText(page.newPatients.isEmpty() ? QStringLiteral("0") : page.newPatients);

    switch (page.period) {
    case Period::Day:
        ui->chkDay->setChecked(true);
        break;
    case Period::Week:
        ui->chkWeek->setChecked(true);
        break;
    case Period::Month:
        ui->chkMonth->setChecked(true);
        break;
    case Period::None: // the period shown before stays
        break;
    }

    auto fillDocuments = [](GridTableView *view, const QList<CatalogueDocument> &documents) {
        for (const CatalogueDocument &document : documents) {
            const int row = view->appendRecord();
            view->setValue(row, NameColumn, shownName(document.name));
            view->setValue(row, CountColumn, document.pages);
        }
    };
    fillDocuments(oneTimeView, page.oneTime);

    if (!page.hasRecurring) {
        ui->pnlRecurring->hide();
        return;
    }
    ui->pnlRecurring->show();
    ui->edtExistingPatients->setText(page.existingPatients.isEmpty() ? QStringLiteral("0") : page.existingPatients);
    fillDocuments(recurringView, page.recurring);
}

Period TForm1::checkedPeriod() const
{
    return ui->chkMonth->isChecked() ? Period::Month
           : ui->chkWeek->isChecked() ? Period::Week
           : ui->chkDay->isChecked()  ? Period::Day
                                      : Period::None;
}

void TForm1::WritePageToCatalogue()
{
    auto counts = [](const GridTableView *view) {
        const GridRecordSet &records = view->gridModel()->records();
        QList<QVariant> pages;
        pages.reserve(records.recordCount());
        for (int row = 0; row < records.recordCount(); ++row)
            pages.append(records.cell(row, CountColumn));
        return pages;
    };
    PatientTypeEntries entries;
    entries.monthlyTotal = FMonthlyTotal;
    entries.newPatients = ui->edtNewPatients->text();
    entries.period = checkedPeriod();
    entries.oneTimePages = counts(ui->tvOneTimeDocuments);
    entries.existingPatients = ui->edtExistingPatients->text();
    entries.recurringPages = counts(ui->tvRecurringDocuments);
    FCatalogue->writePatientType(FPatientTypeIndex, entries);
}

void TForm1::tvPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    option.font.setBold(index.row() == FPatientTypeIndex);
}

void TForm1::btnNextClick(QObject *sender)
{
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments, ui->tvPatientTypes})
        view->postEdit();
    if (QWidget *focused = focusWidget())
        focused->clearFocus();

    const bool forward = sender == ui->btnNext;
    if (forward) {
        if (ui->edtNewPatients->text().isEmpty()) {
            showMessage(tr("Please enter how many new patients of the specified type you get each period."));
            ui->edtNewPatients->setFocus();
            return;
        }
        if (!ui->chkDay->isChecked() && !ui->chkWeek->isChecked() && !ui->chkMonth->isChecked()) {
            showMessage(tr("Please specify the period (day, week, month) for the amount of new patients you entered."));
            ui->chkDay->setFocus();
            return;
        }
        // A hidden recurring part cannot be filled in, so it is not asked for.
        if (!ui->pnlRecurring->isHidden() && ui->edtExistingPatients->text().isEmpty()) {
            showMessage(tr("Please enter how many existing patients of the specified type you have."));
            ui->edtExistingPatients->setFocus();
            return;
        }
    }

    WritePageToCatalogue();

    if (forward) {
        if (FNextFinishes) {
            // A report that would not fit in memory is refused before the page changes.
            ensureMemoryFor(reportMemory(FCatalogue->document()),
                            tr("Building the summary report", "the job that ran out of memory"));
            // A cancelled build leaves the wizard on the last type.
            try {
                BuildSummaryReport();
            } catch (...) {
                if (!isCanceledError(std::current_exception()))
                    throw;
                ui->vekPageControl1->setCurrentWidget(ui->TabSheet1);
                focusCount();
            }
            return;
        }
        ShowPatientType(FPatientTypeIndex + 1);
    } else {
        ShowPatientType(FPatientTypeIndex - 1);
    }

    updateWizardButtons();
    focusCount();
}

void TForm1::updateWizardButtons()
{
    FNextFinishes = FPatientTypeIndex >= ui->tvPatientTypes->recordCount() - 1;
    //: The wizard's button on the last patient type; it leads to the report.
    ui->btnNext->setText(FNextFinishes ? tr("Finish") : tr("Next"));
    ui->btnPrev->setEnabled(FPatientTypeIndex > 0);
}

void TForm1::CalculateMonthlyDocuments()
{
    if (ui->tvPatientTypes->recordCount() == 0)
        return;
    FMonthlyTotal = monthlyDocuments(StrToIntTolerant(asciiDigits(ui->edtNewPatients->text()), 0), countSum(ui->tvOneTimeDocuments),
                                     checkedPeriod(), StrToIntTolerant(asciiDigits(ui->edtExistingPatients->text()), 0),
                                     countSum(ui->tvRecurringDocuments));

    //: %1 is the patient type's name from the catalogue, usually plural; %2 the number.
    ui->lblPatientTypeTotal->setText(
        tr("Your %1 generate %2 documents per month").arg(FPatientTypeName, localeNumber(FMonthlyTotal)));
    if (FPatientTypeIndex >= 0 && FPatientTypeIndex < ui->tvPatientTypes->recordCount())
        ui->tvPatientTypes->setValue(FPatientTypeIndex, CountColumn, FMonthlyTotal);
}

void TForm1::markPatientCount(QLineEdit *edit)
{
    // Struck through, with the reason as tooltip, like a document count the totals leave out.
    const QString note = patientCountNote(edit->text());
    QFont font = edit->font();
    if (font.strikeOut() != !note.isEmpty()) {
        font.setStrikeOut(!note.isEmpty());
        edit->setFont(font);
    }
    edit->setToolTip(plainToolTip(note));
}

void TForm1::edtNewPatientsPropertiesChange()
{
    CalculateMonthlyDocuments();
}

void TForm1::tvRecurringDocumentsDataControllerDataChanged()
{
    CalculateMonthlyDocuments();
}

void TForm1::chkDayClick()
{
    CalculateMonthlyDocuments();
}

namespace {

// Fills the report's three levels as the catalogue walks its patient types, telling the job
// the patient types done every few hundred rows.
class ReportFiller : public SummaryReader
{
public:
    // The patient types of `old`, an earlier report, are dropped from its end, one for each
    // type read.
    ReportFiller(GridRecordSet &types, qint64 &rows, JobProgress &job, GridRecordSet &old)
        : m_types(types), m_old(old), m_rows(rows), m_job(job)
    {
    }

    void patientType(const QVariant &name, qint64 monthlyDocuments) override
    {
        if (m_old.recordCount() > 0)
            m_old.setRecordCount(m_old.recordCount() - 1);
        // The type before this one is done.
        m_typesDone = m_typesStarted++;
        counted();
        const int row = m_types.appendRecord();
        m_types.setValue(row, NameColumn, shownName(name));
        m_types.setValue(row, CountColumn, monthlyDocuments);
        m_titles = &m_types.detail(row);
    }

    void section(DocumentSection section, int documents) override
    {
        counted();
        const int title = m_titles->appendRecord();
        //: Report heading over the documents of each new patient.
        m_titles->setValue(title, 0, section == DocumentSection::OneTime ? TForm1::tr("New patients")
                                                                          //: Report heading over the monthly documents of each existing patient.
                                                                          : TForm1::tr("Existing patients"));
        m_documents = &m_titles->detail(title);
        m_documents->reserve(documents);
    }

    void document(QVariant name, QVariant pages) override
    {
        counted();
        const int row = m_documents->appendRecord();
        m_documents->setValue(row, NameColumn, shownName(std::move(name)));
        if (pages.isNull())
            return;
        // Where the locale writes numbers as they are held, the count is kept as it is.
        m_documents->setValue(row, CountColumn, m_digits.isPlain() ? std::move(pages) : QVariant(m_digits(pages.toString())));
    }

private:
    // One more row; the job hears of it in steps, which may end it by its Canceled error.
    void counted()
    {
        if (++m_rows % StepRows == 0)
            m_job.step(m_typesDone);
    }
    static constexpr qint64 StepRows = 512;

    GridRecordSet &m_types;
    GridRecordSet &m_old;
    GridRecordSet *m_titles = nullptr;
    GridRecordSet *m_documents = nullptr;
    qint64 &m_rows;
    JobProgress &m_job;
    const LocaleDigits m_digits;
    qint64 m_typesStarted = 0;
    qint64 m_typesDone = 0;
};

} // namespace

void TForm1::BuildSummaryReport()
{
    reportPage();
    const int typeCount = FCatalogue->patientTypeCount();
    //: The job in its progress dialog; it turns into the summary report's page.
    JobProgress job(this, tr("Building the summary report", "the job in its progress dialog"),
                    //: How far the summary report has got: %1 patient types of %2 read.
                    tr("%1 of %2 patient types read"), typeCount);
    // The report an earlier Finish built gives way as the new one is read, a patient type
    // of it dropped for each type read, so that the memory it frees is taken again at once
    // and the two are never held whole together. A cancelled build leaves the grid empty,
    // which only a Finish shows.
    GridModel old(FReportModel->levels());
    FReportModel->swapRecords(old);
    FReportRows = 0;

    // The report is filled in a model of the same levels that no view shows, in slices
    // between the window's events, and the grid takes it whole.
    GridModel built(FReportModel->levels());
    qint64 rows = 0;
    QString total;
    std::exception_ptr failure;
    {
        // The three report levels share one model, so one batch covers them all.
        built.beginUpdate();
        old.beginUpdate();
        const auto end = qScopeGuard([&built, &old] {
            built.endUpdate();
            old.endUpdate();
        });
        GridRecordSet &types = built.records();

        ReportFiller filler(types, rows, job, old.records());
        try {
            total = FCatalogue->readSummary(filler);
        } catch (...) {
            failure = std::current_exception();
            if (isCanceledError(failure))
                throw;
        }
    }
    if (failure) {
        // A build that fails shows what it had built, the grid as tall as those rows.
        ui->vekPageControl1->setCurrentWidget(ui->TabSheet2);
        reportPage().cxGrid4->takeRecords(built, {});
        FReportRows = rows;
        fitReportGrid();
        std::rethrow_exception(failure);
    }
    {
        // What is left of the earlier report goes in slices too.
        GridRecordSet &oldTypes = old.records();
        while (oldTypes.recordCount() > 0) {
            oldTypes.setRecordCount(std::max(0, oldTypes.recordCount() - 64));
            job.step(typeCount);
        }

        GridRecordSet &types = built.records();
        types.insertRecord(0);
        //: The report's first line; %1 is the sum of all patient types' monthly documents.
        types.setValue(0, NameColumn, tr("Total Monthly Documents: %1").arg(localeDigits(total)));
    }
    // The report's page shows while the rows are measured, in the widths it gives them.
    ui->vekPageControl1->setCurrentWidget(ui->TabSheet2);
    //: How far the summary report has got: %1 patient types of %2 laid out.
    job.setUnits(tr("%1 of %2 patient types laid out"), typeCount + 1);
    reportPage().cxGrid4->takeRecords(built, [&job](int measured) { job.step(measured); });
    FReportRows = rows;
    // The total runs across both columns; the grid takes the height of its rows.
    reportPage().cxGrid4->spanFirstColumn(0, QModelIndex(), true);
    fitReportGrid();
    // The order list follows the new report when it is next shown; the report shows first.
    FOrderListStale = true;
    showOrderList(false);
    // The rows match the button's caption: a report rebuilt while it says "Hide Details"
    // opens its details, and so does its printout. Details that cannot be shown leave
    // the caption at "Show Details"; so does a job cancelled while it opens them, the
    // report built and its rows folded.
    if (FDetailsShown) {
        auto fold = qScopeGuard([this] {
            FDetailsShown = false;
            reportPage().btnExpand->setText(tr("Show Details"));
        });
        try {
            expandReport(job);
        } catch (...) {
            if (!isCanceledError(std::current_exception()))
                throw;
            return;
        }
        fold.dismiss();
    }
}

void TForm1::setTallestGridHeight(qint64 height)
{
    FTallestGrid = std::clamp<qint64>(height, 1, QWIDGETSIZE_MAX);
    fitReportGrid();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (FReportPage && watched == FReportPage->ScrollBox1->viewport())
            fitReportGrid();
        else if (watched == ui->cxGrid1 || watched == ui->cxGrid2 || watched == ui->cxGrid3)
            fitNameColumns();
        else if (watched == ui->Panel1)
            placeMenuButton();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::fitNameColumns()
{
    // A grid wider than designed gives the room to its names. The patient-type list's names
    // still give way to its scroll bar.
    const auto fit = [](const QWidget *grid, GridTableView *view, int designedGrid, int designedColumn) {
        const int width = designedColumn + std::max(0, grid->width() - designedGrid);
        if (view->columnWidth(NameColumn) != width)
            view->setColumnWidth(NameColumn, width);
    };
    fit(ui->cxGrid1, ui->tvOneTimeDocuments, 332, 227);
    fit(ui->cxGrid2, ui->tvRecurringDocuments, 332, 228);
    fit(ui->cxGrid3, ui->tvPatientTypes, 250, 157);
    ui->tvPatientTypes->setFitColumn(NameColumn);
}

void TForm1::fitReportGrid()
{
    if (!FReportPage)
        return; // the grid takes its height when its page is built
    GridTreeView *grid = reportPage().cxGrid4;
    QScrollArea *box = reportPage().ScrollBox1;
    // A window wider than designed widens the report with it, the names taking the room.
    const int extra = std::max(0, reportPage().mxContainer2->width() - DesignWidth);
    if (FReportGridWidth != DesignReportWidth + extra) {
        FReportGridWidth = DesignReportWidth + extra;
        grid->setColumnWidth(NameColumn, DesignReportNameWidth + extra);
        grid->resize(FReportGridWidth, grid->height());
        // The band of buttons above keeps to the report's edges.
        reportPage().mxContainer3->setMaximumWidth(FReportGridWidth);
    }
    if (!FReportModel || FReportModel->rowCount() == 0)
        return; // before the first build the grid keeps its designed height
    const qint64 height = grid->contentHeight();
    // The rows keep the heights they have: the columns end as wide as they were, since the
    // grid's own scroll bar, when it has one, does not narrow them.
    QHeaderView *columns = grid->header();
    grid->keepRowHeightsWhile([&] {
        if (height <= FTallestGrid) {
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            columns->setStretchLastSection(true);
            grid->resize(FReportGridWidth, int(height));
        } else {
            // Taller than any widget can be: the grid fills the box and scrolls itself, with
            // the box's bar hidden, so that there is one scroll bar. The last column keeps
            // the width it has in a grid without a bar of its own.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            columns->setStretchLastSection(false);
            const int last = columns->count() - 1;
            grid->setColumnWidth(last, std::max(1, FReportGridWidth - columns->sectionPosition(last)));
            const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
            grid->resize(std::min(FReportGridWidth + bar, box->viewport()->width()), box->viewport()->height());
        }
    });
}

void TForm1::tvRptPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (FReportModel->levelOf(index) != 0)
        return;
    const GridStyle *style = index.column() == NameColumn ? cxStyle5 : cxStyle6;
    option.font.setPointSize(index.row() == 0 ? 16 : style->font->pointSize());
}

void TForm1::tvRptPatientTypesGetCellHeight(const QModelIndex &index, int &height) const
{
    if (FReportModel->levelOf(index) == 0 && index.row() == 0)
        height += 12;
}

void TForm1::expandReport(JobProgress &job)
{
    // The view keeps a record of every row it shows.
    ensureMemoryFor(FReportRows * MemoryCost::ShownRow, tr("Showing the details", "the job that ran out of memory"));
    //: How far Show Details has got: %1 patient types of %2 opened.
    job.setUnits(tr("%1 of %2 patient types opened"), FReportModel->rowCount());
    reportPage().cxGrid4->openAllRows([&job](int rows) { job.step(rows); });
}

void TForm1::btnExpandClick()
{
    if (FOrderListShown) {
        // On the order list the button opens and closes every document's row.
        FOrderDetailsShown = !FOrderDetailsShown;
        if (FOrderDetailsShown)
            reportPage().tvOrderList->openAllRows();
        else
            reportPage().tvOrderList->closeAllRows();
        reportPage().btnExpand->setText(FOrderDetailsShown ? tr("Hide Details") : tr("Show Details"));
        return;
    }
    // On a large report the rows open or close in slices, with the job's progress and
    // Cancel; a cancelled job leaves the rows and the caption as they were.
    const bool show = !FDetailsShown;
    //: The job in its progress dialog: every row of the summary report opens.
    const QString showing = tr("Showing the details", "the job in its progress dialog");
    //: The job in its progress dialog: the summary report's patient types close.
    const QString hiding = tr("Hiding the details", "the job in its progress dialog");
    //: How far Hide Details has got: %1 patient types of %2 closed.
    JobProgress job(this, show ? showing : hiding, tr("%1 of %2 patient types closed"), FReportModel->rowCount());
    try {
        if (show) {
            expandReport(job);
        } else {
            // Only the patient-type rows close; the titles under them stay open for the next
            // time a patient type is opened. The box scrolls back within the shorter grid.
            reportPage().cxGrid4->collapseTopLevel([&job](int rows) { job.step(rows); });
        }
    } catch (...) {
        if (!isCanceledError(std::current_exception()))
            throw;
        return;
    }
    FDetailsShown = show;
    reportPage().btnExpand->setText(show ? tr("Hide Details") : tr("Show Details"));
}

void TForm1::btnReportGridBackClick()
{
    ui->vekPageControl1->setCurrentWidget(ui->TabSheet1);
}

void TForm1::mxTPButton1Click()
{
    dxComponentPrinter1->setCurrentLink(Link1);
    dxComponentPrinter1->preview(Link1, this);
}

namespace {

// The menu button's glyph: three bars, drawn for the screen's pixel density.
QIcon menuGlyph(qreal ratio)
{
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int bar = 0; bar < 3; ++bar)
        p.fillRect(QRectF(2, 3.5 + 4 * bar, 12, 2), Qt::white);
    return QIcon(pixmap);
}

} // namespace

void TForm1::setUpMenu()
{
    // The commands live in a menu at the right end of the banner, over its artwork, so
    // that the banner and the pages keep their places.
    btnMenu = new BannerButton(ui->Panel1);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    //: The button at the right end of the banner that opens the program's commands.
    btnMenu->setText(tr("Menu"));
    btnMenu->setAccessibleName(tr("Menu"));
    btnMenu->setToolTip(tr("Menu (F10)"));
    // Like a menu bar, it is opened with F10 rather than reached with Tab.
    btnMenu->setAccessibleDescription(tr("Opens with F10"));
    btnMenu->setIcon(menuGlyph(devicePixelRatio()));
    btnMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    btnMenu->setFocusPolicy(Qt::NoFocus);
    btnMenu->setFont(font());

    auto *menu = new QMenu(this);
    // In the window's own font, like the button: the menu is part of the window, and no
    // other font is loaded for it.
    menu->setFont(font());
    menu->setObjectName(QStringLiteral("menuMain"));
    menu->setToolTipsVisible(true);
    const auto command = [this, menu](QAction *&action, const char *name, const QString &text, const QKeySequence &keys,
                                      std::function<void()> handler) {
        action = menu->addAction(text);
        action->setObjectName(QLatin1StringView(name));
        action->setShortcut(keys);
        // The shortcuts work while the menu is closed.
        addAction(action);
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { ErrorReporter::guarded(handler); });
    };
    command(actOpenEntries, "actOpenEntries", tr("&Open Entries…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { btnMenuOpenEntriesClick(); });
    command(actSaveEntries, "actSaveEntries", tr("&Save Entries…"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { btnMenuSaveEntriesClick(); });
    command(actExport, "actExport", tr("&Export…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { btnMenuExportClick(); });
    menu->addSeparator();
    command(actAbout, "actAbout", tr("&About"), QKeySequence(), [this] { btnMenuAboutClick(); });
    btnMenu->setMenu(menu);

    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("shortcutMenu"));
    connect(f10, &QShortcut::activated, btnMenu, &QToolButton::showMenu);

    ui->Panel1->installEventFilter(this);
    btnMenu->raise();
    placeMenuButton();
    updateCommands();
    connect(ui->vekPageControl1, &QTabWidget::currentChanged, this, &TForm1::updateCommands);
}

void TForm1::placeMenuButton()
{
    if (!btnMenu)
        return;
    btnMenu->adjustSize();
    // At the right end of the banner's picture, which the window may cut at the right.
    const int right = std::min(ui->Panel1->width(), ui->Image1->maximumWidth());
    constexpr int Margin = 8;
    btnMenu->move(std::max(0, right - btnMenu->width() - Margin), (ui->Panel1->height() - btnMenu->height()) / 2);
}

void TForm1::updateCommands()
{
    if (!actOpenEntries)
        return;
    // The entries go to and come from the catalogue's patient types; without any there is
    // nothing to keep.
    const bool entries = FPatientTypeIndex >= 0;
    actOpenEntries->setEnabled(entries);
    actSaveEntries->setEnabled(entries);
    // The export holds the report, which the wizard's Finish builds as it shows the page.
    const bool report = ui->vekPageControl1->currentWidget() == ui->TabSheet2;
    actExport->setEnabled(report);
    actExport->setToolTip(report ? QString() : tr("The export holds the report: finish the wizard first."));
}

QString TForm1::chooseFile(bool save, const QString &caption, const QString &suggested, const QString &filter,
                           const QString &suffix)
{
    QFileDialog dialog(this, caption, suggested, filter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (save)
        dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    FileLocations::rememberFolder(chosen);
    return chosen;
}

namespace {

QString entriesFilter()
{
    return TForm1::tr("Entries (*.%1)").arg(QLatin1StringView(EntriesFile::Extension));
}

} // namespace

bool TForm1::btnMenuSaveEntriesClick()
{
    if (FPatientTypeIndex < 0)
        return false;
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments})
        view->postEdit();
    const QString fileName = chooseFile(true, tr("Save Entries"), FileLocations::entriesFile(), entriesFilter(),
                                        QLatin1StringView(EntriesFile::Extension));
    if (fileName.isEmpty())
        return false;
    try {
        // The page shown is part of the entries.
        WritePageToCatalogue();
        EntriesFile::write(fileName, EntriesFile::collect(*FCatalogue, FPatientTypeIndex));
    } catch (...) {
        ErrorReporter::showException(std::current_exception());
        return false;
    }
    FEntriesChanged = false;
    return true;
}

void TForm1::btnMenuOpenEntriesClick()
{
    if (FPatientTypeIndex < 0 || !entriesMayBeLost())
        return;
    const QString fileName = chooseFile(false, tr("Open Entries"), FileLocations::lastFolder(), entriesFilter(), QString());
    if (fileName.isEmpty())
        return;
    // Read and checked whole before anything changes: a file that is refused leaves the
    // window as it was.
    const MonthEntries entries = EntriesFile::read(fileName);

    // The page shown keeps its entries where the file has none for its patient type.
    WritePageToCatalogue();
    const AppliedEntries applied = EntriesFile::apply(*FCatalogue, entries);
    GridTableView *list = ui->tvPatientTypes;
    {
        list->beginUpdate();
        const auto end = qScopeGuard([list] { list->endUpdate(); });
        for (int row = 0; row < list->recordCount() && row < applied.monthlyTotals.size(); ++row)
            list->setValue(row, CountColumn, applied.monthlyTotals[row]);
    }
    const int shown = applied.shownType >= 0 ? applied.shownType : FPatientTypeIndex;
    FPatientTypeIndex = -1; // the page is filled again, also for the type it shows
    ShowPatientType(shown);
    updateWizardButtons();
    ui->vekPageControl1->setCurrentWidget(ui->TabSheet1);
    FEntriesChanged = false;
    focusCount();

    if (!applied.missing.isEmpty()) {
        // A long list is cut, so that the box fits on the screen.
        constexpr qsizetype Shown = 20;
        QStringList lines;
        for (qsizetype i = 0; i < std::min(Shown, applied.missing.size()); ++i)
            lines << QStringLiteral("• ") + applied.missing[i];
        if (applied.missing.size() > Shown)
            lines << tr("and %n more", nullptr, int(std::min<qsizetype>(applied.missing.size() - Shown, std::numeric_limits<int>::max())));
        showMessage(tr("The catalogue no longer has these, so their entries were left out:") + u'\n' + lines.join(u'\n'));
    }
}

void TForm1::btnMenuExportClick()
{
    if (!actExport->isEnabled())
        return;
    const QString fileName = chooseFile(true, tr("Export"), FileLocations::documentsFile(QStringLiteral("csv")),
                                        tr("Comma-separated values (*.csv)"), QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    ReportExport::writeFile(fileName, *FCatalogue);
}

void TForm1::btnMenuAboutClick()
{
    //: The About box; %1 is the version number.
    showMessage(tr("Quorvex Document Calculator\nVersion %1\n\nHow many documents your patients need each month.")
                    .arg(QCoreApplication::applicationVersion()));
}

bool TForm1::entriesMayBeLost()
{
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments})
        view->postEdit();
    if (!FEntriesChanged)
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), tr("The entries have changed since they were last saved. Save them?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("saveQuestion"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return btnMenuSaveEntriesClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (entriesMayBeLost())
        event->accept();
    else
        event->ignore();
}

void TForm1::btnOrderListClick()
{
    showOrderList(!FOrderListShown);
}

void TForm1::updateOrderList()
{
    std::unique_ptr<OrderList::Steps> steps;
    updateOrderList(steps, QDeadlineTimer(QDeadlineTimer::Forever));
}

bool TForm1::updateOrderList(std::unique_ptr<OrderList::Steps> &steps, QDeadlineTimer deadline)
{
    if (reportPage().tvOrderList->model() != FOrderListModel)
        setUpOrderList();
    if (!FOrderListStale) {
        steps.reset();
        return true;
    }
    if (!steps) {
        // A part and a line of the list for each document, and the names to merge them by.
        constexpr qint64 DocumentSize = 200;
        ensureMemoryFor(FCatalogue->document().elementCount() * DocumentSize,
                        tr("Building the order list", "the job that ran out of memory"));
        steps = std::make_unique<OrderList::Steps>(*FCatalogue);
    }
    if (!steps->step(deadline))
        return false;
    FOrderListModel->setOrderList(steps->take());
    steps.reset();
    FOrderListStale = false;
    FOrderDetailsShown = false;
    return true;
}

void TForm1::showOrderList(bool show)
{
    const Ui::ReportPage &page = reportPage();
    if (show)
        updateOrderList();
    const bool hadFocus = page.tvOrderList->hasFocus() || page.cxGrid4->hasFocus();
    FOrderListShown = show;
    page.ScrollBox1->setVisible(!show);
    page.tvOrderList->setVisible(show);
    //: The caption of the button that shows the order list, while the report shows.
    page.btnOrderList->setText(show ? tr("Report", "goes back from the order list to the report") : tr("Order List"));
    // Show/Hide Details says what it does to the view shown.
    const bool details = show ? FOrderDetailsShown : FDetailsShown;
    page.btnExpand->setText(details ? tr("Hide Details") : tr("Show Details"));
    if (hadFocus)
        (show ? static_cast<QWidget *>(page.tvOrderList) : page.cxGrid4)->setFocus(Qt::OtherFocusReason);
}

QMimeData *TForm1::reportTable() const
{
    // The rows as the grid shows them: the total, each patient type, and under an open
    // type its section titles, under an open title its documents. Counts in plain digits.
    ClipboardTable table;
    const GridTreeView *grid = reportPage().cxGrid4;
    const GridModel *model = FReportModel;
    const GridRecordSet &types = model->records();
    for (int t = 0; t < types.recordCount(); ++t) {
        if (t == 0) {
            table.addSpannedRow(asciiDigits(GridModel::displayText(types.value(0, NameColumn))), 0, ClipboardTable::Look::Bold);
            continue;
        }
        table.addRow(GridModel::displayText(types.value(t, NameColumn)), GridModel::displayText(types.value(t, CountColumn)));
        const GridRecordSet *titles = types.findDetail(t);
        if (!titles || !grid->isRowOpen(model->indexOf(types, t, 0)))
            continue;
        for (int s = 0; s < titles->recordCount(); ++s) {
            table.addSpannedRow(GridModel::displayText(titles->value(s, 0)), 1);
            const GridRecordSet *documents = titles->findDetail(s);
            if (!documents || !grid->isRowOpen(model->indexOf(*titles, s, 0)))
                continue;
            for (int d = 0; d < documents->recordCount(); ++d) {
                const QVariant count = documents->value(d, CountColumn);
                const bool struck = !countNote(count).isEmpty();
                table.addRow(GridModel::displayText(documents->value(d, NameColumn)), asciiDigits(GridModel::displayText(count)), 2,
                             struck ? ClipboardTable::Look::Struck : ClipboardTable::Look::Plain);
            }
        }
    }
    return table.mimeData();
}

QMimeData *TForm1::orderListTable() const
{
    // The header, the total, each document, under an open document its parts, and the
    // patient types not split into documents. Counts in plain digits.
    using Kind = OrderListModel::RowKind;
    ClipboardTable table;
    const OrderListModel *model = FOrderListModel;
    const OrderList &list = model->orderList();
    const OrderListView *view = reportPage().tvOrderList;
    const auto row = [&](Kind kind, qsizetype item, int depth, ClipboardTable::Look look) {
        table.addRow(model->cellText(kind, item, OrderListModel::DocumentColumn, true),
                     model->cellText(kind, item, OrderListModel::QuantityColumn, true), depth, look);
    };
    table.addHeader(model->headerData(OrderListModel::DocumentColumn, Qt::Horizontal).toString(),
                    model->headerData(OrderListModel::QuantityColumn, Qt::Horizontal).toString());
    row(Kind::Total, 0, 0, ClipboardTable::Look::Bold);
    for (qsizetype l = 0; l < qsizetype(list.lines().size()); ++l) {
        row(Kind::Document, l, 0, ClipboardTable::Look::Plain);
        if (!view->isRowOpen(model->index(int(l + 1), 0)))
            continue;
        const OrderList::Line &line = list.lines()[size_t(l)];
        for (qsizetype p = line.firstPart; p < line.firstPart + line.partCount; ++p)
            row(Kind::Part, p, 1, list.parts()[size_t(p)].struckOut() ? ClipboardTable::Look::Struck : ClipboardTable::Look::Plain);
    }
    for (qsizetype u = 0; u < qsizetype(list.unsplitTypes().size()); ++u)
        row(Kind::Unsplit, u, 0, ClipboardTable::Look::Plain);
    return table.mimeData();
}
