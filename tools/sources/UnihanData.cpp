/*
 * Collects the Unihan values the dictionary uses into a table keyed by code point, each entry an
 * array indexed by Field. addText() feeds every line of a file to addLine(), which keeps a line
 * only when its property is listed in kFieldNames and its code point parses. entry(), value() and
 * codePoints() then read the filled table.
 */
#include "UnihanData.h"

#include "CharBlocks.h"

namespace {
struct FieldName {
    const char* name;
    UnihanData::Field field;
};
const FieldName kFieldNames[] = {
    {"kTotalStrokes", UnihanData::TotalStrokes},
    {"kRSUnicode", UnihanData::RSUnicode},
    {"kCangjie", UnihanData::Cangjie},
    {"kFourCornerCode", UnihanData::FourCornerCode},
    {"kHanYu", UnihanData::HanYu},
    {"kKangXi", UnihanData::KangXi},
    {"kDefinition", UnihanData::Definition},
    {"kMandarin", UnihanData::Mandarin},
    {"kHanyuPinyin", UnihanData::HanyuPinyin},
    {"kXHC1983", UnihanData::XHC1983},
    {"kTGHZ2013", UnihanData::TGHZ2013},
    {"kTraditionalVariant", UnihanData::TraditionalVariant},
    {"kSimplifiedVariant", UnihanData::SimplifiedVariant},
    {"kSemanticVariant", UnihanData::SemanticVariant},
    {"kSpecializedSemanticVariant", UnihanData::SpecializedSemanticVariant},
    {"kZVariant", UnihanData::ZVariant},
    {"kTGH", UnihanData::TGH},
    {"kHanyuPinlu", UnihanData::HanyuPinlu},
};

// Linear search of kFieldNames; -1 for a property the dictionary does not use.
int fieldOf(QStringView name) {
    for (const FieldName& f : kFieldNames) {
        if (name == QLatin1String(f.name))
            return f.field;
    }
    return -1;
}
} // namespace

int UnihanData::addText(QStringView text) {
    int stored = 0;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (addLine(line))
            ++stored;
    }
    return stored;
}

bool UnihanData::addLine(QStringView line) {
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return false;
    const int tab1 = line.indexOf(QLatin1Char('\t'));
    const int tab2 = tab1 < 0 ? -1 : line.indexOf(QLatin1Char('\t'), tab1 + 1);
    // A line needs two tabs, separating code point, property and value.
    if (tab2 < 0)
        return false;
    const int field = fieldOf(line.mid(tab1 + 1, tab2 - tab1 - 1));
    if (field < 0)
        return false;
    const char32_t cp = CharBlocks::parseCodePoint(line.left(tab1));
    if (cp == 0)
        return false;
    // operator[] creates an entry of empty strings for a new code point. A second line for the
    // same code point and property replaces the first value.
    m_entries[cp][field] = line.mid(tab2 + 1).trimmed().toString();
    return true;
}

const UnihanData::Entry* UnihanData::entry(char32_t codePoint) const {
    const auto it = m_entries.constFind(codePoint);
    // The pointer refers into the hash, so it should be used before more lines are added.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

QString UnihanData::value(char32_t codePoint, Field field) const {
    const Entry* e = entry(codePoint);
    return e ? (*e)[field] : QString();
}

std::vector<char32_t> UnihanData::codePoints() const {
    std::vector<char32_t> out;
    out.reserve(m_entries.size());
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        out.push_back(it.key());
    return out;
}
