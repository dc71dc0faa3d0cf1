// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/OrderList.h"

#include <QDeadlineTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
class ReportPage;
}
class Catalogue;
enum class Period;
class ComponentPrinter;
class GridReportLink;
class GridModel;
class GridStyle;
class ImageList;
class JobProgress;
class QAction;
class OrderListModel;
class QLineEdit;
class QMimeData;
class QStyleOptionViewItem;
class QToolButton;

// The main window: the patient-type wizard on page 1 and the summary report on page 2.
// The catalogue "Documents.xml" beside the executable is read when the window is first
// shown; every entry then lives in the in-memory catalogue and is never written back.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The window on "Documents.xml" in the executable's folder.
    explicit TForm1(QWidget *parent = nullptr);
    // The window on a catalogue file of the caller's choosing.
    explicit TForm1(const QString &catalogueFileName, QWidget *parent = nullptr);
    ~TForm1() override;

    // The monthly documents of the patient type shown, as last computed.
    qint64 monthlyTotal() const { return FMonthlyTotal; }
    // The in-memory catalogue the window reads and updates.
    const Catalogue &catalogue() const { return *FCatalogue; }
    Catalogue &catalogue() { return *FCatalogue; }
    // The index of the patient type shown; -1 before the first one.
    int patientTypeIndex() const { return FPatientTypeIndex; }
    QString patientTypeName() const { return FPatientTypeName; }
    ImageList *imageList() const { return ImageList1; }
    // A catalogue file from this size on is loaded on a worker thread once the window is
    // shown, with its progress shown while it loads; a smaller one loads as the window is
    // shown.
    static constexpr qint64 LoadInBackgroundFrom = 1024 * 1024;
    // Whether the catalogue is still to be loaded or being loaded; loaded() tells the end.
    bool isLoading() const { return FLoading; }

    // The tallest the report grid may grow; a taller report scrolls inside the grid. The
    // platform's largest widget height unless set lower.
    void setTallestGridHeight(qint64 height);
    // Whether the user changed an entry since the entries were last saved or opened.
    bool entriesChanged() const { return FEntriesChanged; }
    // The report, or the order list while it is shown, as a table for the clipboard: every
    // row the view shows, open rows included. Ctrl+C and the views' "Copy" put it there.
    QMimeData *reportTable() const;
    QMimeData *orderListTable() const;

Q_SIGNALS:
    // The catalogue has been loaded, or has failed to load, and the window shows the result.
    void loaded();

protected:
    // The report page's parts: its grid, order list, buttons and print objects, built into
    // the second page when first needed (the first Finish, or a look-up of a part), so that
    // the window opens without them.
    Ui::ReportPage &reportPage() const;

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    // Return on page 1, outside a cell being edited, presses Next (or Finish).
    void keyPressEvent(QKeyEvent *event) override;
    // The report grid follows the height of ScrollBox1 while it scrolls itself; the names
    // columns of page 1 follow the width of their grids.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing with changed entries asks whether to save them first.
    void closeEvent(QCloseEvent *event) override;

