#pragma once

#include "VariantEntry.h"

#include <QVector>

// Two entries that point at each other: 門 (9580), whose simplified and semantic variant is 门
// (95e8), and 门, whose traditional form is 門.
inline QVector<VariantEntry> sampleVariantEntries() {
    VariantEntry men;
    men.name = QStringLiteral("9580");
    men.zi = QStringLiteral("門");
    men.radical = 169;
    men.radicalZi = QStringLiteral("門");
    men.residualStrokes = 0;
    men.links = {{VariantEntry::Simplified, QStringLiteral("95e8")},
                 {VariantEntry::Semantic, QStringLiteral("95e8")}};
    VariantEntry men2 = men;
    men2.name = QStringLiteral("95e8");
    men2.zi = QStringLiteral("门");
    men2.links = {{VariantEntry::Traditional, QStringLiteral("9580")}};
    return {men, men2};
}
