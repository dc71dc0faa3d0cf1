// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"
#include "ui_Main.h"

#include "app/Application.h"
#include "core/Catalogue.h"
#include "app/DecodedImages.h"
#include "app/Fonts.h"
#include "widgets/FittedLabel.h"
#include "widgets/GridStyle.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/TextWrap.h"
#include "widgets/ImageList.h"
#include "core/LocaleNumbers.h"
#include "core/Memory.h"
#include "report/ComponentPrinter.h"
#include "report/GridReportLink.h"
#include "core/StrUtil.h"
#include "controls/Vekctrls.h"
#include "core/XmlDocument.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

#include <limits>

namespace {

// Columns of the page's document grids and of the patient-type list.
enum { NameColumn = 0, CountColumn = 1 };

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
    constexpr qint64 RecordSize = 160;
    return document.elementCount() * RecordSize + document.textSize() * 2;
}

// The sum of a document grid's counts, each read as the calculation reads a number.
qint64 countSum(const GridTableView *view)
{
    const GridRecordSet &records = view->gridModel()->records();
    qint64 sum = 0; // at most 2^31 counts of at most 2^31 each
    for (int r = 0; r < records.recordCount(); ++r)
        sum += VarToIntTolerant(records.cell(r, CountColumn), 0);
    return sum;
}

// A name as the window shows it: as the catalogue has it, except that a name of absurd
// length (a broken or hostile file) is cut, since laying out megabytes of wrapped text
// takes minutes. Names are never written back, so the catalogue loses nothing.
QVariant shownName(const QVariant &name)
{
    constexpr qsizetype MaxShown = 4096;
    if (name.isNull())
        return name;
    const QString text = name.toString();
    if (text.size() <= MaxShown)
        return name;
    qsizetype keep = MaxShown - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return QString(text.left(keep) + QChar(0x2026));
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
    setUpGrids();
    setUpReport();
    connectHandlers();
    setUpKeyboard();
    setUpAccessibility();
    move(72, 84);
    placeOnScreen();
    finishLoading(this);
    FormCreate();
    FConstructing = false;
}

TForm1::~TForm1()
{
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
    ui->mxContainer1->setContentsMargins(5, 5, 5, 5);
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
    ui->mxContainer3->setTransparent(true);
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
    ui->btnReportGridBack->setImage(ImageList1->image(2));
    ui->btnExpand->setImage(ImageList1->image(5));
    ui->mxTPButton1->setImage(ImageList1->image(4));
}

