/*
 * Builds a statement that replays a list of ids in its own order. The ids are packed into one text
 * of seven-digit runs, a recursive counter walks the runs, and each run is joined to the table's
 * id column.
 */
#include "ListReplay.h"

#include "CharIds.h"

namespace ListReplay {

namespace {
constexpr int kIdWidth = 7;
} // namespace

Statement ofIds(const QStringList& ids, int matched, const QString& givenTable) {
    QString packed;
    packed.reserve(ids.size() * kIdWidth);
    int count = 0;
    for (const QString& id : ids) {
        bool ok = false;
        const qlonglong value = id.toLongLong(&ok);
        // Ids that do not parse, are negative or are longer than seven characters are skipped and
        // not counted.
        if (!ok || value < 0 || id.size() > kIdWidth)
            continue;
        // For example, "42" becomes "0000042"; ids {"5","x","123"} pack to "00000050000123" with a
        // count of 2.
        packed += QStringLiteral("%1").arg(value, kIdWidth, 10, QLatin1Char('0'));
        ++count;
    }
    // The table is chosen from the first id as given, even when that id was skipped above; an
    // empty list reads ziindex.
    const bool imageOnly = !ids.isEmpty() && CharIds::isImageOnly(ids.first().toLongLong());
    // A negative matched becomes the packed count, so the limit max(?2, ?3) then equals the number
    // of ids.
    const QString table = !givenTable.isEmpty() ? givenTable
                          : imageOnly           ? QStringLiteral("zihai6")
                                                : QStringLiteral("ziindex");
    // The n-th id is the n-th run of seven digits; the rows come in that order.
    return {QStringLiteral(
                "with recursive k(n) as (select 0 where ?2 > 0 union all select n + 1 from k where "
                "n + 1 < ?2) select %1.id as ID1,%1.id as ID ,%1.zi as 汉字 from k cross join %1 where "
                "%1.id = cast(substr(?1, n * %2 + 1, %2) as integer) order by k.n limit max(?2, ?3)")
                .arg(table)
                .arg(kIdWidth),
            {packed, count, matched < 0 ? count : matched}};
}

} // namespace ListReplay
