// The print module: the system's printers through Qt's print support, which the program loads
// only when a report is previewed. It uses nothing of the program but the interface.
#include "SystemPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <type_traits>

namespace {

class QtSystemPrinter final : public SystemPrinter
{
public:
    QtSystemPrinter(const QPageLayout &layout, const QString &docName)
        : m_printer(QPrinter::HighResolution)
    {
        m_printer.setDocName(docName);
        if (queueName().isEmpty()) {
            m_printer.setPageLayout(layout);
            return;
        }
        // The printer starts on its own default paper; the margins are the report's, or its
        // own where it cannot print as near the edge.
        QPageLayout own = m_printer.pageLayout();
        own.setOrientation(layout.orientation());
        own.setUnits(layout.units());
        const QMarginsF least = own.minimumMargins();
        const QMarginsF wanted = layout.margins();
        own.setMargins(QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                                 std::max(wanted.right(), least.right()), std::max(wanted.bottom(), least.bottom())));
        m_printer.setPageLayout(own);
    }

    QPageLayout pageLayout() const override { return m_printer.pageLayout(); }
    QString queueName() const override
    {
        return m_printer.outputFormat() == QPrinter::NativeFormat ? m_printer.printerName() : QString();
    }
    PrintQueueState queueState() const override { return printQueueState(queueName()); }
    QString lastJobError() const override { return ::lastJobError(); }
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

private:
    QPrinter m_printer;
};

} // namespace

extern "C" Q_DECL_EXPORT SystemPrinter *qvcalc_new_system_printer(const QPageLayout *layout, const QString *docName)
{
    static_assert(std::is_same_v<decltype(&qvcalc_new_system_printer), NewSystemPrinter>);
    return new QtSystemPrinter(*layout, *docName);
}