// A catalogue count that is no whole number of 32 bits counts as 0: its cell says so, rather
// than show a number that the totals leave out.
QString TForm1::countNote(const QVariant &value)
{
    const QVariant read = value.typeId() == QMetaType::QString ? QVariant(asciiDigits(value.toString())) : value;
    if (read.isNull() || VarToIntTolerant(read, 0) != 0 || VarToIntTolerant(read, 1) != 1)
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
    const GridTableView::FooterValue count = [](const QVariant &cell) -> qint64 { return VarToIntTolerant(cell, 0); };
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
    FReportModel = new GridModel({{typeName, typeCount}, {title}, {documentText, documentCount}}, ui->cxGrid4);
    GridTreeView *grid = ui->cxGrid4;
    grid->setGridModel(FReportModel);
    FReportGridWidth = grid->width();

    grid->setColumnWidth(0, 342);
    grid->setColumnWidth(1, 100);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, cxStyle2->color);
    palette.setColor(QPalette::Window, cxStyle2->color);
    grid->setPalette(palette);
    ui->ScrollBox1->setPalette(palette);

    // Patient-type rows grow to fit their text, wrapped as needed; the two lower levels keep
    // a standard height. The grid is exactly as tall as the rows it shows, so that only
    // ScrollBox1 scrolls.
    const int standard = standardRowHeight(grid->fontMetrics());
    grid->gridDelegate()->setMinimumRowHeight(standard);
    grid->gridDelegate()->setWrapAnywhere(true);
    grid->setStandardRowHeight(standard);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid, &GridTreeView::contentHeightChanged, this, &TForm1::fitReportGrid);
    ui->ScrollBox1->viewport()->installEventFilter(this);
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
    setUpReportKeyboard();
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
    GridTreeView *grid = ui->cxGrid4;
    grid->setTabKeyNavigation(false);
    grid->setFocusPolicy(Qt::StrongFocus);
    new FocusRing({ui->btnReportGridBack, ui->btnExpand, ui->mxTPButton1, grid}, this);
    setTabOrder(ui->btnReportGridBack, ui->btnExpand);
    setTabOrder(ui->btnExpand, ui->mxTPButton1);
    setTabOrder(ui->mxTPButton1, grid);
    connect(ui->vekPageControl1, &QTabWidget::currentChanged, this, [this] {
        if (ui->vekPageControl1->currentWidget() == ui->TabSheet2)
            ui->btnReportGridBack->setFocus(Qt::OtherFocusReason);
    });
    auto *print = new QShortcut(QKeySequence::Print, ui->TabSheet2, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    print->setObjectName(QStringLiteral("shortcutPrintPreview"));
    connect(print, &QShortcut::activated, ui->mxTPButton1, &QAbstractButton::click);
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
        connect(edit, &QLineEdit::textChanged, this, [this] {
            ErrorReporter::guarded([this] { edtNewPatientsPropertiesChange(); });
        });
    }
    for (GridTableView *view : {ui->tvOneTimeDocuments, ui->tvRecurringDocuments}) {
        connect(view->gridModel(), &GridModel::dataControllerChanged, this, [this] {
            ErrorReporter::guarded([this] { tvRecurringDocumentsDataControllerDataChanged(); });
        });
    }
    connect(ui->btnExpand, &QAbstractButton::clicked, this, [this] { ErrorReporter::guarded([this] { btnExpandClick(); }); });
    connect(ui->btnReportGridBack, &QAbstractButton::clicked, this,
            [this] { ErrorReporter::guarded([this] { btnReportGridBackClick(); }); });
    connect(ui->mxTPButton1, &QAbstractButton::clicked, this, [this] { ErrorReporter::guarded([this] { mxTPButton1Click(); }); });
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
        ErrorReporter::guarded([this] { FormShow(); });
        focusCount();
    }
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
    ui->cxGrid4->setAccessibleName(tr("Summary report"));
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
    LoadPatientTypes();
    ui->tvOneTimeDocuments->horizontalHeader()->hide();
    ui->tvRecurringDocuments->horizontalHeader()->hide();
    ui->tvPatientTypes->horizontalHeader()->hide();
}

void TForm1::FormDestroy()
{
    FCatalogue->clear();
}

void TForm1::LoadPatientTypes()
{
    FCatalogue->loadFromFile(FCatalogueFileName);
    GridTableView *list = ui->tvPatientTypes;
    {
        list->beginUpdate();
        const auto end = qScopeGuard([list] { list->endUpdate(); });
        // The rows are made at once, not one by one, so that a long list is not copied as it
        // grows. The names are read from the catalogue as rows are shown, not copied.
        const int count = FCatalogue->patientTypeCount();
        list->setRecordCount(count);
        list->gridModel()->setColumnSource(NameColumn, [this](int row) {
            return shownName(FCatalogue->patientTypeName(row));
        });
        for (int row = 0; row < count; ++row)
            list->setValue(row, CountColumn, 0);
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
            ui->vekPageControl1->setCurrentWidget(ui->TabSheet2);
            BuildSummaryReport();
            return;
        }
        ShowPatientType(FPatientTypeIndex + 1);
    } else {
        ShowPatientType(FPatientTypeIndex - 1);
    }

    FNextFinishes = FPatientTypeIndex >= ui->tvPatientTypes->recordCount() - 1;
    //: The wizard's button on the last patient type; it leads to the report.
    ui->btnNext->setText(FNextFinishes ? tr("Finish") : tr("Next"));
    ui->btnPrev->setEnabled(FPatientTypeIndex > 0);
    focusCount();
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

