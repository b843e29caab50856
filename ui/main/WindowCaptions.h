#pragma once

#include <QString>

class Query;

// The captions of the main window and the variant window. A caption must be true: it names the
// maker's domain only when one is set (nothing stands in its place otherwise), and it promises
// as many characters as the dictionary holds, counted, not a figure written into the program.
// Widget-free; the count reads the main dictionary.
namespace WindowCaptions {

// The count as a reader says it, never more than there is: below ten thousand the exact number
// ("5318"), then in 万 with one decimal cut off, not rounded ("9.3万" for 93,245), a whole
// number of 万 from a hundred thousand on ("15万"); ".0" is left out ("9万").
QString characterCount(qint64 count);

// The main window: the program's name, its own way of searching, the count when it is known
// (above 0), the maker, and the domain when one is set.
QString mainWindow(qint64 characters, const QString& domain);

// The variant window: the maker and the domain when one is set; otherwise the program's name.
QString variantWindow(const QString& domain);

// Indexed and image-only characters in the main dictionary; 0 when they cannot be counted (a
// dictionary without one of the tables), so that the caption then names no count at all.
// `indexed`, when known (0 or more), is the number of indexed characters, which then are not
// counted again: the full list has just read every one of them. `count` is a query on the main
// dictionary that this sets and opens.
qint64 countCharacters(Query& count, qint64 indexed = -1);
// The statement countCharacters() opens; set ahead, it can be read while the dictionary opens.
QString countStatement(bool indexedKnown);

} // namespace WindowCaptions
