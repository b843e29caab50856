#include "ComponentSearch.h"

#include "Connection.h"
#include "DbError.h"
#include "DictionarySchema.h"
#include "Query.h"
#include "StatementExecutor.h"
#include "TextCharacters.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// The test that another component holds the value of the row `t`, answered by the index on
// (a, b, cnt).
QString holdsValue(const QString& table, int count) {
    return QStringLiteral("exists (select 1 from ") + table + QStringLiteral(" where a=? and b=t.b") +
           (count < 2 ? QString() : QStringLiteral(" and cnt>=?")) + QLatin1Char(')');
}

void bindComponent(QVariantList& params, const QString& component, int count) {
    params << component;
    if (count >= 2)
        params << count;
}
} // namespace

ComponentSearch::ComponentSearch(Connection* connection, const QCollator& collator)
    : m_connection(connection), m_collator(collator) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QStringList ComponentSearch::splitComponents(const QString& text) {
    return TextCharacters::split(text);
}

int ComponentSearch::occurrenceCount(const QString& text, const QString& component) {
    if (component.size() != 1)
        return 0;
    return static_cast<int>(text.count(component.at(0)));
}

QString ComponentSearch::componentTable(bool imageOnly) {
    return imageOnly ? QStringLiteral("zibujian2") : QStringLiteral("zibujian");
}

ComponentSearch::Statement ComponentSearch::componentStatement(const QString& table, const QString& component,
                                                               int count) {
    // The order is the one the index on (a, cnt, b) gives, stated so that it stays when the
    // engine could read the rows through another index.
    const QString select = QStringLiteral("select b from ") + table + QStringLiteral(" where a=?");
    const QString order = QStringLiteral(" order by cnt, b");
    if (count < 2)
        return {select + order, {component}};
    return {select + QStringLiteral(" and cnt>=?") + order, {component, count}};
}

ComponentSearch::Statement ComponentSearch::sharedStatement(const QString& table,
                                                            const QStringList& components,
                                                            const QList<int>& counts, qsizetype firstFurther,
                                                            qsizetype endFurther) {
    // The second component's rows come in the order of its own statement.
    Statement st;
    QStringList further;
    for (qsizetype i = firstFurther; i < endFurther; ++i) {
        further << holdsValue(table, counts.at(i));
        bindComponent(st.params, components.at(i), counts.at(i));
    }
    st.sql = QStringLiteral("select t.b, ") +
             (further.isEmpty() ? QStringLiteral("1") : further.join(QStringLiteral(" and "))) +
             QStringLiteral(" from ") + table + QStringLiteral(" t where t.a=?") +
             (counts.at(1) < 2 ? QString() : QStringLiteral(" and t.cnt>=?")) + QStringLiteral(" and ") +
             holdsValue(table, counts.at(0)) + QStringLiteral(" order by t.cnt, t.b");
    bindComponent(st.params, components.at(1), counts.at(1));
    bindComponent(st.params, components.at(0), counts.at(0));
    return st;
}

ComponentSearch::Statement ComponentSearch::intersectionStatement(const QString& table,
                                                                  const QStringList& components,
                                                                  const QList<int>& counts,
                                                                  qsizetype driver) {
    Statement st;
    st.sql = QStringLiteral("select distinct t.b from ") + table + QStringLiteral(" t where t.a=?") +
             (counts.at(driver) < 2 ? QString() : QStringLiteral(" and t.cnt>=?"));
    bindComponent(st.params, components.at(driver), counts.at(driver));
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i == driver)
            continue;
        st.sql += QStringLiteral(" and ") + holdsValue(table, counts.at(i));
        bindComponent(st.params, components.at(i), counts.at(i));
    }
    return st;
}