// Fills the report's three levels as the catalogue walks its patient types.
class ReportFiller : public SummaryReader
{
public:
    ReportFiller(GridRecordSet &types, qint64 &rows)
        : m_types(types), m_rows(rows)
    {
    }

    void patientType(const QVariant &name, qint64 monthlyDocuments) override
    {
        const int row = m_types.appendRecord();
        ++m_rows;
        m_types.setValue(row, NameColumn, shownName(name));
        m_types.setValue(row, CountColumn, monthlyDocuments);
        m_titles = &m_types.detail(row);
    }

    void section(DocumentSection section) override
    {
        const int title = m_titles->appendRecord();
        ++m_rows;
        //: Report heading over the documents of each new patient.
        m_titles->setValue(title, 0, section == DocumentSection::OneTime ? TForm1::tr("New patients")
                                                                          //: Report heading over the monthly documents of each existing patient.
                                                                          : TForm1::tr("Existing patients"));
        m_documents = &m_titles->detail(title);
    }

    void document(const QVariant &name, const QVariant &pages) override
    {
        const int row = m_documents->appendRecord();
        ++m_rows;
        m_documents->setValue(row, NameColumn, shownName(name));
        m_documents->setValue(row, CountColumn, pages.isNull() ? pages : QVariant(localeDigits(pages.toString())));
    }

private:
    GridRecordSet &m_types;
    GridRecordSet *m_titles = nullptr;
    GridRecordSet *m_documents = nullptr;
    qint64 &m_rows;
};

} // namespace

void TForm1::BuildSummaryReport()
{
    // The three report levels share one model, so one batch covers them all.
    GridModel *model = FReportModel;
    model->beginUpdate();
    FReportRows = 0;
    {
        const auto end = qScopeGuard([model] { model->endUpdate(); });
        GridRecordSet &types = model->records();
        types.setRecordCount(0);

        ReportFiller filler(types, FReportRows);
        const QString total = FCatalogue->readSummary(filler);

        types.insertRecord(0);
        //: The report's first line; %1 is the sum of all patient types' monthly documents.
        types.setValue(0, NameColumn, tr("Total Monthly Documents: %1").arg(localeDigits(total)));
    }

    // The total runs across both columns; the grid takes the height of its rows.
    ui->cxGrid4->setFirstColumnSpanned(0, QModelIndex(), true);
    fitReportGrid();
}

void TForm1::setTallestGridHeight(qint64 height)
{
    FTallestGrid = std::clamp<qint64>(height, 1, QWIDGETSIZE_MAX);
    fitReportGrid();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == ui->ScrollBox1->viewport())
        fitReportGrid();
    return QWidget::eventFilter(watched, event);
}

void TForm1::fitReportGrid()
{
    GridTreeView *grid = ui->cxGrid4;
    QScrollArea *box = ui->ScrollBox1;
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

void TForm1::btnExpandClick()
{
    GridTreeView *grid = ui->cxGrid4;
    if (!FDetailsShown) {
        // The view keeps a record of every row it shows.
        constexpr qint64 ShownRowSize = 96;
        ensureMemoryFor(FReportRows * ShownRowSize, tr("Showing the details", "the job that ran out of memory"));
        grid->expandAll();
        FDetailsShown = true;
        ui->btnExpand->setText(tr("Hide Details"));
        return;
    }
    // Only the patient-type rows close; the titles under them stay open for the next time
    // a patient type is opened. The box scrolls back within the shorter grid.
    grid->collapseTopLevel();
    FDetailsShown = false;
    ui->btnExpand->setText(tr("Show Details"));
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
