// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportExport.h"

#include "Catalogue.h"
#include "CsvWriter.h"
#include "Errors.h"
#include "StrUtil.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

// A count as the catalogue holds it: a whole number as a number, anything else as text.
QVariant countCell(const QVariant &value)
{
    if (value.isNull())
        return value;
    if (const std::optional<qint64> n = StrToWholeNumber(value.toString()))
        return *n;
    return value.toString();
}

QVariant nameCell(const QVariant &name)
{
    return name.isNull() ? QVariant(QString()) : QVariant(name.toString());
}

QString reportCell()
{
    //: The first column of the report's rows in an exported table.
    return QCoreApplication::translate("ReportExport", "Report");
}

// Walks the report and writes nothing: its grand total, before the rows are written.
class Total : public SummaryReader
{
public:
    void patientType(const QVariant &, qint64) override {}
    void section(DocumentSection) override {}
    void document(const QVariant &, const QVariant &) override {}
};

// Writes the report's rows as the catalogue hands them out.
class Rows : public SummaryReader
{
public:
    explicit Rows(CsvWriter &csv)
        : m_csv(csv), m_report(reportCell())
    {
    }

    void patientType(const QVariant &name, qint64 monthlyDocuments) override
    {
        m_type = nameCell(name);
        m_csv.writeRow({m_report, m_type, QVariant(), QVariant(), QVariant(), monthlyDocuments});
    }
    void section(DocumentSection section) override
    {
        m_section = section == DocumentSection::OneTime ? QCoreApplication::translate("ReportExport", "New patients") : QCoreApplication::translate("ReportExport", "Existing patients");
    }
    void document(const QVariant &name, const QVariant &pages) override
    {
        m_csv.writeRow({m_report, m_type, m_section, nameCell(name), countCell(pages), QVariant()});
    }

private:
    CsvWriter &m_csv;
    const QString m_report;
    QVariant m_type;
    QString m_section;
};

} // namespace

namespace ReportExport {

void write(QIODevice *device, const Catalogue &catalogue)
{
    Total walk;
    const QString total = catalogue.readSummary(walk);
    CsvWriter csv(device);
    csv.writeRow({QCoreApplication::translate("ReportExport", "Table"), QCoreApplication::translate("ReportExport", "Patient type"), QCoreApplication::translate("ReportExport", "Section"), QCoreApplication::translate("ReportExport", "Document"), QCoreApplication::translate("ReportExport", "Per patient"), QCoreApplication::translate("ReportExport", "Per month")});
    // The grand total, which may lie beyond 64 bits, in its digits.
    const std::optional<qint64> sum = StrToWholeNumber(total);
    csv.writeRow({reportCell(), QCoreApplication::translate("ReportExport", "Total", "the row of the grand total"), QVariant(), QVariant(), QVariant(),
                  sum ? QVariant(*sum) : QVariant(total)});
    Rows rows(csv);
    catalogue.readSummary(rows);
}

void writeFile(const QString &fileName, const Catalogue &catalogue)
{
    QSaveFile file(fileName);
    const auto cannotWrite = [&] {
        return AppException(ErrorKind::FileAccess,
                            QCoreApplication::translate("ReportExport", "Cannot write the file \"%1\": %2").arg(fileName, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    write(&file, catalogue);
    if (!file.commit())
        throw cannotWrite();
}

} // namespace ReportExport
