#pragma once

#include <QString>
#include <QVector>

// One character of the add-on: what its page shows and where its variants lead.
// The dictionary tool fills these from Unihan; the add-on reads them back from its data file.
struct VariantEntry {
    // How a variant relates to the character whose page lists it, in the order pages show them.
    enum Relation { Traditional, Simplified, Semantic, SpecializedSemantic, Shape, RelationCount };

    struct Link {
        Relation relation = Semantic;
        QString name; // the variant's page name
        bool operator==(const Link& other) const { return relation == other.relation && name == other.name; }
    };

    // The page name: the code point in lower-case hex, at least four digits ("9580", "2000b").
    // It never contains "fu", so the window's path rule always takes the "fr" branch for it.
    QString name;
    QString zi;
    int radical = 0; // Kangxi radical number 1-214; 0 when Unihan gives none
    QString radicalZi;
    int residualStrokes = -1; // strokes beyond the radical; -1 when unknown
    QVector<Link> links;

    // "繁体", "简体", "异体", "特定语义变体", "字形变体".
    static QString relationLabel(Relation relation);
    // The page name of a code point.
    static QString nameOf(char32_t codePoint);
};
