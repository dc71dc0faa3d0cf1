// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue on an arbitrary file: load it, read every patient type as its page does,
// write each page back into the in-memory catalogue and read the summary report.
// A load error is a normal outcome; what must hold for every input is that nothing crashes
// or leaks, that every failure is our own error with a text and a kind that fits the step
// (never some other exception), and that the file is never written.

#include "core/Catalogue.h"
#include "core/Errors.h"
#include "core/StrUtil.h"
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Counts the summary's patient types.
struct TypeCounter : SummaryReader
{
    int types = 0;
    void patientType(const QVariant &, qint64) override { ++types; }
    void section(DocumentSection, int) override {}
    void document(QVariant, QVariant) override {}
};

QTemporaryDir *folder = nullptr;
QString cataloguePath;

// Runs one step as the window's event handlers do; only our own error may leave it.
// The kind of its error, or nothing when the step succeeded.
template<typename Fn>
std::optional<ErrorKind> step(Fn &&fn)
{
    try {
        fn();
        return std::nullopt;
    } catch (const AppException &e) {
        FUZZ_CHECK(!e.message().trimmed().isEmpty(), "an error without a text");
        return e.kind();
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, "escaped: %s", e.what());
    } catch (...) {
        FUZZ_CHECK(false, "escaped: an unknown exception");
    }
    return ErrorKind::Other;
}

// The errors of a catalogue's steps that concern its text, not its content.
bool isLoadError(ErrorKind kind)
{
    return kind != ErrorKind::IndexOutOfRange && kind != ErrorKind::MissingAttribute && kind != ErrorKind::BadNumber;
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
        Catalogue catalogue;
        const std::optional<ErrorKind> loadError = step([&] { catalogue.loadFromFile(cataloguePath); });
        FUZZ_CHECK(!loadError || isLoadError(*loadError), "the load failed with error kind %d", int(*loadError));
        const int types = catalogue.patientTypeCount();
        // A catalogue that fails to load has no patient types; one that loads serves every
        // page without further errors.
        FUZZ_CHECK(!loadError || types == 0, "%d patient types after a load error", types);
        // A catalogue without patient types is refused at load.
        FUZZ_CHECK(loadError || types > 0, "a catalogue without patient types was loaded");
        for (int i = 0; i < types; ++i) {
            PatientTypePage page;
            FUZZ_CHECK(!step([&] { page = catalogue.readPatientType(i); }), "reading patient type %d failed", i);
            // The page's counts go back as the window's count cells hold them.
            const auto counts = [](const QList<CatalogueDocument> &documents, qint64 &sum) {
                QList<QVariant> pages;
                for (const CatalogueDocument &d : documents) {
                    const std::optional<qint64> n = d.pages.isNull() ? std::nullopt : StrToWholeNumber(d.pages.toString());
                    pages.append(n ? QVariant(*n) : QVariant());
                    sum += VarToIntTolerant(pages.back(), 0);
                }
                return pages;
            };
            PatientTypeEntries entries;
            qint64 oneTime = 0, recurring = 0;
            entries.newPatients = page.newPatients;
            entries.period = page.period;
            entries.oneTimePages = counts(page.oneTime, oneTime);
            entries.existingPatients = page.existingPatients;
            entries.recurringPages = counts(page.recurring, recurring);
            entries.monthlyTotal = monthlyDocuments(StrToIntTolerant(page.newPatients, 0), oneTime, page.period,
                                                    StrToIntTolerant(page.existingPatients, 0), recurring);
            FUZZ_CHECK(!step([&] { catalogue.writePatientType(i, entries); }), "writing back patient type %d failed", i);
        }
        // Once every type has been written back, as Finish requires, the summary has a row
        // for each; without a catalogue it fails with the load's error.
        TypeCounter counter;
        const std::optional<ErrorKind> summaryError = step([&] { catalogue.readSummary(counter); });
        if (!loadError) {
            FUZZ_CHECK(!summaryError, "the summary failed (kind %d) after every type was written back", int(*summaryError));
            FUZZ_CHECK(counter.types == types, "%d summary rows for %d types", counter.types, types);
        } else {
            FUZZ_CHECK(summaryError && isLoadError(*summaryError), "the summary of a failed load did not fail as the load did");
        }
    }
    QCoreApplication::processEvents();

    FUZZ_CHECK(fileBytes() == bytes, "the catalogue file changed");
    FUZZ_CHECK(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   == QStringList{QStringLiteral("Documents.xml")},
               "a file was written beside the catalogue");
    return 0;
}
