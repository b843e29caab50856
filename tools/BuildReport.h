#pragma once

#include "CharRecord.h"
#include "ComponentRules.h"
#include "GuoyuChoice.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What a build did, printed at its end: how many characters have a value in each column,
// and how often each rule that corrects the sources applied.
struct BuildReport {
    // Components.
    int componentsFromStructure = 0; // characters decomposed by ids.txt
    int componentsFromDecomp = 0;    // by cjk-decomp, where ids.txt has nothing
    int extEFWithComponents = 0;
    int shapeSplitsDropped = 0;      // (character, component) pairs cjk-decomp listed and the rules drop
    int modifiedOperandsDropped = 0; // of those, reached only through a modified form or interlock
    int radicalEquivalentsAdded = 0; // ⺙ also listed as 攵
    int splitPairsAdded = 0;         // 行 in 街
    int pickerComponentsSkipped = 0; // unassigned, not drawable, or a radical form beside its ideograph
    static constexpr int kCommonCharacters = 3500;
    // The reader rules: characters whose own first level each rule changed, those changed only
    // through a part, and the components before and after, in all and for the 3,500 common
    // characters (the first level of the general-standard list).
    struct ComponentTally {
        qint64 rows = 0;
        int commonWithout = 0;
        qint64 commonRows = 0;
        int commonWithBox = 0; // 囗, the enclosure
    };
    int readerCharacters = 0;
    int partCorrectionLines = 0;
    int overlapsKept = 0;
    int decompositionSplits = 0;
    int otherSequencesJoined = 0;
    int shapeFormsAdded = 0;
    int partsCorrected = 0;
    int changedThroughParts = 0;
    int componentsChanged = 0;
    int commonCharacters = 0;
    ComponentTally before;
    ComponentTally after;
    void countReaderRules(const ComponentRules::Result& result, const QMap<QString, int>& previous,
                          int generalStandardNumber);
    // Stroke orders.
    int ordersFromMainland = 0;
    int ordersFromTaiwan = 0;
    int countsTakenFromOrderForm = 0;
    QStringList contradictions; // characters whose order and count still differ
    int ordersAndCounts = 0;    // characters with both
    // Explanations.
    int explanationLines = 0;
    int notationCleaned = 0;
    int selfVariantsDropped = 0;
    int surnameLines = 0;
    int pronunciationNotesFolded = 0;
    // The 國語小字典: characters with an entry of their own, characters shown one through their
    // traditional form, and how many of the common characters (kTGH 1 to 3500) get one.
    int guoyuOwn = 0;
    int guoyuThroughTraditional = 0;
    int guoyuCommon = 0;
    int guoyuEntries = 0;    // entries read
    int guoyuCharacters = 0; // characters the source has entries for
    GuoyuChoice::Counts guoyuChoice;
    int traditionalFormsDropped = 0; // kTraditionalVariant forms that are not traditional forms (只 戠)
    // Coverage.
    int compatibilityIndexed = 0;
    int kangxiPagesHidden = 0; // kangxiu kept, but the page is not shown

    // The lines to print, column coverage first.
    QStringList lines(const QVector<CharRecord>& records) const;
};
