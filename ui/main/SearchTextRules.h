#pragma once

#include <QString>
#include <QStringList>

// What a search mode takes from a trimmed search text: the forms people type are turned into the
// values the dictionary stores. Each rule only rewrites or splits the text; what it returns is
// bound to a statement as values, never written into one.
namespace SearchTextRules {

// At most this many values go from one text into one statement.
inline constexpr int kMaxValues = 500;

// 汉字: the characters of the text in the order typed, each once (a surrogate pair is one
// character); blanks and punctuation between them are skipped. A text of nothing else is kept
// whole, and finds what it finds.
QStringList characters(const QString& text);

// unicode: the code-point texts, as the dictionary writes them, that the text may stand for, most
// likely first. "U+6C5F", "u+6c5f", "0x6C5F" and "6c5f" all stand for "6C5F"; leading zeros go.
// A text of decimal digits alone is read first as hexadecimal (as the code is shown) and then as
// the character's decimal number, so "27743" stands for "27743" and "6C5F". Any other text is
// compared as typed with the letters a to z raised.
QStringList codePoints(const QString& text);

// 拼音: the reading as the dictionary writes it. Letter case does not matter; ü may be typed as
// ü, u:, v or, after n and l, as yu (nyu3) or, before e, as u (lue4): all become v, the way the
// readings without tone marks are stored. A reading with tone marks keeps its ü.
QString pinyin(const QString& text);

// 部首: the radicals to look for. The text itself, and where it is a variant form of a radical
// (氵 for 水, 扌 for 手, 讠 for 言, a Kangxi radical sign for its ideograph …), the radical it
// stands for; a form that stands for two radicals (阝 for 阜 and 邑) gives both.
QStringList radicals(const QString& text);
// The other way: the forms a radical takes beside other parts (水: 氵 氺; 阜 and 邑: 阝), each
// of which radicals() turns back into it; the radical signs among them are left out.
QStringList sideForms(const QString& radical);

// 部件: the components without the blanks, punctuation and signs such as "+" typed between them;
// a text of nothing else is kept whole.
QString components(const QString& text);

} // namespace SearchTextRules
