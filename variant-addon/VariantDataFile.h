#pragma once

#include "VariantEntry.h"

#include <QString>
#include <QVector>

// The add-on's data: one UTF-8 text file, "variants/variants.txt" beside the add-on, written by
// the dictionary tool and read whole by the add-on at start.
//
//   qingwu-variants data 1
//   <name> TAB <zi> TAB <radical> TAB <radical zi> TAB <residual strokes> TAB <links>
//
// where <links> is space-separated "<relation letter><name>" (t, s, y, p, z in the order of
// VariantEntry::Relation). Lines are sorted by code point.
// Error policy: both functions return false with a message naming the file; nothing throws.
namespace VariantDataFile {

inline constexpr char kFolder[] = "variants";
inline constexpr char kFileName[] = "variants.txt";

// Replaces the file in one step (written aside, then renamed), so a reader never sees half of it.
bool write(const QString& path, const QVector<VariantEntry>& entries, QString* error);
bool read(const QString& path, QVector<VariantEntry>* entries, QString* error);

// The text of one line, and back; exposed for tests.
QString formatLine(const VariantEntry& entry);
bool parseLine(QStringView line, VariantEntry* entry);

} // namespace VariantDataFile
