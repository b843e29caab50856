/*
 * Turns the counters a build gathers into its printed summary. `countReaderRules` runs once per
 * character and adds that character's rule results and its before-and-after component figures to
 * the struct's fields. `lines` then counts, over the finished records, how many have a value in
 * each column. It formats those counts and every stored counter into one string per printed line.
 * `lines` is const and only reads the counters, so it belongs after every record and report call.
 */
#include "BuildReport.h"

namespace {
// Formats a part against its whole with a one-decimal percentage; share(7, 8) gives "7 of 8
// (87.5%)", and a whole of 0 prints 0.0% instead of dividing by zero.
QString share(int part, int whole) {
    return QStringLiteral("%1 of %2 (%3%)")
        .arg(part)
        .arg(whole)
        .arg(whole > 0 ? 100.0 * part / whole : 0.0, 0, 'f', 1);
}
} // namespace

void BuildReport::countReaderRules(const ComponentRules::Result& result, const QMap<QString, int>& previous,
                                   int generalStandardNumber) {
    overlapsKept += result.overlapKept;
    decompositionSplits += result.decompositionSplit;
    otherSequencesJoined += result.otherSequences;
    // Counts characters, not forms: a character that gained three shape forms adds 1.
    shapeFormsAdded += result.shapeFormsAdded > 0;
    partsCorrected += result.corrected;
    // QMap equality compares keys and counts, so a changed count alone also marks the character as
    // changed.
    const bool changed = result.components != previous;
    componentsChanged += changed;
    // A change with no rule of the character's own firing must have come through one of its parts;
    // every flag must be false and no shape form added.
    changedThroughParts += changed && !result.overlapKept && !result.decompositionSplit &&
                           !result.otherSequences && !result.corrected && result.shapeFormsAdded == 0;
    // Only general-standard numbers 1 to 3500 count as common; 0 means not listed.
    // `commonCharacters` is filled only here, so the averages and the 國語小字典 share in `lines`
    // depend on this running for each character.
    const bool common = generalStandardNumber > 0 && generalStandardNumber <= kCommonCharacters;
    commonCharacters += common;
    const QString box = QStringLiteral("囗");
    // The same figures are taken for the previous round's components and for the rules' result, so
    // each before/after pair in the report is measured alike.
    for (const auto& [tally, components] :
         {std::pair<ComponentTally*, const QMap<QString, int>*>{&before, &previous},
          {&after, &result.components}}) {
        // Adds distinct components (map keys), not their counts.
        tally->rows += components->size();
        if (common) {
            tally->commonWithout += components->isEmpty();
            tally->commonRows += components->size();
            tally->commonWithBox += components->contains(box);
        }
    }
}

