// The main window on an arbitrary catalogue file, headless: load it, show every patient
// type, write each page back into the in-memory catalogue and build the summary report.
// A load error is a normal outcome; what must hold for every input is that nothing crashes or leaks, that every
// failure reaches the user as an error box with a text (never as some other exception),
// and that the file is never written.

#include "Errors.h"
#include "GridView.h"
#include "catalogueform.h"
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>

namespace {

class FuzzForm : public CatalogueForm
{
public:
    using CatalogueForm::CatalogueForm;

    int patientTypeCount() const { return child<GridTableView>("tvPatientTypes")->recordCount(); }
    // Top-level rows of the report: the total, then one per patient type.
    int reportRowCount() const { return child<GridTreeView>("cxGrid4")->gridModel()->rowCount(); }
};

QTemporaryDir *folder = nullptr;
QString cataloguePath;

// Runs one step as the window's event handlers do; only our own error may leave it.
// True when the step failed.
template<typename Fn>
bool step(Fn &&fn)
{
    try {
        fn();
        return false;
    } catch (const AppException &e) {
        FUZZ_CHECK(!e.message().trimmed().isEmpty(), "an error without a text");
        return true;
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, "escaped: %s", e.what());
    } catch (...) {
        FUZZ_CHECK(false, "escaped: an unknown exception");
    }
    return true;
}

QByteArray fileBytes()
{
    QFile f(cataloguePath);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startHeadlessApplication(argc, argv);
    folder = new QTemporaryDir;
    FUZZ_CHECK(folder->isValid());
    cataloguePath = folder->filePath(QStringLiteral("Documents.xml"));
    // No box ever opens: every message and error box is answered at once.
    setMessageObserver([](MessageKind, const QString &text) {
        FUZZ_CHECK(!text.trimmed().isEmpty(), "a box without a text");
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile f(cataloguePath);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    }

    {
        FuzzForm form(cataloguePath);
        const bool loadFailed = step([&] { form.LoadPatientTypes(); });
        const int types = form.patientTypeCount();
        // A catalogue that fails to load leaves the list empty; one that loads serves every
        // page without further errors.
        FUZZ_CHECK(!loadFailed || types == 0, "%d patient types listed after a load error", types);
        for (int i = 0; i < types; ++i) {
            FUZZ_CHECK(!step([&] { form.ShowPatientType(i); }), "showing patient type %d failed", i);
            FUZZ_CHECK(form.patientTypeIndex() == i);
            FUZZ_CHECK(!step([&] { form.WritePageToCatalogue(); }), "writing back patient type %d failed", i);
        }
        // Once every type has been written back, as Finish requires, the report has a row
        // for each; without a catalogue it fails with an error box, as any step does.
        const bool reportFailed = step([&] { form.BuildSummaryReport(); });
        if (!loadFailed && types > 0) {
            FUZZ_CHECK(!reportFailed, "the report failed after every type was written back");
            FUZZ_CHECK(form.reportRowCount() == types + 1, "%d report rows for %d types", form.reportRowCount(), types);
        }
    }
    QCoreApplication::processEvents();

    FUZZ_CHECK(fileBytes() == bytes, "the catalogue file changed");
    FUZZ_CHECK(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   == QStringList{QStringLiteral("Documents.xml")},
               "a file was written beside the catalogue");
    return 0;
}
