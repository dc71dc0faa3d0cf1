// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The shape of a generated catalogue.
struct CatalogueShape
{
    int patientTypes = 12;
    // Documents in each OneTimeDocuments and each RecurringDocuments section.
    int documentsPerSection = 10;
    // Every n-th patient type, from the first, also has a RecurringDocuments section; 0: none has.
    int recurringEvery = 3;
    quint64 seed = 1;
};

// A catalogue of that shape in UTF-8, the same bytes for the same shape on every machine.
// Names mix English, German, French, Greek, Russian and Japanese words, a few run past
// 100 characters, and some hold characters that must be escaped ("&", "<", quotes).
// Pages, patient counts, periods, hidden new-patient counts and the monthly totals stored
// on each type (DocumentCount) vary from row to row.
QByteArray generateCatalogue(const CatalogueShape &shape);
