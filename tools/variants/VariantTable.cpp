#include "VariantTable.h"

#include "BuildError.h"
#include "CharBlocks.h"
#include "RadicalTable.h"
#include "StatementExecutor.h"
#include "UnihanData.h"
#include "UnihanValues.h"
#include "VariantDataFile.h"

#include <QDir>

namespace VariantTable {

QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const VariantGraph& graph) {
    QVector<VariantEntry> out;
    for (char32_t cp : graph.characters()) {
        VariantEntry e;
        e.name = VariantEntry::nameOf(cp);
        e.zi = CharBlocks::characterText(cp);
        const UnihanValues::RadicalStroke rs =
            UnihanValues::radicalStroke(unihan.value(cp, UnihanData::RSUnicode));
        QString number = rs.radical;
        number.remove(QLatin1Char('\''));
        e.radical = number.toInt();
        // Pages group by the radical's number, under its traditional form.
        e.radicalZi = radicals.ideograph(number);
        if (e.radicalZi.isEmpty())
            e.radical = 0;
        e.residualStrokes = e.radical > 0 ? rs.residualStrokes : -1;
        for (const VariantGraph::Link& l : graph.links(cp))
            e.links.append({l.relation, VariantEntry::nameOf(l.codePoint)});
        out.append(std::move(e));
    }
    return out;
}

QVector<VariantEntry> build(const UnihanData& unihan, const RadicalTable& radicals,
                            const std::vector<char32_t>& indexed) {
    return build(unihan, radicals, VariantGraph(unihan, indexed));
}

void insertRows(Connection& connection, const QVector<VariantEntry>& entries) {
    StatementExecutor insert(&connection);
    const QString sql = QStringLiteral("insert into yitizi (zi, u, ucode) values (?, ?, ?)");
    for (const VariantEntry& e : entries)
        insert.execute(sql, {e.zi, e.name, e.name.toUpper()});
}

void writeAddOnData(const QString& outDir, const QVector<VariantEntry>& entries) {
    const QString folder = QDir(outDir).filePath(QLatin1String(VariantDataFile::kFolder));
    if (!QDir().mkpath(folder))
        throw BuildError(QStringLiteral("cannot create the folder %1").arg(folder));
    QString error;
    if (!VariantDataFile::write(QDir(folder).filePath(QLatin1String(VariantDataFile::kFileName)), entries,
                                &error))
        throw BuildError(error);
}

} // namespace VariantTable
