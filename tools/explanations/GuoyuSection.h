#pragma once

#include "GuoyuDictionary.h"

#include <QString>
#include <QVector>

// The section of an entry page that shows the 國語小字典: a heading, the control that puts
// zhuyin, pinyin or nothing over the text, then for each entry a heading with its reading in zhuyin and
// pinyin and its text with the zhuyin as ruby over the characters, and the attribution last. Entries of
// another form than the page's character (a simplified character is looked up through its traditional form)
// are introduced by a line that names that form ("门 → 門").
//
// The section's box carries the placeholder "{{zhuyin}}" in its class list, which the program
// replaces by " zypy" when the reader has chosen pinyin, " zyoff" for none, or by nothing; the
// control's links call qingwuZhuyin('zhuyin' | 'pinyin' | 'none') of html/guoyu.js, which the
// page loads. A reading the mainland standard does not give the character is marked 台湾读音.
namespace GuoyuSection {

// Empty when there is no entry.
QString html(const QString& character, const QVector<GuoyuEntry>& entries);

// The script element that loads html/guoyu.js, placed at the end of the body.
QString pageScript();

} // namespace GuoyuSection
