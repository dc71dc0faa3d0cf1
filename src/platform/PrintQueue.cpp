// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintQueue.h"

#include <QCoreApplication>
#include <QStringList>

#include <cups/cups.h>

#include <memory>

namespace {

// Asks the local CUPS server over IPP for the state of one print queue, and puts its failures into
// words. The query builds a request, sends it and reads the reply into a kind and a reason; when
// the request fails, the reason comes from CUPS's last error. That error belongs to the calling
// thread and is replaced by later CUPS calls, so lastJobError() must run on the thread that sent
// the job, before another request.
struct IppDeleter
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// The server's words, as a clause: without the full stop.
QString clause(QString text)
{
    // Trimmed first, so that a full stop before a line break is found: "Paused.\n" gives "Paused".
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString serverError()
{
    return clause(QString::fromUtf8(cupsLastErrorString()));
}

} // namespace

PrintQueueState printQueueState(const QString &printer)
{
    PrintQueueState state;
    char uri[HTTP_MAX_URI];
    // The coding escapes the queue's name: "Front Desk" ends as /printers/Front%20Desk.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.toUtf8().constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest() frees the request, whatever the outcome; only the response is owned here.
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        state.kind = PrintQueueState::Unreachable;
        //: %1 is what the connection met, in the system's words
        state.reason = response ? serverError()
                                : QCoreApplication::translate("ReportPrinter", "its print server does not answer (%1)").arg(serverError());
        return state;
    }
    QString message;
    if (ipp_attribute_t *a = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    // The server's message wins; without one, the keywords "media-empty" and "paused" give
    // "media-empty, paused".
    if (message.isEmpty()) {
        // The server's own keywords ("paused"), without the one that says all is well.
        QStringList reasons;
        if (ipp_attribute_t *a = ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < ippGetCount(a); ++i) {
                const QString reason = QString::fromUtf8(ippGetString(a, i, nullptr));
                if (reason != QLatin1String("none"))
                    reasons << reason;
            }
        }
        message = reasons.join(QStringLiteral(", "));
    }
    ipp_attribute_t *accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t *printerState = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    // Rejecting is tested first, so a queue that is also stopped counts as Rejecting. An attribute
    // absent from the reply decides nothing.
    if (accepting && !ippGetBoolean(accepting, 0))
        state.kind = PrintQueueState::Rejecting;
    else if (printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED)
        state.kind = PrintQueueState::Stopped;
    if (state.kind != PrintQueueState::Ready)
        state.reason = clause(message);
    return state;
}

QString lastJobError()
{
    return cupsLastError() > IPP_STATUS_OK_CONFLICTING ? serverError() : QString();
}
