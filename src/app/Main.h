// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}
class Catalogue;
enum class Period;
class ComponentPrinter;
class GridReportLink;
class GridModel;
class GridStyle;
class ImageList;
class QStyleOptionViewItem;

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
    // The tallest the report grid may grow; a taller report scrolls inside the grid. The
    // platform's largest widget height unless set lower.
    void setTallestGridHeight(qint64 height);

protected:
    void showEvent(QShowEvent *event) override;
    // Return on page 1, outside a cell being edited, presses Next (or Finish).
    void keyPressEvent(QKeyEvent *event) override;
    // The report grid follows the height of ScrollBox1 while it scrolls itself.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString countNote(const QVariant &value);
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void LoadPatientTypes();

    void ShowPatientType(int index);
    void FillPatientTypePage(int index);
    void WritePageToCatalogue();
    // The period chosen on the page.
    Period checkedPeriod() const;
    void tvPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;

    void btnNextClick(QObject *sender);

    void CalculateMonthlyDocuments();
    void edtNewPatientsPropertiesChange();
    void tvRecurringDocumentsDataControllerDataChanged();
    void chkDayClick();

    void BuildSummaryReport();
    void tvRptPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;
    void tvRptPatientTypesGetCellHeight(const QModelIndex &index, int &height) const;
    void btnExpandClick();
    // Gives cxGrid4 the height of the rows it shows.
    void fitReportGrid();
    void btnReportGridBackClick();
    void mxTPButton1Click();

    void createComponents();
    void setUpGrids();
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

    GridModel *FReportModel = nullptr;
    qint64 FTallestGrid = QWIDGETSIZE_MAX;
    qint64 FReportRows = 0; // rows of every level of the report, the total row not counted
    int FReportGridWidth = 0; // the report grid's width without a scroll bar of its own

    bool FConstructing = true;
    bool FShown = false;

    ImageList *ImageList1 = nullptr;
    GridStyle *cxStyle1 = nullptr;
    GridStyle *cxStyle2 = nullptr;
    GridStyle *cxStyle3 = nullptr;
    GridStyle *cxStyle5 = nullptr;
    GridStyle *cxStyle6 = nullptr;
};