QStringList BuildReport::lines(const QVector<CharRecord>& records) const {
    const int n = records.size();
    int bhs = 0, bishun = 0, wu86 = 0, cj = 0, fc = 0, bs = 0, kangxiu = 0, hydzd = 0, readings = 0, jb = 0,
        components = 0, parts = 0, words = 0;
    qint64 componentRows = 0;
    // Each counter counts characters that have a value, not the values; `bhs` and `hydzd` use 0
    // for unknown, hence the > 0 tests.
    for (const CharRecord& r : records) {
        bhs += r.bhs > 0;
        bishun += !r.bishun.isEmpty();
        wu86 += !r.wu86.isEmpty();
        cj += !r.cj.isEmpty();
        fc += !r.fc.isEmpty();
        bs += !r.bs.isEmpty();
        kangxiu += !r.kangxiu.isEmpty();
        hydzd += r.hydzd > 0;
        readings += !r.readings.isEmpty();
        jb += !r.jb.isEmpty();
        components += !r.components.isEmpty();
        // Sums distinct components per character; qint64 because it totals over every record.
        componentRows += r.components.size();
        parts += !r.parts.isEmpty();
        words += !r.words.isEmpty();
    }
    QStringList out;
    out << QStringLiteral("coverage of %1 characters:").arg(n);
    // The list order is the print order, and each name is the label printed before its share.
    const QList<QPair<const char*, int>> columns = {{"ziindex.bhs", bhs},
                                                    {"ziindex.bishun", bishun},
                                                    {"ziindex.wu86", wu86},
                                                    {"zidian.cj", cj},
                                                    {"zidian.fc", fc},
                                                    {"zidian.bs", bs},
                                                    {"ziindex.kangxiu", kangxiu},
                                                    {"ziindex.hydzd", hydzd},
                                                    {"zipy (readings)", readings},
                                                    {"zidian.jb", jb},
                                                    {"zibujian (components)", components},
                                                    {"entry parts", parts},
                                                    {"entry words", words}};
    for (const auto& [name, count] : columns)
        out << QStringLiteral("  %1: %2").arg(QString::fromLatin1(name), share(count, n));
    out << QStringLiteral("components: %1 rows; %2 characters from ids.txt, %3 from cjk-decomp; "
                          "%4 of Extensions E and F")
               .arg(componentRows)
               .arg(componentsFromStructure)
               .arg(componentsFromDecomp)
               .arg(extEFWithComponents);
    out << QStringLiteral("  shape-splits dropped: %1 (of which modified-form operands and interlocks: %2)")
               .arg(shapeSplitsDropped)
               .arg(modifiedOperandsDropped);
    out << QStringLiteral("  radical forms also listed as their ideograph: %1; split pairs added: %2; "
                          "picker candidates skipped: %3")
               .arg(radicalEquivalentsAdded)
               .arg(splitPairsAdded)
               .arg(pickerComponentsSkipped);
    out << QStringLiteral(
               "  reader rules, characters changed: overlaps kept %1; cjk-decomp splits where ids.txt "
               "names none %2; other sequences joined %3; shape forms %4; corrections %5 (table of "
               "%6 lines); through their parts only %7; %8 in all (%9 whole characters a reader types)")
               .arg(overlapsKept)
               .arg(decompositionSplits)
               .arg(otherSequencesJoined)
               .arg(shapeFormsAdded)
               .arg(partsCorrected)
               .arg(partCorrectionLines)
               .arg(changedThroughParts)
               .arg(componentsChanged)
               .arg(readerCharacters);
    // Rows per common character to two decimals: 7000 rows over 3500 characters give "2.00", and
    // no common characters give "0.00".
    const auto average = [](qint64 rows, int characters) {
        return QString::number(characters > 0 ? double(rows) / characters : 0.0, 'f', 2);
    };
    out << QStringLiteral("  component rows %1 before the reader rules, %2 after; of %3 common characters: "
                          "without components %4 → %5, components on average %6 → %7, listing 囗 %8 → %9")
               .arg(before.rows)
               .arg(after.rows)
               .arg(commonCharacters)
               .arg(before.commonWithout)
               .arg(after.commonWithout)
               .arg(average(before.commonRows, commonCharacters))
               .arg(average(after.commonRows, commonCharacters))
               .arg(before.commonWithBox)
               .arg(after.commonWithBox);
    out << QStringLiteral("stroke orders: %1 from the mainland section, %2 from the Taiwan section; "
                          "%3 counts taken from the form of the order")
               .arg(ordersFromMainland)
               .arg(ordersFromTaiwan)
               .arg(countsTakenFromOrderForm);
    // The share is taken against characters that have both an order and a count, not against all
    // characters.
    out << QStringLiteral("  order and count disagree: %1")
               .arg(share(contradictions.size(), ordersAndCounts));
    // Prints the disagreeing characters 60 to a line with no separator; 130 characters give lines
    // of 60, 60 and 10.
    for (int i = 0; i < contradictions.size(); i += 60)
        out << QStringLiteral("    ") + contradictions.mid(i, 60).join(QString());
    out << QStringLiteral(
               "explanations: %1 lines; notation rewritten in %2; self-variant lines moved "
               "to their own form: %3; surname lines put last: %4; pronunciation notes moved beside the "
               "reading: %5")
               .arg(explanationLines)
               .arg(notationCleaned)
               .arg(selfVariantsDropped)
               .arg(surnameLines)
               .arg(pronunciationNotesFolded);
    // The third figure is the sum of the two that follow it.
    out << QStringLiteral("國語小字典: %1 entries for %2 characters; Chinese explanations for %3 characters, "
                          "%4 directly and %5 through their traditional form")
               .arg(guoyuEntries)
               .arg(guoyuCharacters)
               .arg(guoyuOwn + guoyuThroughTraditional)
               .arg(guoyuOwn)
               .arg(guoyuThroughTraditional);
    out << QStringLiteral("  common characters (kTGH 1-%1) with a Chinese explanation: %2")
               .arg(kCommonCharacters)
               .arg(share(guoyuCommon, commonCharacters));
    out << QStringLiteral(
               "  entries of traditional forms outside the character's standard readings left out: %1; "
               "pages reaching the Taiwan form through a variant: %2; Taiwan readings marked: %3; "
               "Unihan traditional forms that are not traditional forms: %4")
               .arg(guoyuChoice.traditionalEntriesDropped)
               .arg(guoyuChoice.reachedThroughVariants)
               .arg(guoyuChoice.taiwanReadings)
               .arg(traditionalFormsDropped);
    out << QStringLiteral("coverage rules: %1 compatibility ideographs indexed; %2 Kangxi pages not shown "
                          "(Unihan marks them as not in that dictionary)")
               .arg(compatibilityIndexed)
               .arg(kangxiPagesHidden);
    return out;
}
