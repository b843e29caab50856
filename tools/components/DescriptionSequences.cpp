/*
 * Reads semicolon-separated USourceData lines into one description sequence per code point, and
 * turns a stored sequence into the characters it names with their counts. addUSourceText() must
 * run before parts() can find anything.
 */
#include "DescriptionSequences.h"

#include "CharBlocks.h"

namespace {

// Code points below 0x2E80, where no radical or ideograph lies, are dropped too, which takes out
// ASCII and circled numbers.
bool isPart(char32_t cp) {
    // The description characters and the full-width question mark that stands for a part no
    // encoded character has.
    if ((cp >= 0x2FF0 && cp <= 0x2FFF) || cp == 0x31EF || cp == 0xFF1F || cp < 0x2E80)
        return false;
    return true;
}

} // namespace

void DescriptionSequences::addUSourceText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char(';'));
        // The third field holds the code point and the sixth the sequence; a line whose code point
        // does not parse (0) or whose sequence is empty is skipped.
        if (fields.size() < 6)
            continue;
        const char32_t cp = CharBlocks::parseCodePoint(fields[2].trimmed());
        const QString ids = fields[5].trimmed().toString();
        // A character submitted twice keeps its first description.
        if (cp != 0 && !ids.isEmpty() && !m_sequences.contains(cp))
            m_sequences.insert(cp, ids);
    }
}

QList<QPair<QString, int>> DescriptionSequences::parts(char32_t codePoint) const {
    QList<QPair<QString, int>> out;
    // A code point without a sequence reads as an empty string and gives an empty list. A repeat
    // raises the count of the first entry: ⿰木木 gives (木, 2).
    for (uint cp : m_sequences.value(codePoint).toUcs4()) {
        if (!isPart(cp) || cp == codePoint)
            continue;
        const QString c = CharBlocks::characterText(cp);
        auto it = std::find_if(out.begin(), out.end(), [&c](const auto& p) { return p.first == c; });
        if (it == out.end())
            out.append({c, 1});
        else
            ++it->second;
    }
    return out;
}
