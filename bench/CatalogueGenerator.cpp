// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueGenerator.h"

#include <cstdint>
#include <string_view>

namespace {

// splitmix64: a small generator whose output is fixed by its seed alone, unlike the
// standard library's distributions.
class Random
{
public:
    explicit Random(quint64 seed)
        : m_state(seed)
    {
    }
    // Each call moves the state on by one step, so the output depends on how many numbers were
    // drawn before it. Adding, dropping or reordering a draw anywhere in the generator changes the
    // bytes that follow for the same seed.
    quint64 next()
    {
        // Unsigned arithmetic wraps modulo 2^64 by definition, here and in the multiplications
        // below, so the result is the same on every platform.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [0, n).
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

// The bytes are copied into the XML as they stand, so a word added here must hold no character
// that needs escaping in an attribute. A change in the number of words also changes which ones a
// given seed picks.
constexpr std::string_view Words[] = {
    "Intake", "questionnaire", "consent", "treatment", "discharge", "summary", "referral",
    "letter", "medication", "plan", "review", "follow-up", "assessment", "record", "log",
    "checklist", "care", "nursing", "therapy", "report", "history", "insurance", "claim",
    "Überweisungsschein", "Einverständniserklärung", "Aufklärungsbogen", "Röntgenbefund",
    "für", "fachärztliche", "Mitbehandlung", "Pflegeüberleitung",
    "Fiche", "de", "liaison", "infirmière", "Compte-rendu", "opératoire", "ordonnance", "sécurité",
    "Ιατρικό", "ιστορικό", "συγκατάθεση", "Согласие", "пациента", "выписка", "эпикриз",
    "同意書", "診療情報提供書", "退院時要約",
};
constexpr int WordCount = int(sizeof(Words) / sizeof(Words[0]));

// Text that needs escaping in an attribute, written already escaped.
constexpr std::string_view Escaped[] = {"&amp;", "&lt;2&gt;", "&quot;A&quot;", "O&apos;Neil"};
constexpr int EscapedCount = int(sizeof(Escaped) / sizeof(Escaped[0]));

// The serial at the end keeps names within one list distinct even when the same words are drawn
// twice.
void appendName(QByteArray &out, Random &random, int serial)
{
    // About one name in 16 is long: 12 to 20 words, well past 100 characters.
    const int words = random.below(16) == 0 ? 12 + random.below(9) : 2 + random.below(3);
    for (int w = 0; w < words; ++w) {
        if (w)
            out += ' ';
        const std::string_view word = Words[random.below(WordCount)];
        // The size counts bytes, not characters: "für" is 3 characters but 4 bytes in UTF-8.
        out.append(word.data(), qsizetype(word.size()));
    }
    if (random.below(32) == 0) {
        const std::string_view e = Escaped[random.below(EscapedCount)];
        out += ' ';
        // Appended verbatim: escaping it again would turn "&amp;" into "&amp;amp;".
        out.append(e.data(), qsizetype(e.size()));
    }
    out += " #";
    out += QByteArray::number(serial);
}

void appendDocuments(QByteArray &out, Random &random, int count)
{
    for (int d = 0; d < count; ++d) {
        out += "      <Document Name=\"";
        appendName(out, random, d + 1);
        out += '"';
        // Most documents carry a page count; a few leave it to the user.
        if (random.below(20) != 0) {
            out += " Pages=\"";
            // Gives 0 to 11, so a page count of 0 occurs as well as a missing one.
            out += QByteArray::number(random.below(12));
            out += '"';
        }
        out += "/>\n";
    }
}

} // namespace

QByteArray generateCatalogue(const CatalogueShape &shape)
{
    static constexpr const char *Periods[] = {"Day", "Week", "Month"};
    // Passed on by reference, so that all names and numbers come from one sequence; a copy would
    // repeat draws.
    Random random(shape.seed);
    QByteArray out;
    // About 75 bytes per document line.
    const qint64 documents = qint64(shape.patientTypes) * shape.documentsPerSection;
    // Only a first allocation: the default shape reserves 120 * 100 + 12 * 300 + 100 = 15,700
    // bytes. Recurring sections are not counted, and the array grows if they need more.
    out.reserve(qsizetype(documents * 100 + shape.patientTypes * 300 + 100));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PatientTypes>\n";
    for (int t = 0; t < shape.patientTypes; ++t) {
        out += "  <PatientType Name=\"";
        appendName(out, random, t + 1);
        // The monthly total the wizard stores on a type, which the summary report reads.
        out += "\" DocumentCount=\"";
        out += QByteArray::number(random.below(100000));
        out += "\">\n    <OneTimeDocuments";
        if (random.below(10) == 0)
            out += " Display=\"False\"";
        out += " PatientCount=\"";
        out += QByteArray::number(random.below(50));
        out += "\" Period=\"";
        out += Periods[random.below(3)];
        out += "\">\n";
        appendDocuments(out, random, shape.documentsPerSection);
        out += "    </OneTimeDocuments>\n";
        // The first test also keeps the remainder from dividing by zero. With 12 types and a step
        // of 3, t = 0, 3, 6 and 9 get the section, whose document serials start again at 1.
        if (shape.recurringEvery > 0 && t % shape.recurringEvery == 0) {
            out += "    <RecurringDocuments PatientCount=\"";
            out += QByteArray::number(random.below(200));
            out += "\">\n";
            appendDocuments(out, random, shape.documentsPerSection);
            out += "    </RecurringDocuments>\n";
        }
        out += "  </PatientType>\n";
    }
    out += "</PatientTypes>\n";
    return out;
}
