#pragma once

#include <QString>
#include <QStringList>

// The 3,500 most common characters of the 2013 general standard table (its level 1), read from
// Unihan's kTGH field ("2013:<index>"; level 1 is indices 1 to 3500).
// Error policy: an unreadable file gives an empty list.
namespace CommonCharacters {

inline constexpr int kLevel1 = 3500;

// `unihanOtherMappings` is Unihan_OtherMappings.txt, plain or bzip2-compressed (".bz2").
// The characters in index order.
QStringList level1(const QString& unihanOtherMappings);

// Level 1 from the text of that file.
QStringList level1FromText(const QString& text);

} // namespace CommonCharacters
