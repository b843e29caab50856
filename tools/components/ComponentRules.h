#pragma once

#include "Decomposition.h"
#include "IdsTable.h"
#include "RadicalEquivalents.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Decides the components of a character from the two decompositions. The structural one
// (ids.txt) is taken wherever it describes the character, since it names the parts a reader
// sees and not the shapes they were drawn from; cjk-decomp stands in elsewhere, under the same
// reader's rules (no modified-form operands, no interlocking strokes). A component written as a
// Kangxi or radical-supplement code point is listed once more as its unified ideograph, with the
// same count, so that typing 攵 finds what holds ⺙.
class ComponentRules {
public:
    struct Result {
        QMap<QString, int> components;   // for the component search, with counts
        QStringList parts;               // the first level, for the entry page
        bool fromStructure = false;      // taken from ids.txt
        int shapeSplitsDropped = 0;      // cjk-decomp listed them, the structure does not
        int modifiedOperandsDropped = 0; // of those, reached only through a modified form
        int radicalEquivalentsAdded = 0;
    };

    ComponentRules(const IdsTable& ids, const Decomposition& decomposition,
                   const RadicalEquivalents& equivalents)
        : m_ids(ids), m_decomposition(decomposition), m_equivalents(equivalents) {}

    Result of(const QString& character) const;

private:
    const IdsTable& m_ids;
    const Decomposition& m_decomposition;
    const RadicalEquivalents& m_equivalents;
};
