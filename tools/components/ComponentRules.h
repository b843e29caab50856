#pragma once

#include "Decomposition.h"
#include "IdsTable.h"
#include "PartCorrections.h"
#include "RadicalEquivalents.h"
#include "ReaderCharacters.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// Decides the components of a character from the two decompositions. The structural one
// (ids.txt) is taken wherever it describes the character, since it names the parts a reader
// sees and not the shapes they were drawn from; cjk-decomp stands in elsewhere, under the same
// reader's rules (no modified-form operands, no interlocking strokes). A component written as a
// Kangxi or radical-supplement code point, or as a shape form of another character (𦍌), is
// listed once more as the character a reader types, with the same count, so that typing 攵 finds
// what holds ⺙ and 羊 finds 美.
//
// Given the characters a reader types (setReaderCharacters), the structure is read as a reader
// sees it, each step counted in the result:
// 1. overlaps keep their whole-character operands (果 ⿻日木 → 日 木);
// 2. where ids.txt names only the character itself, only strokes, or leaves a circled-number
//    placeholder, the first level of cjk-decomp stands in, for plain layouts and whole
//    operands only (東 w(木,日), 典 ⿱⑥八 → 曲);
// 3. the whole characters that the file's other sequences show join the chosen one's (直 → 目);
// 4. the shape forms above;
// 5. the corrections table takes away or adds what the rules get wrong or miss;
// 6. every part brings its own parts along, those found by these rules too (赖 → 束 → 木).
// Without reader characters the previous rules hold unchanged (previousRound()).
//
// Not thread-safe: the first level of each character is kept once worked out.
class ComponentRules {
public:
    struct Result {
        QMap<QString, int> components;   // for the component search, with counts
        QStringList parts;               // the first level, for the entry page
        bool fromStructure = false;      // taken from ids.txt
        int shapeSplitsDropped = 0;      // cjk-decomp listed them, the structure does not
        int modifiedOperandsDropped = 0; // of those, reached only through a modified form
        int radicalEquivalentsAdded = 0;
        int shapeFormsAdded = 0;
        int splitPairsAdded = 0;
        // Which reader rules changed this character's own first level.
        bool overlapKept = false;
        bool decompositionSplit = false;
        bool otherSequences = false;
        bool corrected = false;
    };

    ComponentRules(const IdsTable& ids, const Decomposition& decomposition,
                   const RadicalEquivalents& equivalents)
        : m_ids(ids), m_decomposition(decomposition), m_equivalents(equivalents) {}

    void setReaderCharacters(const ReaderCharacters* readers) { m_readers = readers; }
    void setCorrections(const PartCorrections* corrections) { m_corrections = corrections; }

    Result of(const QString& character) const;
    // The components as the rules before the reader rules made them: the structure's own
    // parts, overlaps dropped, and the radical forms' ideographs.
    QMap<QString, int> previousRound(const QString& character) const;

private:
    struct FirstLevel {
        QList<QPair<QString, int>> parts;
        QStringList otherSequenceParts; // parts only another sequence shows (rule 3)
        QMap<QString, int> splitPairs;
        bool overlapKept = false;
        bool decompositionSplit = false;
        bool otherSequences = false;
        bool corrected = false;
    };
    const FirstLevel& firstLevel(const QString& character) const;
    void collect(const QString& character, int multiplier, QMap<QString, int>& counts, QStringList& path,
                 int& splitPairs) const;
    bool isWhole(const QString& character) const { return m_readers && m_readers->isWhole(character); }
    void addEquivalents(const QString& character, Result& r) const;

    const IdsTable& m_ids;
    const Decomposition& m_decomposition;
    const RadicalEquivalents& m_equivalents;
    const ReaderCharacters* m_readers = nullptr;
    const PartCorrections* m_corrections = nullptr;
    mutable QHash<QString, FirstLevel> m_firstLevels;
};
