#pragma once

#include "DictionaryBuilder.h"

#include <QString>
#include <QStringList>

// A miniature copy of every source of the dictionary build, laid out as the build expects:
// real lines of the real files for a handful of characters (江 水 氵 工 木 森 說 说 言 讠 一 丨 丶),
// plus a compatibility ideograph that must stay out and a unified one of that block that must be
// indexed, structures for 森 林 江, and 说 given a volume-8 kHanYu value; and five image-only
// characters of Extension G (U+30000 𰀀, U+30003 𰀃 with a page reference, and three of radical
// 85: U+306CF with a description sequence and a definition, U+306D2 without a description and its
// definition given markup, U+306ED with a page reference and a description that has an unknown
// part); the 國語小字典 entries of 江, 水 and 說 (two readings), and kTGH numbers of five characters.
namespace FixtureSources {

// Writes the sources under `root` and returns where each kind lies.
SourcePaths write(const QString& root);

// The file names, relative to their folder, that the build requires; one per source.
QStringList requiredFiles(const SourcePaths& paths);

} // namespace FixtureSources
