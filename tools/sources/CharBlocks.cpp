/*
 * Places code points in the dictionary's id order and converts between code points and their text
 * forms. indexedRanges() is the one table the others consult: rangeIndex() scans it, and
 * isCompatibilityUnified() and idOrder() build on rangeIndex(), so reordering or inserting a range
 * changes every id. The text helpers read Unihan's "U+" notation, print upper-case hex, and move
 * between a code point and a QString of one character, with 0 standing for failure.
 */
#include "CharBlocks.h"

#include <algorithm>

namespace CharBlocks {

const std::vector<Range>& indexedRanges() {
    // Built once, on the first call. The vector's order is the id order, and the ranges do not
    // overlap, so a code point matches at most one of them.
    static const std::vector<Range> ranges = {
        {0x4E00, 0x9FA5},   // base block, the original repertoire
        {0x3400, 0x4DB5},   // Extension A, the original repertoire
        {0x20000, 0x2A6DF}, // Extension B
        {0x2A700, 0x2B73F}, // Extension C
        {0x2B740, 0x2B81F}, // Extension D
        {0x2B820, 0x2CEAF}, // Extension E
        {0x2CEB0, 0x2EBEF}, // Extension F
        {0x9FA6, 0x9FFF},   // later additions to the base block
        {0x4DB6, 0x4DBF},   // later additions to Extension A
        // The twelve unified ideographs of the compatibility block; the rest of that block
        // are duplicates of unified ideographs.
        {0xFA0E, 0xFA0F},
        {0xFA11, 0xFA11},
        {0xFA13, 0xFA14},
        {0xFA1F, 0xFA1F},
        {0xFA21, 0xFA21},
        {0xFA23, 0xFA24},
        {0xFA27, 0xFA29},
    };
    return ranges;
}

bool isCompatibilityUnified(char32_t codePoint) {
    return codePoint >= 0xFA0E && codePoint <= 0xFA29 && rangeIndex(codePoint) >= 0;
}

int rangeIndex(char32_t codePoint) {
    const auto& ranges = indexedRanges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (codePoint >= ranges[i].first && codePoint <= ranges[i].last)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<char32_t> idOrder(std::vector<char32_t> codePoints) {
    codePoints.erase(
        std::remove_if(codePoints.begin(), codePoints.end(), [](char32_t cp) { return rangeIndex(cp) < 0; }),
        codePoints.end());
    std::sort(codePoints.begin(), codePoints.end(), [](char32_t a, char32_t b) {
        const int ra = rangeIndex(a);
        const int rb = rangeIndex(b);
        // Example: 0x9FA6 has index 7 and 0x20000 has index 2, so 0x20000 sorts first although its
        // code point is larger.
        return ra != rb ? ra < rb : a < b;
    });
    // Sorting placed equal code points next to each other, so unique() leaves each one once.
    codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
    return codePoints;
}

QString ucodeText(char32_t codePoint) {
    return QString::number(static_cast<uint>(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

char32_t parseCodePoint(QStringView text) {
    if (!text.startsWith(QLatin1String("U+")))
        return 0;
    QStringView hex = text.mid(2);
    const int stop = hex.indexOf(QLatin1Char('<'));
    if (stop >= 0)
        hex = hex.left(stop);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    // A value above 0x10FFFF, or text without hex digits, gives 0, the same as text that lacks
    // "U+".
    return ok && value <= 0x10FFFF ? static_cast<char32_t>(value) : 0;
}

QString characterText(char32_t codePoint) {
    const char32_t one[1] = {codePoint};
    return QString::fromUcs4(one, 1);
}

char32_t singleCodePoint(QStringView text) {
    if (text.size() == 1 && !text.at(0).isSurrogate())
        return text.at(0).unicode();
    if (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return 0;
}

} // namespace CharBlocks
