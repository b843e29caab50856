#pragma once

#include <QStringList>

// The tables of the two dictionary files, as the data-build tool creates them and as the
// program's statements expect them. Integer columns are declared INTEGER, so that a quoted
// number compares equal to the stored integer; columns searched with LIKE are TEXT and carry a
// NOCASE index, which SQLite's LIKE optimisation needs.
//
// `cypm` (ziindex, zidian, zipy, zidian_jb) is a character's commonness rank, 1 the most common,
// unique per indexed character: the result lists put common characters first by it. It is
// written into each table the searches read, so that no search joins another table to sort;
// for the same reason zidian repeats ziindex's stroke count `bhs`, as zipy does.
namespace DictionarySchema {

// File names, looked up in the current directory.
inline constexpr char kMainFile[] = "hanzi.dbx";
inline constexpr char kBodiesFile[] = "hanzidb.dbx";

// Tables of the main dictionary.
inline constexpr char kZiindex[] = "ziindex";
inline constexpr char kZidian[] = "zidian";
inline constexpr char kZipy[] = "zipy";
inline constexpr char kZihai6[] = "zihai6";
inline constexpr char kZibujian[] = "zibujian";
inline constexpr char kZibujian2[] = "zibujian2";
inline constexpr char kZibujian3[] = "zibujian3";
inline constexpr char kZdbs[] = "zdbs";
inline constexpr char kYitizi[] = "yitizi";
inline constexpr char kTmp[] = "tmp";
// What the explanation search reads: the id and character of every indexed character with an
// explanation, and the text searched: the English lines of zidian.jb (copied by triggers), then
// the 國語小字典 text that the entry shows, without its zhuyin (added by the dictionary tool).
inline constexpr char kZidianJb[] = "zidian_jb";
// The 國語小字典 (CC BY-ND 3.0 TW), one row per character and reading: the character as the
// dictionary writes it (a traditional form), the reading in zhuyin and in pinyin, and the text
// exactly as the source has it, markup included.
inline constexpr char kGuoyu[] = "guoyu";
// The traditional forms of each simplified character (Unihan kTraditionalVariant), one row per
// simplified character with its forms written one after another ("发" → "發髮", "干" → "乾干幹",
// the character itself among them where Unihan lists it and the 國語小字典 uses it): the
// explanation search looks for them when a query names the simplified one.
inline constexpr char kFanti[] = "fanti";
// The only table of the bodies file.
inline constexpr char kHanzi[] = "hanzi";

// The CJK unified ideographs, the main block and its extensions, without the compatibility
// ideographs: first and last code point of each range, unassigned ones included.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
inline constexpr CodePointRange kUnifiedIdeographs[] = {
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0x20000, 0x2EE5F}, {0x30000, 0x323AF}};
// The distinct values of `b` in a component table (zibujian, zibujian2) that are not one unified
// ideograph: a partial index of each table holds just those, so this is quick. The component
// search asks whether any value is equal to another one for the user's collator; unified
// ideographs it can check without reading the table.
QString otherComponentValues(const QString& table);

// CREATE TABLE statements, then CREATE INDEX statements.
QStringList mainTables();
QStringList mainIndexes();
// Run after the indexes, on the filled file: planner statistics. The scratch table tmp is empty
// when the statistics are gathered but holds a search's candidates when it is joined with
// ziindex; stating it as small makes that join walk tmp and look each candidate up by index,
// instead of scanning ziindex in id order.
QStringList mainStatistics();
// Run last: the main dictionary keeps its journal in a write-ahead log. The component search
// rewrites tmp with every search; with a log and "synchronous=normal" such a commit waits for
// no disk flush, which on a busy disk can take seconds, while the file stays safe from
// corruption (only the last searches' tmp could be lost on a power failure).
QStringList mainJournal();
// For a main dictionary opened read-only: the temporary table that takes the scratch table's
// place, with the same columns.
QStringList scratchStandIns();

QStringList bodiesTables();
QStringList bodiesIndexes();

} // namespace DictionarySchema
