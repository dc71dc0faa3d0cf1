// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PrintQueue.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cups/cups.h>

#include <iterator>
#include <memory>

namespace {

// The print server's client library, as Qt's own CUPS support uses it: loaded when a printer
// is first asked about (by then Qt's CUPS plugin has loaded it already), so that starting the
// program loads none of it and its network libraries.
struct Cups
{
    // Each type comes from the CUPS header by decltype, which keeps the signatures in step without
    // linking to the library.
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::httpAssembleURIf) assembleUri = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::ippAddStrings) addStrings = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::ippGetCount) getCount = nullptr;
    decltype(&::ippGetBoolean) getBoolean = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;

    // deleteIpp is resolved last, and only once the others are found, so this one pointer answers
    // for the whole set.
    bool usable() const { return deleteIpp != nullptr; }
};

const Cups &cups()
{
    // Initialised once, on the first call, even with several threads calling; a failed load is
    // remembered as well and not tried again.
    static const Cups library = [] {
        Cups c;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load())
            return c;
        const auto resolve = [&lib](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lib.resolve(name));
            return function != nullptr;
        };
        // The chain stops at the first function that is not found, which leaves deleteIpp null.
        if (resolve(c.doRequest, "cupsDoRequest") && resolve(c.lastError, "cupsLastError")
            && resolve(c.lastErrorString, "cupsLastErrorString") && resolve(c.assembleUri, "httpAssembleURIf")
            && resolve(c.port, "ippPort") && resolve(c.newRequest, "ippNewRequest")
            && resolve(c.addString, "ippAddString") && resolve(c.addStrings, "ippAddStrings")
            && resolve(c.findAttribute, "ippFindAttribute") && resolve(c.getString, "ippGetString")
            && resolve(c.getCount, "ippGetCount") && resolve(c.getBoolean, "ippGetBoolean")
            && resolve(c.getInteger, "ippGetInteger") && resolve(c.createJob, "cupsCreateJob")
            && resolve(c.startDocument, "cupsStartDocument") && resolve(c.writeRequestData, "cupsWriteRequestData")
            && resolve(c.finishDocument, "cupsFinishDocument") && resolve(c.cancelJob, "cupsCancelJob2")) {
            resolve(c.deleteIpp, "ippDelete");
        }
        // Drops a partly filled set, so that callers get all the pointers or none.
        if (!c.usable())
            c = Cups();
        // The pointers stay valid after lib is destroyed, as QLibrary's destructor does not
        // unload.
        return c; // the library stays loaded
    }();
    return library;
}

// The server's words, as a clause: without the full stop.
QString clause(QString text)
{
    // Trimmed first, since a trailing space would hide the full stop; "Paused... " becomes
    // "Paused".
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// CUPS keeps only the last request's error, so this must be read before another request is sent.
QString serverError(const Cups &c)
{
    return clause(QString::fromUtf8(c.lastErrorString()));
}

// Why the server took no job, in its words where it gave any.
QString refusal(const Cups &c)
{
    const QString answer = serverError(c);
    return answer.isEmpty() ? QCoreApplication::translate("ReportPrinter", "no job was made") : answer;
}

} // namespace

// Asks the local server for the queue's attributes and reduces them to one kind and a reason. It
// waits for the server's answer.
PrintQueueState printQueueState(const QString &printer)
{
    PrintQueueState state;
    const Cups &c = cups();
    if (!c.usable() || printer.isEmpty())
        return state; // nothing known: the job itself will tell
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL escapes what a URI cannot hold, such as a space in the printer's name.
    c.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", c.port(), "/printers/%s",
                  printer.toUtf8().constData());
    ipp_t *request = c.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                         "printer-is-accepting-jobs"};
    c.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr, wanted);
    const auto free = [&c](ipp_t *ipp) { c.deleteIpp(ipp); };
    // cupsDoRequest frees the request itself, so only the response needs an owner here.
    const std::unique_ptr<ipp_t, decltype(free)> response(c.doRequest(CUPS_HTTP_DEFAULT, request, "/"), free);
    // Statuses up to IPP_STATUS_OK_CONFLICTING are successes; a response can arrive and still
    // carry an error above it.
    if (!response || c.lastError() > IPP_STATUS_OK_CONFLICTING) {
        state.kind = PrintQueueState::Unreachable;
        //: %1 is what the connection met, in the system's words
        state.reason = response ? serverError(c)
                                : QCoreApplication::translate("ReportPrinter", "its print server does not answer (%1)").arg(serverError(c));
        return state;
    }
    QString message;
    if (ipp_attribute_t *a = c.findAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        message = QString::fromUtf8(c.getString(a, 0, nullptr)).trimmed();
    if (message.isEmpty()) {
        // The server's own keywords ("paused"), without the one that says all is well.
        QStringList reasons;
        // Used only when there is no message; "paused" and "media-empty" give "paused,
        // media-empty".
        if (ipp_attribute_t *a = c.findAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < c.getCount(a); ++i) {
                const QString reason = QString::fromUtf8(c.getString(a, i, nullptr));
                if (reason != QLatin1String("none"))
                    reasons << reason;
            }
        }
        message = reasons.join(QStringLiteral(", "));
    }
    ipp_attribute_t *accepting = c.findAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t *printerState = c.findAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    // Rejecting is tested first, so a queue that is both stopped and rejecting counts as
    // rejecting. A missing attribute counts as neither.
    if (accepting && !c.getBoolean(accepting, 0))
        state.kind = PrintQueueState::Rejecting;
    else if (printerState && c.getInteger(printerState, 0) == IPP_PSTATE_STOPPED)
        state.kind = PrintQueueState::Stopped;
    if (state.kind != PrintQueueState::Ready)
        state.reason = clause(message);
    return state;
}

