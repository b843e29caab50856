#pragma once

#include <QString>
#include <vector>

// The blocks of unified ideographs that the dictionary indexes, in the order in which they
// receive ids. The base block up to U+9FA5 and Extension A up to U+4DB5 come first, so that
// ids 1-20902 and 20903-27484 hold the characters that the program treats as common (drawn
// with the ordinary face); the later additions to those two blocks come after Extension F,
// and the twelve unified ideographs of the compatibility block after them. The other
// compatibility ideographs and Extensions G and H are not indexed.
namespace CharBlocks {

struct Range {
    char32_t first;
    char32_t last;
};

const std::vector<Range>& indexedRanges();

// True for the twelve unified ideographs of the compatibility block (U+FA0E, U+FA0F, U+FA11…).
bool isCompatibilityUnified(char32_t codePoint);

// Position of the code point's range in indexedRanges(), or -1 when it is not indexed.
int rangeIndex(char32_t codePoint);

// Orders code points by (range index, code point); those outside every range are dropped.
std::vector<char32_t> idOrder(std::vector<char32_t> codePoints);

// "6C5F", "20000": upper-case hex with at least four digits.
QString ucodeText(char32_t codePoint);

// "U+6C5F" or "U+6C5F<kMatthews" (a Unihan variant value) → the code point; 0 when malformed.
char32_t parseCodePoint(QStringView text);

// The character of a code point as a QString (a surrogate pair outside the BMP).
QString characterText(char32_t codePoint);

// The code point of a text that is exactly one character, else 0.
char32_t singleCodePoint(QStringView text);

} // namespace CharBlocks