ComponentSearch::SortedRuns ComponentSearch::sortedRuns(const QCollator& collator, const QStringList& list) {
    SortedRuns runs;
    runs.order.resize(list.size());
    std::iota(runs.order.begin(), runs.order.end(), 0);
    runs.startsRun.resize(list.size(), true);
    if (collator.locale().language() == QLocale::C) {
        // Qt's sort keys for the C locale ignore the case setting; its plain compare is cheap.
        std::stable_sort(runs.order.begin(), runs.order.end(), [&collator, &list](qsizetype a, qsizetype b) {
            return collator.compare(list.at(a), list.at(b)) < 0;
        });
        for (size_t i = 1; i < runs.order.size(); ++i)
            runs.startsRun[i] = collator.compare(list.at(runs.order[i - 1]), list.at(runs.order[i])) != 0;
        return runs;
    }
    // A locale's collation is costly per comparison: tens of thousands of values sort several
    // times faster by keys made once each.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(list.size());
    for (const QString& entry : list)
        keys.push_back(collator.sortKey(entry));
    std::stable_sort(runs.order.begin(), runs.order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    for (size_t i = 1; i < runs.order.size(); ++i)
        runs.startsRun[i] = keys[runs.order[i - 1]].compare(keys[runs.order[i]]) != 0;
    return runs;
}

std::vector<qsizetype> ComponentSearch::sortedUnique(const QStringList& list) const {
    const SortedRuns runs = sortedRuns(m_collator, list);
    std::vector<qsizetype> kept;
    kept.reserve(runs.order.size());
    for (size_t i = 0; i < runs.order.size(); ++i)
        if (runs.startsRun[i])
            kept.push_back(runs.order[i]);
    return kept;
}

QFuture<qsizetype> ComponentSearch::collisionWork(const QString& table) const {
    const auto started = m_collisionWork.constFind(table);
    if (started != m_collisionWork.constEnd())
        return *started;
    // The table's other values are few and come from a partial index; every unified ideograph
    // is tested whether the table holds it or not, since reading every value of the table would
    // take longer still.
    QStringList others;
    Query query(m_connection);
    query.setSql(DictionarySchema::otherComponentValues(table));
    query.open();
    for (int row = 0; row < query.recordCount(); ++row)
        others.append(query.valueText(row, 0));
    // A collator of its own: one collator is not used from two threads at once.
    QCollator collator(m_collator.locale());
    collator.setCaseSensitivity(m_collator.caseSensitivity());
    collator.setNumericMode(m_collator.numericMode());
    collator.setIgnorePunctuation(m_collator.ignorePunctuation());
    QFuture<qsizetype> work = QtConcurrent::run([collator, others] {
        QStringList values;
        for (const DictionarySchema::CodePointRange& range : DictionarySchema::kUnifiedIdeographs)
            for (char32_t codePoint = range.first; codePoint <= range.last; ++codePoint)
                values.append(QString::fromUcs4(&codePoint, 1));
        values += others;
        const SortedRuns runs = sortedRuns(collator, values);
        qsizetype count = 0;
        for (size_t i = 0; i < runs.order.size(); ++i) {
            const bool inRun = !runs.startsRun[i] || (i + 1 < runs.order.size() && !runs.startsRun[i + 1]);
            count += inRun ? 1 : 0;
        }
        return count;
    });
    m_collisionWork.insert(table, work);
    return work;
}

qsizetype ComponentSearch::collisionCount(const QString& table) const {
    return collisionWork(table).result();
}

std::optional<qsizetype> ComponentSearch::knownCollisionCount(const QString& table) const {
    const QFuture<qsizetype> work = collisionWork(table);
    // The result is there a moment before the work counts as finished.
    if (!work.isResultReadyAt(0))
        return std::nullopt;
    return work.result();
}

int ComponentSearch::rowCount(const QString& table, const QString& component) const {
    const QString key = table + QLatin1Char('\t') + component;
    const auto known = m_rowCounts.constFind(key);
    if (known != m_rowCounts.constEnd())
        return *known;
    if (m_rowCounts.size() >= kRowCountsKept)
        m_rowCounts.clear();
    Query query(m_connection);
    query.setSql(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where a=?"));
    query.setBindValues({component});
    query.open();
    const int count = query.valueText(0, 0).toInt();
    m_rowCounts.insert(key, count);
    return count;
}

QString ComponentSearch::finalStatement(bool imageOnly) {
    if (imageOnly)
        return QStringLiteral("select zihai6.id as ID1,zihai6.id as ID ,zihai6.zi as 汉字 from zihai6,tmp  "
                              "where zihai6.id=tmp.zi order by zihai6.id asc");
    // Common characters first: the id order tells a reader nothing.
    return QStringLiteral("select ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字 from ziindex,tmp  "
                          "where ziindex.zi=tmp.zi order by ziindex.cypm asc, ziindex.id asc");
}

QStringList ComponentSearch::componentList(const QString& text) const {
    QStringList list = splitComponents(text);
    QStringList sorted;
    for (qsizetype index : sortedUnique(list))
        sorted.append(list.at(index));
    return sorted;
}

std::optional<ComponentSearch::Candidates> ComponentSearch::candidates(const QString& text, bool imageOnly,
                                                                       const Step& step) const {
    if (!step())
        return std::nullopt;
    const QString table = componentTable(imageOnly);
    const QStringList components = componentList(text);
    QList<int> counts;
    for (const QString& component : components)
        counts << occurrenceCount(text, component);

    Candidates found;
    if (components.size() == 1) {
        found.rows = componentStatement(table, components.at(0), counts.at(0));
        return found;
    }
    if (components.isEmpty())
        return found;
    if (components.size() <= kFurtherPerStatement + 1 && knownCollisionCount(table) == qsizetype(0)) {
        qsizetype driver = 0;
        int fewest = rowCount(table, components.at(0));
        for (qsizetype i = 1; i < components.size() && fewest > 0; ++i) {
            const int rows = rowCount(table, components.at(i));
            if (rows < fewest) {
                fewest = rows;
                driver = i;
            }
        }
        found.rows = intersectionStatement(table, components, counts, driver);
        return found;
    }

    // The same rows in the same order come back for every batch of further components; a value
    // is in every other component when each batch says so.
    QStringList shared;
    std::vector<bool> inEveryOther;
    qsizetype firstFurther = 2;
    do {
        const qsizetype endFurther = std::min(components.size(), firstFurther + kFurtherPerStatement);
        const Statement statement = sharedStatement(table, components, counts, firstFurther, endFurther);
        // A query of its own: whatever runs while `step` handles events cannot move or reopen
        // the rows being read.
        Query query(m_connection);
        query.setSql(statement.sql);
        query.setBindValues(statement.params);
        query.open();
        const bool firstBatch = firstFurther == 2;
        if (firstBatch) {
            shared.reserve(query.recordCount());
            inEveryOther.reserve(query.recordCount());
        } else if (query.recordCount() != shared.size()) {
            throw DbError(QStringLiteral("The component table changed during the search."));
        }
        for (int row = 0; row < query.recordCount(); ++row) {
            const bool held = query.valueText(row, 1) == QLatin1String("1");
            if (firstBatch) {
                shared.append(query.valueText(row, 0));
                inEveryOther.push_back(held);
            } else {
                inEveryOther[row] = inEveryOther[row] && held;
            }
            if (!step())
                return std::nullopt;
        }
        firstFurther = endFurther;
    } while (firstFurther < components.size());
    // Merging by the collator happens among all the shared values: a value that a later
    // component lacks still takes the place of an equal one that comes after it.
    for (qsizetype index : sortedUnique(shared))
        if (inEveryOther[index])
            found.values.append(shared.at(index));
    return found;
}

QStringList ComponentSearch::values(const Candidates& candidates) const {
    if (!candidates.rows)
        return candidates.values;
    Query query(m_connection);
    query.setSql(candidates.rows->sql);
    query.setBindValues(candidates.rows->params);
    query.open();
    QStringList list;
    for (int row = 0; row < query.recordCount(); ++row)
        list.append(query.valueText(row, 0));
    return list;
}

bool ComponentSearch::journalIsLog() const {
    if (m_journalIsLog)
        return *m_journalIsLog;
    Query query(m_connection);
    query.setSql(QStringLiteral("pragma journal_mode;"));
    query.open();
    m_journalIsLog = query.valueText(0, 0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    return *m_journalIsLog;
}

void ComponentSearch::writeScratch(const QStringList& values) const {
    writeScratch(Candidates{std::nullopt, values});
}

void ComponentSearch::writeScratch(const Candidates& candidates) const {
    StatementExecutor executor(m_connection);
    // The engine would otherwise overwrite every page that the delete frees; nothing in `tmp`
    // needs wiping, and tens of thousands of rows make that the larger part of the write.
    executor.execute(QStringLiteral("pragma secure_delete=off;"));
    // With a write-ahead log a commit then waits for no disk flush; a file with a rollback
    // journal keeps the engine's full synchronisation.
    if (journalIsLog())
        executor.execute(QStringLiteral("pragma synchronous=normal;"));
    executor.execute(QStringLiteral("begin;"));
    try {
        executor.execute(QStringLiteral("delete from tmp;"));
        if (candidates.rows) {
            executor.execute(QStringLiteral("insert INTO tmp(zi) ") + candidates.rows->sql,
                             candidates.rows->params);
        } else {
            // Many rows per statement: the per-statement work, not the rows, is what costs.
            constexpr qsizetype kRowsPerInsert = 256;
            const QStringList& values = candidates.values;
            for (qsizetype first = 0; first < values.size(); first += kRowsPerInsert) {
                const qsizetype rows = std::min(kRowsPerInsert, values.size() - first);
                QString sql = QStringLiteral("insert INTO tmp(zi) VALUES (?)");
                sql.reserve(sql.size() + 4 * rows);
                for (qsizetype i = 1; i < rows; ++i)
                    sql += QStringLiteral(",(?)");
                QVariantList params;
                params.reserve(rows);
                for (qsizetype i = first; i < first + rows; ++i)
                    params.append(values.at(i));
                executor.execute(sql + QLatin1Char(';'), params);
            }
        }
        executor.execute(QStringLiteral("commit;"));
    } catch (const DbError& error) {
        // Leave `tmp` as it was and the connection outside a transaction; the write's own error
        // is the one worth showing, unless the rollback fails too. A full disk has already
        // rolled the transaction back.
        try {
            if (m_connection->inTransaction())
                executor.execute(QStringLiteral("rollback;"));
        } catch (const DbError& rollbackError) {
            throw DbError(error.message() + QLatin1Char('\n') + rollbackError.message());
        }
        throw;
    }
}
