#pragma once

#include <QString>
#include <QStringList>

// CC-CEDICT's notation inside a sense, turned into text a reader reads: a reference
// "群[qun2]" or "條|条[tiao2]" becomes the character in the entry's own script with its
// reading in marks, "群 (qún)"; a classifier list "CL:條|条[tiao2],道[dao4]" becomes
// "量词：条、道"; "Taiwan pr. [fa3]" becomes "Taiwan pronunciation fǎ".
namespace SenseText {

// `traditional` picks the left form of "條|条".
QString clean(const QString& sense, bool traditional);

// True when the sense calls `character` a variant of itself ("variant of 群[qun2]" filed under
// 群 because its traditional form 羣 simplifies to 群); such a line describes the other form.
bool namesItselfAsVariant(const QString& sense, const QString& character);

// True when the sense is about a surname ("surname Jiang", "Mori (Japanese surname)").
bool isSurname(const QString& sense);

// The characters a sense names as the ones it is a variant of, in either script.
QStringList variantTargets(const QString& sense);

} // namespace SenseText