private:
    static QString countNote(const QVariant &value);
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void LoadPatientTypes();
    // Runs FormShow and tells its end; a cancelled load tells the user so.
    void startUp();
    void loadInBackground();

    void ShowPatientType(int index);
    void FillPatientTypePage(int index);
    void WritePageToCatalogue();
    // The period chosen on the page.
    Period checkedPeriod() const;
    void tvPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;

    void btnNextClick(QObject *sender);

    void CalculateMonthlyDocuments();
    void edtNewPatientsPropertiesChange();
    // Marks a patient count that does not count as it reads.
    void markPatientCount(QLineEdit *edit);
    void tvRecurringDocumentsDataControllerDataChanged();
    void chkDayClick();

    void BuildSummaryReport();
    void tvRptPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;
    void tvRptPatientTypesGetCellHeight(const QModelIndex &index, int &height) const;
    void btnExpandClick();
    // Opens every row of the report that has details, telling the job the patient types
    // done; fails with the job's Canceled error, the rows as they were, once cancelled.
    void expandReport(JobProgress &job);
    // Gives the names columns of page 1's grids the room their grids have.
    void fitNameColumns();
    // Gives cxGrid4 the height of the rows it shows.
    void fitReportGrid();
    void btnReportGridBackClick();
    void mxTPButton1Click();
    // Shows the order list in place of the report grid, or the report again.
    void btnOrderListClick();
    void showOrderList(bool show);
    // Builds the order list anew where the report has changed since it was built, its view
    // set up first if it has never been shown.
    void updateOrderList();
    // The same a slice at a time, until the deadline passes: the build under way is held in
    // steps. True once the list is current.
    bool updateOrderList(std::unique_ptr<OrderList::Steps> &steps, QDeadlineTimer deadline);
    // The order list's view: its model, look and columns, set up when it is first shown.
    void setUpOrderList();
    void setUpCopy();

    // The commands of the banner's menu.
    void setUpMenu();
    void placeMenuButton();
    void updateCommands();
    void btnMenuOpenEntriesClick();
    // Asks for a file and saves the entries in it; false when the user cancelled or the
    // file could not be written.
    bool btnMenuSaveEntriesClick();
    void btnMenuExportClick();
    void btnMenuAboutClick();
    // When entries changed, asks whether to save them; false when the user cancels, or the
    // saving fails.
    bool entriesMayBeLost();
    // The file the user chooses in a file dialog offering suggested; empty when cancelled.
    QString chooseFile(bool save, const QString &caption, const QString &suggested, const QString &filter,
                       const QString &suffix);
    // Next or Finish, and Previous, for the patient type shown.
    void updateWizardButtons();

    void createComponents();
    void buildReportPage();
    // Page 1's layout: what scrolls, what stays in view, what grows with the window.
    void setUpPageLayout();
    void setUpGrids();
    void showGridCaptions(bool shown);
    void setUpReport();
    void setUpReportKeyboard();
    void connectHandlers();
    void setUpKeyboard();
    void setUpAccessibility();
    // Gives the new-patient count the focus with its text selected, or the existing-patient
    // count when the new-patient part is hidden.
    void focusCount();
    // Keeps the window inside the screen's available area; its pages scroll when smaller.
    void placeOnScreen();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Ui::ReportPage> FReportPage;
    ComponentPrinter *dxComponentPrinter1 = nullptr;
    GridReportLink *Link1 = nullptr;

    qint64 FMonthlyTotal = 0;
    std::unique_ptr<Catalogue> FCatalogue;
    int FPatientTypeIndex = -1;
    QString FPatientTypeName;
    QString FCatalogueFileName;

    // The wizard's state beyond the type shown: whether Next finishes, and whether the
    // report shows its details.
    bool FNextFinishes = false;
    bool FDetailsShown = false;
    // Whether the order list shows in place of the report grid, whether every one of its
    // rows is open, and whether it must be built again from the catalogue (after a Finish).
    bool FOrderListShown = false;
    bool FOrderDetailsShown = false;
    bool FOrderListStale = true;
    OrderListModel *FOrderListModel = nullptr;

    GridModel *FReportModel = nullptr;
    qint64 FTallestGrid = QWIDGETSIZE_MAX;
    qint64 FReportRows = 0; // rows of every level of the report, the total row not counted
    int FReportGridWidth = 0; // the report grid's width without a scroll bar of its own

    bool FEntriesChanged = false;
    QToolButton *btnMenu = nullptr;
    QAction *actOpenEntries = nullptr;
    QAction *actSaveEntries = nullptr;
    QAction *actExport = nullptr;
    QAction *actAbout = nullptr;

    bool FConstructing = true;
    bool FShown = false;
    bool FAwaitingFrame = false; // shown, and the window manager's frame not known yet
    bool FLoading = false;
    bool FClosingAfterLoad = false; // the user cancelled the load by closing the window

    ImageList *ImageList1 = nullptr;
    GridStyle *cxStyle1 = nullptr;
    GridStyle *cxStyle2 = nullptr;
    GridStyle *cxStyle3 = nullptr;
    GridStyle *cxStyle5 = nullptr;
    GridStyle *cxStyle6 = nullptr;
};
