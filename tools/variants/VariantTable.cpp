/*
 * Builds the variant dictionary's entries from Unihan's five variant fields, limited to the
 * indexed characters, then writes them to the yitizi table and to the add-on's data file. build
 * collects each character's own statements and, separately, the reverse relation implied for each
 * named character. It merges the two with the character's own statements first, and orders each
 * list by relation.
 */
#include "VariantTable.h"

#include "BuildError.h"
#include "CharBlocks.h"
#include "RadicalTable.h"
#include "StatementExecutor.h"
#include "UnihanData.h"
#include "UnihanValues.h"
#include "VariantDataFile.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace VariantTable {

namespace {

using Relation = VariantEntry::Relation;

struct FieldRelation {
    UnihanData::Field field;
    Relation relation;
    Relation reverse; // how the named variant relates back
};

// Row order is the order in which a character's own links are gathered, before the sort by
// relation.
const FieldRelation kFields[] = {
    {UnihanData::TraditionalVariant, VariantEntry::Traditional, VariantEntry::Simplified},
    {UnihanData::SimplifiedVariant, VariantEntry::Simplified, VariantEntry::Traditional},
    {UnihanData::SemanticVariant, VariantEntry::Semantic, VariantEntry::Semantic},
    {UnihanData::SpecializedSemanticVariant, VariantEntry::SpecializedSemantic,
     VariantEntry::SpecializedSemantic},
    {UnihanData::ZVariant, VariantEntry::Shape, VariantEntry::Shape},
};

struct Pair {
    Relation relation;
    char32_t codePoint;
};

// Skips only an exact repeat of relation and code point. The same character may still appear once
// per distinct relation, e.g. as both a semantic and a shape variant.
void addPair(std::vector<Pair>& pairs, Relation relation, char32_t cp) {
    for (const Pair& p : pairs) {
        if (p.relation == relation && p.codePoint == cp)
            return;
    }
    pairs.push_back({relation, cp});
}

} // namespace

QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const std::vector<char32_t>& indexed) {
    const QSet<char32_t> known(indexed.begin(), indexed.end());
    // Own fields first, in field order, then the relations that only the other side states.
    std::map<char32_t, std::vector<Pair>> own;
    // Both maps are keyed by code point in ascending order, which gives the result its code-point
    // order.
    std::map<char32_t, std::vector<Pair>> reverse;
    for (char32_t cp : indexed) {
        const UnihanData::Entry* entry = unihan.entry(cp);
        if (!entry)
            continue;
        for (const FieldRelation& f : kFields) {
            for (char32_t variant : UnihanValues::variantCodePoints((*entry)[f.field])) {
                if (variant == cp || !known.contains(variant))
                    continue;
                addPair(own[cp], f.relation, variant);
                // Example: if A's kTraditionalVariant names B, A gets Traditional B here, and B
                // gets Simplified A through reverse even when B's own fields are empty.
                addPair(reverse[variant], f.reverse, cp);
            }
        }
    }
    // Merged after every own field, so a character's own statements stay ahead of those only the
    // other side makes; addPair drops reverse ones it already states.
    for (auto& [cp, pairs] : reverse) {
        std::vector<Pair>& list = own[cp];
        for (const Pair& p : pairs)
            addPair(list, p.relation, p.codePoint);
    }

    QVector<VariantEntry> out;
    out.reserve(static_cast<int>(own.size()));
    for (auto& [cp, pairs] : own) {
        // The sort is stable, so within one relation the own-first and field order survive.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const Pair& a, const Pair& b) { return a.relation < b.relation; });
        VariantEntry e;
        e.name = VariantEntry::nameOf(cp);
        e.zi = CharBlocks::characterText(cp);
        const UnihanValues::RadicalStroke rs =
            UnihanValues::radicalStroke(unihan.value(cp, UnihanData::RSUnicode));
        QString number = rs.radical;
        // With the apostrophe removed, the number both parses and finds the radical's entry.
        number.remove(QLatin1Char('\''));
        e.radical = number.toInt();
        // Pages group by the radical's number, under its traditional form.
        e.radicalZi = radicals.ideograph(number);
        // A radical the table does not know leaves the entry with radical 0 and residual strokes
        // -1.
        if (e.radicalZi.isEmpty())
            e.radical = 0;
        e.residualStrokes = e.radical > 0 ? rs.residualStrokes : -1;
        for (const Pair& p : pairs)
            e.links.append({p.relation, VariantEntry::nameOf(p.codePoint)});
        out.append(std::move(e));
    }
    return out;
}

void insertRows(Connection& connection, const QVector<VariantEntry>& entries) {
    StatementExecutor insert(&connection);
    const QString sql = QStringLiteral("insert into yitizi (zi, u, ucode) values (?, ?, ?)");
    for (const VariantEntry& e : entries)
        insert.execute(sql, {e.zi, e.name, e.name.toUpper()});
}

void writeAddOnData(const QString& outDir, const QVector<VariantEntry>& entries) {
    const QString folder = QDir(outDir).filePath(QLatin1String(VariantDataFile::kFolder));
    // mkpath also succeeds when the folder already exists, so building again into the same output
    // works.
    if (!QDir().mkpath(folder))
        throw BuildError(QStringLiteral("cannot create the folder %1").arg(folder));
    QString error;
    if (!VariantDataFile::write(QDir(folder).filePath(QLatin1String(VariantDataFile::kFileName)), entries,
                                &error))
        throw BuildError(error);
}

} // namespace VariantTable
