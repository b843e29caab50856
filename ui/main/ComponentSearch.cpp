#include "ComponentSearch.h"

#include "Connection.h"
#include "DbError.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <algorithm>
#include <numeric>
#include <vector>

ComponentSearch::ComponentSearch(Connection* connection, const QCollator& collator)
    : m_connection(connection), m_collator(collator) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QStringList ComponentSearch::splitComponents(const QString& text) {
    QStringList parts;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate takes the next unit with it, whatever that unit is; one left at the
        // very end stands alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        parts.append(text.mid(i, length));
        i += length;
    }
    return parts;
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
    // Each other component is tested by a lookup of the value under that component, which the
    // index on (a, b, cnt) answers; the second component's rows come in the order of its own
    // statement.
    const auto holds = [&table](int count) {
        return QStringLiteral("exists (select 1 from ") + table + QStringLiteral(" where a=? and b=t.b") +
               (count < 2 ? QString() : QStringLiteral(" and cnt>=?")) + QLatin1Char(')');
    };
    const auto bind = [](QVariantList& params, const QString& component, int count) {
        params << component;
        if (count >= 2)
            params << count;
    };
    Statement st;
    QStringList further;
    for (qsizetype i = firstFurther; i < endFurther; ++i) {
        further << holds(counts.at(i));
        bind(st.params, components.at(i), counts.at(i));
    }
    st.sql = QStringLiteral("select t.b, ") +
             (further.isEmpty() ? QStringLiteral("1") : further.join(QStringLiteral(" and "))) +
             QStringLiteral(" from ") + table + QStringLiteral(" t where t.a=?") +
             (counts.at(1) < 2 ? QString() : QStringLiteral(" and t.cnt>=?")) + QStringLiteral(" and ") +
             holds(counts.at(0)) + QStringLiteral(" order by t.cnt, t.b");
    bind(st.params, components.at(1), counts.at(1));
    bind(st.params, components.at(0), counts.at(0));
    return st;
}

std::vector<qsizetype> ComponentSearch::sortedUnique(const QStringList& list) const {
    std::vector<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_collator.locale().language() == QLocale::C) {
        // Qt's sort keys for the C locale ignore the case setting; its plain compare is cheap.
        std::stable_sort(order.begin(), order.end(), [this, &list](qsizetype a, qsizetype b) {
            return m_collator.compare(list.at(a), list.at(b)) < 0;
        });
        const auto end = std::unique(order.begin(), order.end(), [this, &list](qsizetype a, qsizetype b) {
            return m_collator.compare(list.at(a), list.at(b)) == 0;
        });
        order.erase(end, order.end());
        return order;
    }
    // A locale's collation is costly per comparison: tens of thousands of values sort several
    // times faster by keys made once each.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(list.size());
    for (const QString& entry : list)
        keys.push_back(m_collator.sortKey(entry));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    const auto end = std::unique(order.begin(), order.end(),
                                 [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) == 0; });
    order.erase(end, order.end());
    return order;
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
