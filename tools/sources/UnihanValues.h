#pragma once

#include <QString>
#include <vector>

// Transforms of single Unihan values into the dictionary's columns.
namespace UnihanValues {

// The first of the space-separated values ("6" of "6 7").
QString firstValue(const QString& value);

// kHanYu → page in the Hanyu Da Zidian: of the values ("31551.030": volume 3, page 1551,
// position 03, 0 = a real character rather than a virtual position), the first whose last
// digit is 0 gives its page. Volume 8 is the supplement, whose pages restart at 1 and so name
// no page of the main run: 0. No such value, or a malformed one: 0.
int hanyuPage(const QString& value);

// kKangXi → page of the first value ("0606.040" → "606"); empty when there is none.
QString kangxiPage(const QString& value);

// Whether that first kKangXi position is a real entry of the dictionary: its last digit is 0;
// 1 marks a position where the character would stand but does not ("0078.101").
bool kangxiInDictionary(const QString& value);

// kRSUnicode's first value "85.3" or "120'.3" → radical key "85" / "120'" and the residual
// stroke count 3 (-1 when missing).
struct RadicalStroke {
    QString radical;
    int residualStrokes = -1;
};
RadicalStroke radicalStroke(const QString& rsUnicode);

// kTGH ("2013:1234") → the character's number in the 2013 list of common characters, 1234;
// the first 3500 are its first level. 0 when missing or malformed.
int tghNumber(const QString& value);

// A variant property ("U+8AAA<kMatthews U+8AAC") → its code points, in order, once each.
std::vector<char32_t> variantCodePoints(const QString& value);

} // namespace UnihanValues
