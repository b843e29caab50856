#pragma once

#include <QString>
#include <QStringList>

// Readings in the form the pinyin voice of espeak-ng reads: one syllable in lower case with its
// tone as a digit ("jiāng" → "jiang1", "lǜ" → "lv4", the neutral tone "le" → "le5"). The voice
// knows ü as v, and ê only as ê itself (a bare e is another vowel to it), so ê is kept.
// Nothing else reaches the voice: a character, a letter of the alphabet or any other text makes
// no syllable, since the voice would read it aloud in its own way ("ma one" for 妈).
namespace NumberedPinyin {

// One marked syllable ("jiāng", "Lǜ", "ê̄", "ňg", "r"); empty when the text is not one.
QString syllable(const QString& marked);

// A marked reading of one or more syllables, separated by spaces, apostrophes or hyphens
// ("yín háng", "Xī'ān"); the middle dot of a foreign name is a separator too. Empty when any
// part is not a syllable.
QStringList syllables(const QString& markedReading);

// True for a numbered syllable as syllable() makes it: letters a-z, v or ê, then 1 to 5.
bool isNumberedSyllable(const QString& text);

} // namespace NumberedPinyin
