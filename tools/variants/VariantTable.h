#pragma once

#include "VariantEntry.h"
#include "VariantGraph.h"

#include <QString>
#include <QVector>
#include <vector>

class Connection;
class RadicalTable;
class UnihanData;

// The variant dictionary's content: the rows of yitizi in the main dictionary and the data file of
// the add-on, which serves one page per row. The links are the variant graph's, the same that
// the entry pages show, so every link of a page leads to a page of the add-on and back.
namespace VariantTable {

// One entry for every character of the graph, in code-point order.
QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const VariantGraph& graph);
// The same from Unihan's variant fields alone, over the indexed characters.
QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const std::vector<char32_t>& indexed);

// One yitizi row per entry: zi, u (the page name) and ucode (as ziindex writes it). Runs inside
// the caller's transaction; throws DbError.
void insertRows(Connection& connection, const QVector<VariantEntry>& entries);

// Writes "variants/variants.txt" under `outDir`, the folder that receives the dictionary files and
// holds the add-on. Throws BuildError.
void writeAddOnData(const QString& outDir, const QVector<VariantEntry>& entries);

} // namespace VariantTable
