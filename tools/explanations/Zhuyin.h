#pragma once

#include <QString>

// Zhuyin (bopomofo) readings as the 國語小字典 writes them: initial, medial and final letters,
// then the tone mark ˊ ˇ ˋ (no mark for the first tone), or the neutral-tone dot ˙ in front
// ("ㄐㄧㄤ", "ㄏㄤˊ", "˙ㄌㄜ").
namespace Zhuyin {

// The reading in pinyin with a tone mark ("ㄐㄧㄤ" → "jiāng", "˙ㄌㄜ" → "le", "ㄌㄩˋ" → "lǜ");
// empty when the text is not one syllable of zhuyin.
QString toPinyin(const QString& zhuyin);

// True for the letters ㄅ to ㄩ (and the extension letters) and the tone marks.
bool isZhuyinCharacter(QChar c);

} // namespace Zhuyin
