// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReportExport.h"

#include "core/Catalogue.h"
#include "core/CsvWriter.h"
#include "core/OrderList.h"
#include "core/Errors.h"
#include "core/FileErrors.h"
#include "core/StrUtil.h"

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

QString sectionCell(DocumentSection section)
{
    return section == DocumentSection::OneTime ? QCoreApplication::translate("ReportExport", "New patients")
                                               : QCoreApplication::translate("ReportExport", "Existing patients");
}

// A sum as a number where it fits in 64 bits, else in its digits.
QVariant sumCell(const QString &sum)
{
    const std::optional<qint64> n = StrToWholeNumber(sum);
    return n ? QVariant(*n) : QVariant(sum);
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
    void section(DocumentSection, int) override {}
    void document(QVariant, QVariant) override {}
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
        m_csv.writeRow({m_report, m_type, QVariant(), QVariant(), QVariant(), monthlyDocuments, QVariant()});
    }
    void section(DocumentSection section, int) override
    {
        m_section = section;
    }
    void document(QVariant name, QVariant pages) override
    {
        m_csv.writeRow({m_report, m_type, sectionCell(m_section), nameCell(name), countCell(pages), QVariant(), QVariant()});
    }

private:
    CsvWriter &m_csv;
    const QString m_report;
    QVariant m_type;
    DocumentSection m_section = DocumentSection::OneTime;
};

} // namespace

namespace ReportExport {

void write(QIODevice *device, const Catalogue &catalogue)
{
    Total walk;
    const QString total = catalogue.readSummary(walk);
    const OrderList order = OrderList::build(catalogue);
    CsvWriter csv(device);
    csv.writeRow({QCoreApplication::translate("ReportExport", "Table"), QCoreApplication::translate("ReportExport", "Patient type"), QCoreApplication::translate("ReportExport", "Section"), QCoreApplication::translate("ReportExport", "Document"), QCoreApplication::translate("ReportExport", "Per patient"), QCoreApplication::translate("ReportExport", "Per month"),
                  QCoreApplication::translate("ReportExport", "Comes from")});
    const QString totalText = QCoreApplication::translate("ReportExport", "Total", "the row of the grand total");
    csv.writeRow({reportCell(), totalText, QVariant(), QVariant(), QVariant(), sumCell(total), QVariant()});
    Rows rows(csv);
    catalogue.readSummary(rows);

    // The order list: each document with its quantity, then each patient type's part of it.
    //: The first column of the order list's rows in an exported table.
    const QString orderCell = QCoreApplication::translate("ReportExport", "Order list");
    const auto typeName = [&order](int type) { return nameCell(order.patientTypeNames()[size_t(type)]); };
    csv.writeRow({orderCell, totalText, QVariant(), QVariant(), QVariant(), sumCell(order.total().toString()), QVariant()});
    for (const OrderList::Line &line : order.lines()) {
        csv.writeRow({orderCell, QVariant(), QVariant(), nameCell(order.name(line)), QVariant(), sumCell(line.quantity.toString()), QVariant()});
        for (qsizetype p = line.firstPart; p < line.firstPart + line.partCount; ++p) {
            const OrderList::Part &part = order.parts()[size_t(p)];
            QString source = order.source(part);
            if (part.struckOut())
                source += QStringLiteral(" (") + OrderList::struckOutNote() + u')';
            csv.writeRow({orderCell, typeName(part.patientType), sectionCell(part.section), nameCell(order.name(line)),
                          part.struckOut() ? QVariant(order.pagesText(part).toString()) : QVariant(part.pages), part.quantity, source});
        }
    }
    for (const OrderList::UnsplitType &type : order.unsplitTypes()) {
        //: An exported patient type whose monthly total is not split into documents.
        csv.writeRow({orderCell, typeName(type.patientType), QVariant(), QVariant(), QVariant(), type.monthlyDocuments,
                      QCoreApplication::translate("ReportExport", "Not split into documents")});
    }
}

void writeFile(const QString &fileName, const Catalogue &catalogue)
{
    QSaveFile file(fileName);
    const auto cannotWrite = [&] {
        return AppException(ErrorKind::FileAccess,
                            QCoreApplication::translate("ReportExport", "Cannot write the file \"%1\": %2").arg(fileName, systemReason(file)));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    write(&file, catalogue);
    if (!commitWhole(file))
        throw cannotWrite();
}

} // namespace ReportExport
