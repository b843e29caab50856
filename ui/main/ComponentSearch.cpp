#include "ComponentSearch.h"

#include "Connection.h"
#include "DbError.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <QSet>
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
    const QString select = QStringLiteral("select b from ") + table + QStringLiteral(" where a=?");
    if (count < 2)
        return {select, {component}};
    return {select + QStringLiteral(" and cnt>=?"), {component, count}};
}

QString ComponentSearch::finalStatement(bool imageOnly) {
    if (imageOnly)
        return QStringLiteral("select zihai6.id as ID1,zihai6.id as ID ,zihai6.zi as 汉字 from zihai6,tmp  "
                              "where zihai6.id=tmp.zi order by zihai6.id asc");
    return QStringLiteral("select ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字 from ziindex,tmp  "
                          "where ziindex.zi=tmp.zi order by ziindex.id asc");
}

void ComponentSearch::sortUnique(QStringList& list) const {
    // Stable, so that of two entries the collator finds equal the earlier one stays.
    if (m_collator.locale().language() == QLocale::C) {
        // Qt's sort keys for the C locale ignore the case setting; its plain compare is cheap.
        std::stable_sort(list.begin(), list.end(),
                         [this](const QString& a, const QString& b) { return m_collator.compare(a, b) < 0; });
        const auto end = std::unique(list.begin(), list.end(), [this](const QString& a, const QString& b) {
            return m_collator.compare(a, b) == 0;
        });
        list.erase(end, list.end());
        return;
    }
    // A locale's collation is costly per comparison: tens of thousands of survivors sort several
    // times faster by keys made once each.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(list.size());
    for (const QString& entry : std::as_const(list))
        keys.push_back(m_collator.sortKey(entry));
    std::vector<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(list.size());
    qsizetype kept = -1;
    for (qsizetype index : order) {
        if (kept >= 0 && keys[kept].compare(keys[index]) == 0)
            continue;
        sorted.append(list.at(index));
        kept = index;
    }
    list = sorted;
}

QStringList ComponentSearch::componentList(const QString& text) const {
    QStringList list = splitComponents(text);
    sortUnique(list);
    return list;
}

std::optional<QStringList> ComponentSearch::candidates(const QString& text, bool imageOnly,
                                                       const Step& step) const {
    const QString table = componentTable(imageOnly);
    const QStringList components = componentList(text);

    QStringList candidates;
    for (qsizetype index = 0; index < components.size(); ++index) {
        const QString& component = components.at(index);
        const Statement statement = componentStatement(table, component, occurrenceCount(text, component));
        // A query of its own for every component: whatever runs while `step` handles events
        // cannot move or reopen the rows being read.
        Query query(m_connection);
        query.setSql(statement.sql);
        query.setBindValues(statement.params);
        query.open();

        QStringList rows;
        QStringList& target = index == 0 ? candidates : rows;
        target.reserve(query.recordCount());
        for (int row = 0; row < query.recordCount(); ++row) {
            target.append(query.valueText(row, 0));
            if (!step())
                return std::nullopt;
        }
        if (index == 0)
            continue;

        const QSet<QString> wanted(candidates.cbegin(), candidates.cend());
        QStringList survivors;
        for (const QString& value : std::as_const(rows)) {
            if (wanted.contains(value))
                survivors.append(value);
            if (!step())
                return std::nullopt;
        }
        sortUnique(survivors);
        candidates = survivors;
    }
    return candidates;
}

void ComponentSearch::writeScratch(const QStringList& candidates) const {
    StatementExecutor executor(m_connection);
    executor.execute(QStringLiteral("begin;"));
    try {
        executor.execute(QStringLiteral("delete from tmp;"));
        for (const QString& value : candidates)
            executor.execute(QStringLiteral("insert INTO tmp(zi) VALUES (?);"), {value});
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
