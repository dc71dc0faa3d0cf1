#pragma once

#include "XmlDocument.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}
class ComponentPrinter;
class GridColumn;
class GridReportLink;
class GridModel;
class GridRecordSet;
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
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The monthly documents of the patient type shown, as last computed.
    qint64 monthlyTotal() const { return FMonthlyTotal; }
    const XmlDocument &catalogue() const { return FCatalogue; }
    // The index of the patient type shown; -1 before the first one.
    int patientTypeIndex() const { return FPatientTypeIndex; }
    QString patientTypeName() const { return FPatientTypeName; }
    ImageList *imageList() const { return ImageList1; }

protected:
    // Where the catalogue is read from: "Documents.xml" in the executable's folder.
    virtual QString catalogueFileName() const;

    void showEvent(QShowEvent *event) override;
    // Return on page 1, outside a cell being edited, presses Next (or Finish).
    void keyPressEvent(QKeyEvent *event) override;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void LoadPatientTypes();

    void ShowPatientType(int index);
    void FillPatientTypePage(const XmlNode &element);
    void WritePageToCatalogue();
    void tvPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;

    void btnNextClick(QObject *sender);

    void CalculateMonthlyDocuments();
    void edtNewPatientsPropertiesChange();
    void tvRecurringDocumentsDataControllerDataChanged();
    void chkDayClick();

    void BuildSummaryReport();
    void FillReportDocuments(GridRecordSet &records, const XmlNode &section);
    void tvRptPatientTypesCustomDrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;
    void tvRptPatientTypesGetCellHeight(const QModelIndex &index, int &height) const;
    void btnExpandClick();
    void btnReportGridBackClick();
    void mxTPButton1Click();

    std::unique_ptr<Ui::TForm1> ui;
    ComponentPrinter *dxComponentPrinter1 = nullptr;
    GridReportLink *Link1 = nullptr;

private:
    void createComponents();
    void setUpGrids();
    void setUpReport();
    void connectHandlers();
    void setUpKeyboard();
    void setUpAccessibility();
    // Gives the new-patient count the focus with its text selected, or the existing-patient
    // count when the new-patient part is hidden.
    void focusCount();
    // Keeps the window inside the screen's available area; its pages scroll when smaller.
    void placeOnScreen();
    // The element of patient type i, reached from the top of the catalogue.
    XmlNode patientTypeElement(int index) const;

    qint64 FMonthlyTotal = 0;
    XmlDocument FCatalogue;
    int FPatientTypeIndex = -1;
    QString FPatientTypeName;

    GridModel *m_reportModel = nullptr;
    int m_reportRows = 0; // rows of every level of the report, the total row not counted

    bool m_constructing = true;
    bool m_shown = false;

    ImageList *ImageList1 = nullptr;
    GridStyle *cxStyle1 = nullptr;
    GridStyle *cxStyle2 = nullptr;
    GridStyle *cxStyle3 = nullptr;
    GridStyle *cxStyle5 = nullptr;
    GridStyle *cxStyle6 = nullptr;
};
