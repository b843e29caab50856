#pragma once

#include "VariantEntry.h"

#include <QString>
#include <QVector>
#include <vector>

class Connection;
class RadicalTable;
class UnihanData;

// The variant dictionary's content, from Unihan's five variant fields: the rows of yitizi in the
// main dictionary and the data file of the add-on, which serves one page per row.
//
// A character gets an entry when it has at least one variant among the indexed characters, by
// its own fields or by another character's: a variant that only names the character back is
// listed too (the reverse of a traditional form is a simplified one and the other way round;
// the other relations go both ways), so every link of a page leads to a page of the add-on.
namespace VariantTable {

// Entries in code-point order.
QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const std::vector<char32_t>& indexed);

// One yitizi row per entry: zi, u (the page name) and ucode (as ziindex writes it). Runs inside
// the caller's transaction; throws DbError.
void insertRows(Connection& connection, const QVector<VariantEntry>& entries);

// Writes "variants/variants.txt" under `outDir`, the folder that receives the dictionary files and
// holds the add-on. Throws BuildError.
void writeAddOnData(const QString& outDir, const QVector<VariantEntry>& entries);

} // namespace VariantTable
