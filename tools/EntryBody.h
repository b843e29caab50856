#pragma once

#include "CharRecord.h"

#include <QString>
#include <functional>

// The prepared entry page of an indexed character: the HTML that follows the document head
// that the program puts in front. The program fills in "{{zi}}" (the character in its display
// span), "{{ucode}}", "{{tupian}}" (the glyph picture beside the page) and "{{jb}}" (the senses,
// inside the paragraph that the body opens and the program closes with "</p>"); every other
// value is written here, HTML-escaped; the 國語小字典 section adds "{{zhuyin}}" (GuoyuSection). Links to
// other characters call gotozi('字'), which the program catches.
// Every reading and word is followed by its play control, whose attributes are "{{say}}"
// (SpeechLink).
namespace EntryBody {

// `isIndexed` tells which characters a link can lead to; others are shown as plain text
// (a component such as a stroke has no entry of its own). Without it every character links.
QString compose(const CharRecord& record, const std::function<bool(const QString&)>& isIndexed = {});

// The stroke shapes of a stroke order in digits: 1 一, 2 丨, 3 丿, 4 丶, 5 乛.
QString strokeShapes(const QString& digits);

// An in-page link to another character.
QString characterLink(const QString& character);

} // namespace EntryBody
