#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QWidget;

// The system's printers, through Qt's print support. That lies in a module of ours, which the
// program carries inside itself and loads from memory the first time a report is previewed,
// so that starting the program loads none of it. The module is built with the program: the
// interface has no version.
class SystemPrinter
{
public:
    virtual ~SystemPrinter() = default;

    virtual QPageLayout pageLayout() const = 0;
    // Dots per inch of the pages printed.
    virtual int resolution() const = 0;
    // The name of the print job, also offered when printing to a file.
    virtual QString docName() const = 0;
    // Shows the print dialog; the device to print on once the user accepted it, else null.
    virtual QPagedPaintDevice *choose(QWidget *parent) = 0;
    // Shows the page set-up dialog; true once the user accepted it.
    virtual bool setUpPage(QWidget *parent) = 0;
    // The file the print dialog chose to print to; empty when printing on a printer.
    virtual QString outputFileName() const = 0;
    // Cancels the print job under way, while its pages are being painted, so that nothing is
    // printed; false when the printer cannot take the job back.
    virtual bool abort() = 0;

    // A printer for the job, with the page layout and the job's name. Loads the print module
    // the first time; throws an AppException (ErrorKind::Printing) when it cannot be loaded.
    static std::unique_ptr<SystemPrinter> create(const QPageLayout &layout, const QString &docName);

    // Loads the module from this file instead of the one built into the program (for the
    // tests of a module that cannot be loaded); an empty name goes back to the built-in one.
    static void setModuleFile(const QString &file);
};

// The module's entry point, an extern "C" function of this name, makes a printer.
using NewSystemPrinter = SystemPrinter *(*)(const QPageLayout *layout, const QString *docName);
#define QVCALC_NEW_SYSTEM_PRINTER "qvcalc_new_system_printer"
