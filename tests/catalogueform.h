#pragma once

#include "Main.h"

#include <QString>

// The main window reading its catalogue from a file of the caller's choosing, with the
// window's operations open: the tests, the benchmarks and the fuzzers drive it this way.
class CatalogueForm : public TForm1
{
public:
    explicit CatalogueForm(QString catalogue = QString())
        : m_catalogue(std::move(catalogue))
    {
    }
    void setCatalogue(QString catalogue) { m_catalogue = std::move(catalogue); }

    // The named child; ends the run when there is none.
    template<typename T>
    T *child(const char *name) const
    {
        T *w = findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child named %s", name);
        return w;
    }

    GridReportLink *reportLink() const { return Link1; }

    using TForm1::BuildSummaryReport;
    using TForm1::CalculateMonthlyDocuments;
    using TForm1::LoadPatientTypes;
    using TForm1::ShowPatientType;
    using TForm1::tvRptPatientTypesGetCellHeight;
    using TForm1::WritePageToCatalogue;

protected:
    QString catalogueFileName() const override { return m_catalogue; }

private:
    QString m_catalogue;
};
