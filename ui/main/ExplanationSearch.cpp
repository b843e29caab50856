/*
 * Runs the reverse lookup by explanation on its own connection. setUp configures that connection
 * before it opens. rankedList runs the matching statement there, scores every row with
 * ExplanationRanking, and returns a statement that replays the best ids in order. Only the sorted
 * ids cross over to the result list, which is why that list can run on another connection.
 */
#include "ExplanationSearch.h"

#include "Connection.h"
#include "ExplanationRanking.h"
#include "ListReplay.h"
#include "Query.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <vector>

namespace ExplanationSearch {

void setUp(Connection& dictionary, bool fillCache) {
    dictionary.setSpecificOption(QStringLiteral("TextMatch"), QStringLiteral("True"));
    // The explanations take about 3.5 MB of pages; the engine's default cache is 2 MB.
    QStringList statements = {QStringLiteral("pragma cache_size = -8000")};
    // Every text is read whole (a match needs it), with the pages it overflows into.
    if (fillCache)
        statements << QStringLiteral("select count(*) from zidian_jb where jb glob '*'");
    dictionary.setSessionStatements(statements);
}

SearchStatements::Statement rankedList(Connection& search, const QString& text,
                                       const SearchStatements::TraditionalForms& traditionalForms) {
    const SearchStatements::Statement matching =
        SearchStatements::forMode(SearchStatements::Mode::Explanation, text, traditionalForms);
    Query matches(&search);
    matches.setSql(matching.sql);
    matches.setBindValues(matching.params);
    matches.open();
    const ExplanationRanking ranking(text, traditionalForms);
    std::vector<std::pair<ExplanationRanking::Key, int>> keys;
    keys.reserve(matches.recordCount());
    for (int row = 0; row < matches.recordCount(); ++row) {
        // Columns read: 0 is the id, 2 the character, 3 the explanation text, 4 the commonness
        // rank.
        const qint64 id = matches.valueText(row, 0).toLongLong();
        const QString rank = matches.valueText(row, 4);
        keys.push_back(
            {ranking.key(matches.valueText(row, 2), matches.valueText(row, 3),
                         rank.isEmpty() ? std::numeric_limits<qint64>::max() : rank.toLongLong(), id),
             row});
    }
    // Only the first kListCap keys are put in order; the rest stay unsorted and are never read.
    // Key compares the id last, so ties come out in the same order on every run.
    const auto shown = keys.begin() + std::min<qsizetype>(keys.size(), SearchStatements::kListCap);
    std::partial_sort(keys.begin(), shown, keys.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ids;
    for (auto it = keys.begin(); it != shown; ++it)
        ids.append(matches.valueText(it->second, 0));
    // The full match count, not the shown count, goes to ofIds.
    const ListReplay::Statement list = ListReplay::ofIds(ids, int(keys.size()), QStringLiteral("zidian_jb"));
    return {list.sql, list.params, QStringLiteral("select 1 where ?3 > %1").arg(SearchStatements::kListCap)};
}

} // namespace ExplanationSearch
