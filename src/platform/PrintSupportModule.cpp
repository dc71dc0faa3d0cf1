// The print module: the system's printers through Qt's print support, which the program loads
// only when a report is previewed. It uses nothing of the program but the interface.
#include "SystemPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

namespace {

class QtSystemPrinter final : public SystemPrinter
{
public:
    QtSystemPrinter(const QPageLayout &layout, const QString &docName)
        : m_printer(QPrinter::HighResolution)
    {
        m_printer.setPageLayout(layout);
        m_printer.setDocName(docName);
    }

    QPageLayout pageLayout() const override { return m_printer.pageLayout(); }
    int resolution() const override { return m_printer.resolution(); }
    QString docName() const override { return m_printer.docName(); }

    QPagedPaintDevice *choose(QWidget *parent) override
    {
        QPrintDialog dialog(&m_printer, parent);
        return dialog.exec() == QDialog::Accepted ? &m_printer : nullptr;
    }

    bool setUpPage(QWidget *parent) override
    {
        QPageSetupDialog dialog(&m_printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    QString outputFileName() const override { return m_printer.outputFileName(); }
    bool abort() override { return m_printer.abort(); }

private:
    QPrinter m_printer;
};

} // namespace

extern "C" Q_DECL_EXPORT SystemPrinter *qvcalc_new_system_printer(const QPageLayout *layout, const QString *docName)
{
    static_assert(std::is_same_v<decltype(&qvcalc_new_system_printer), NewSystemPrinter>);
    return new QtSystemPrinter(*layout, *docName);
}
