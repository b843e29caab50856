/*
 * Settles which stroke order a page shows and the count that goes with it, and turns stroke-count
 * values into the list that choose takes. choose tries an order whose length is the first count,
 * then one whose length is any listed count, then the first order of either section. ucsStrokes
 * reads each table line through parseCounts.
 */
#include "StrokeChoice.h"

#include <QRegularExpression>

namespace StrokeChoice {

Choice choose(const QStringList& mainland, const QStringList& taiwan, const QList<int>& counts) {
    Choice c;
    c.count = counts.value(0, 0);
    const QList<QPair<const QStringList*, Source>> sections = {{&mainland, Source::Mainland},
                                                               {&taiwan, Source::Taiwan}};
    // With no count both searches are skipped; an empty list gives count 0 through value(0, 0).
    if (c.count > 0) {
        for (const auto& [orders, source] : sections) {
            for (const QString& order : *orders) {
                if (order.size() == c.count) {
                    c.order = order;
                    c.source = source;
                    return c;
                }
            }
        }
        // Example: counts {8, 9} and a mainland section holding only a 9-stroke order. The first
        // pass finds nothing, this pass takes that order, and the count becomes 9.
        for (const auto& [orders, source] : sections) {
            for (const QString& order : *orders) {
                if (counts.contains(static_cast<int>(order.size()))) {
                    c.order = order;
                    c.source = source;
                    c.count = static_cast<int>(order.size());
                    c.countChanged = true;
                    return c;
                }
            }
        }
    }
    for (const auto& [orders, source] : sections) {
        if (!orders->isEmpty()) {
            c.order = orders->first();
            c.source = source;
            break;
        }
    }
    // Only this fallback can disagree; the early returns keep the default true, since their
    // order's length is the count.
    c.agrees = c.order.isEmpty() || c.count == 0 || c.order.size() == c.count;
    return c;
}

QList<int> parseCounts(const QString& value) {
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    QList<int> out;
    for (const QString& v : value.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // "8 9 0 8" gives {8, 9}: zero, negatives, non-numbers and repeats are dropped, and
        // first-seen order is kept.
        if (ok && n > 0 && !out.contains(n))
            out.append(n);
    }
    return out;
}

QHash<QString, QList<int>> ucsStrokes(QStringView text) {
    QHash<QString, QList<int>> out;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char('\t'));
        // Blank lines and lines with fewer than three tab fields are skipped. Field 1 is the key,
        // and a later line for the same key replaces the earlier one.
        if (fields.size() >= 3) {
            const QList<int> counts = parseCounts(fields[2].trimmed().toString());
            if (!counts.isEmpty())
                out.insert(fields[1].toString(), counts);
        }
    }
    return out;
}

} // namespace StrokeChoice
