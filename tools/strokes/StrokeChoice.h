#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Picks the stroke order and the stroke count shown together, so that the page never
// contradicts itself: the order whose length is the count, from the mainland section of the
// stroke table first, then the Taiwan one; failing that, an order whose length is another
// count the sources give for the character (a second kTotalStrokes value, a count of
// ucs-strokes.txt), which then becomes the count, since it belongs to the form the order draws.
namespace StrokeChoice {

enum class Source { None, Mainland, Taiwan };

struct Choice {
    QString order;
    int count = 0;
    Source source = Source::None;
    bool countChanged = false; // the count is not the first kTotalStrokes value
    bool agrees = true;        // false only when an order and a count are both known and differ
};

// `counts`: the first kTotalStrokes value first, then any others; 0 and repeats are ignored.
Choice choose(const QStringList& mainland, const QStringList& taiwan, const QList<int>& counts);

// "4,5" of ucs-strokes.txt or "8 9" of kTotalStrokes → the numbers.
QList<int> parseCounts(const QString& value);

// ucs-strokes.txt ("U+4E17<TAB>丗<TAB>4,5") → the counts of each character.
QHash<QString, QList<int>> ucsStrokes(QStringView text);

} // namespace StrokeChoice