bool canSubmitPrintFiles()
{
    return cups().usable();
}

// Creates a job, streams the file into it as its one document and finishes it. The result is empty
// on success and also when stop ends the job; jobId tells these apart, being positive after
// success and 0 after a stop.
QString submitPrintFile(const QString &printer, const QString &fileName, const QString &title,
                        const QList<std::pair<QByteArray, QByteArray>> &options, const std::function<bool()> &stop,
                        int *jobId)
{
    if (jobId)
        *jobId = 0;
    const Cups &c = cups();
    if (!c.usable())
        return QCoreApplication::translate("ReportPrinter", "the print server's client library cannot be loaded");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QList<cups_option_t> list;
    list.reserve(options.size());
    // The entries borrow the bytes held by options, which outlives the list; the casts are there
    // because cups_option_t has non-const pointers.
    for (const auto &[name, value] : options)
        list.append(cups_option_t{const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    // Kept in a variable because the calls below, cancel's among them, need the pointer again.
    const QByteArray queue = printer.toUtf8();
    const int job = c.createJob(CUPS_HTTP_DEFAULT, queue.constData(), title.toUtf8().constData(), int(list.size()), list.data());
    if (job <= 0) {
        return refusal(c);
    }
    if (jobId)
        *jobId = job;
    // The job prints only once its document is finished: stopped or failed before, it is
    // cancelled, and nothing of it is printed.
    const auto cancel = [&] {
        c.cancelJob(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        if (jobId)
            *jobId = 0;
    };
    const QByteArray document = QFileInfo(fileName).fileName().toUtf8();
    // The final 1 marks this as the job's last document; HTTP_STATUS_CONTINUE means that the
    // server is ready for the data.
    if (c.startDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, document.constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        // The reason is read before cancel(), whose own request would replace it.
        const QString answer = refusal(c);
        cancel();
        return answer;
    }
    // Left uninitialised, as only the bytes read are sent: a file of 600 KiB goes out as 256, 256
    // and 88 KiB.
    QByteArray piece(256 * 1024, Qt::Uninitialized);
    for (;;) {
        // Asked before each piece, so a stop takes effect after at most one more piece. The open
        // request is finished before the cancel is sent over the same connection.
        if (stop && stop()) {
            c.finishDocument(CUPS_HTTP_DEFAULT, queue.constData());
            cancel();
            return QString();
        }
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0) {
            const QString answer = file.errorString();
            c.finishDocument(CUPS_HTTP_DEFAULT, queue.constData());
            cancel();
            return answer;
        }
        if (read == 0)
            break;
        if (c.writeRequestData(CUPS_HTTP_DEFAULT, piece.constData(), size_t(read)) != HTTP_STATUS_CONTINUE)
            break; // the server's answer tells why, below
    }
    // Reached at the end of the file and after a failed write alike, so the server's final status
    // decides in both cases.
    if (c.finishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_CONFLICTING)
        return QString();
    const QString answer = refusal(c);
    cancel();
    return answer;
}

bool cancelPrintJob(const QString &printer, int jobId)
{
    const Cups &c = cups();
    // The test for a positive id matters: CUPS takes 0 for the queue's current job and -1 for all
    // its jobs, and 0 is what submitPrintFile leaves when no job remains.
    return c.usable() && jobId > 0
           && c.cancelJob(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), jobId, 0) <= IPP_STATUS_OK_CONFLICTING;
}
