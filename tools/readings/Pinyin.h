#pragma once

#include <QString>
#include <QStringList>

// Pinyin spellings. Unihan writes readings with tone marks ("jiāng", "lǜ", "ê̄", "ňg");
// users type them with marks, with tone numbers, or without tones, so the dictionary stores
// every reading in all three spellings and the reading search stays an exact match.
namespace Pinyin {

// The distinct spellings of one marked reading, in this order: with marks (NFC, as given),
// with a tone number ("jiang1"; the neutral tone is 5; ü is written v and ê e), without a
// tone ("jiang", "lv").
QStringList spellings(const QString& marked);

// The readings of a character from the values of kMandarin, kHanyuPinyin, kXHC1983 and
// kTGHZ2013 ("31551.030:jiāng,jiàng 0559.040*:..."), in first-seen order, once each.
QStringList unihanReadings(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                           const QString& tghz2013);

// A CC-CEDICT syllable with a tone number ("jiang1", "Lu:4", "er5", "r5") → with a tone mark
// ("jiāng", "Lǜ", "er", "r"). Anything that is not a syllable (a letter, digits, "·") is kept.
QString markedSyllable(const QString& numbered);
// The same for a space-separated CC-CEDICT reading; the syllables are joined by spaces.
QString markedReading(const QString& numbered);

} // namespace Pinyin
