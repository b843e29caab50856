/*
 * Works out a character's components from the structural table, cjk-decomp, the reader characters
 * and the corrections. firstLevel builds and caches one character's direct parts, and collect
 * walks those levels recursively, multiplying counts down the tree. of() takes one of three paths:
 * the structure under reader rules, the structure's own listing, or cjk-decomp alone. It then adds
 * equivalent ideographs and tallies what cjk-decomp listed that the result lacks. previousRound
 * rebuilds the earlier result for comparison.
 */
#include "ComponentRules.h"

#include "CharBlocks.h"

#include <algorithm>

namespace {
// A linear search keeps the list in order, and of() passes that order on as the entry page's
// parts.
QList<QPair<QString, int>>::iterator findPart(QList<QPair<QString, int>>& parts, const QString& part) {
    return std::find_if(parts.begin(), parts.end(), [&part](const auto& p) { return p.first == part; });
}
} // namespace

const ComponentRules::FirstLevel& ComponentRules::firstLevel(const QString& character) const {
    // Each character's first level is worked out once, then served from m_firstLevels.
    const auto cached = m_firstLevels.constFind(character);
    if (cached != m_firstLevels.constEnd())
        return cached.value();
    FirstLevel level;
    // isWhole is false for every character when no reader characters are set.
    const auto whole = [this](const QString& c) { return isWhole(c); };
    const IdsTable::Split split = m_ids.split(character, whole);
    level.parts = split.parts;
    level.otherSequenceParts = split.fromOtherSequences;
    level.splitPairs = split.splitPairs;
    level.overlapKept = !split.fromOverlaps.isEmpty();
    level.otherSequences = !split.fromOtherSequences.isEmpty();

    // Removals are applied before the cjk-decomp fallback, so namesWhole sees the corrected list
    // and the fallback loop can refuse the removed parts.
    const QStringList removed = m_corrections ? m_corrections->removed(character) : QStringList();
    const auto dropRemoved = [&]() {
        for (const QString& part : removed) {
            const auto it = findPart(level.parts, part);
            if (it != level.parts.end()) {
                level.parts.erase(it);
                level.corrected = true;
            }
        }
    };
    dropRemoved();

    // The other source stands in where this one names no whole character or leaves a shape
    // unnamed; beside a named part it only fills the gap, so counts never grow past the
    // larger of the two.
    const bool namesWhole = std::any_of(level.parts.cbegin(), level.parts.cend(),
                                        [&](const auto& p) { return isWhole(p.first); });
    // The fallback runs only with reader characters and only when the split left a placeholder or
    // no remaining part is a whole character.
    if (m_readers && (split.placeholder || !namesWhole)) {
        const auto typed = [this](const QString& c) { return m_readers->isTyped(c); };
        for (const auto& [part, count] : m_decomposition.plainSplit(character, typed)) {
            if (removed.contains(part))
                continue;
            const auto it = findPart(level.parts, part);
            // A new part is appended, and an existing one only rises to the larger count: ids 口×1
            // beside cjk-decomp 口×2 gives 2, not 3. decompositionSplit is set only when something
            // changed.
            if (it == level.parts.end())
                level.parts.append({part, count});
            else if (it->second < count)
                it->second = count;
            else
                continue;
            level.decompositionSplit = true;
        }
    }
    if (m_corrections) {
        // Added parts come last with a count of 1 and never duplicate a part already present.
        for (const QString& part : m_corrections->added(character)) {
            if (findPart(level.parts, part) == level.parts.end()) {
                level.parts.append({part, 1});
                level.corrected = true;
            }
        }
    }
    // The returned reference points into the cache, and a later insert may rehash and move it,
    // which is why collect copies.
    return m_firstLevels.insert(character, level).value();
}

void ComponentRules::collect(const QString& character, int multiplier, QMap<QString, int>& counts,
                             QStringList& path, int& splitPairs) const {
    // path holds the characters on the current descent; meeting one of them again would recurse
    // forever, so that branch adds nothing.
    if (path.contains(character))
        return;
    path.append(character);
    // A copy: deeper calls may add to the cache and move what a reference points to.
    const FirstLevel level = firstLevel(character);
    for (const auto& [part, count] : level.parts) {
        if (level.otherSequenceParts.contains(part))
            continue;
        // Counts multiply down the tree: a part twice inside a part that appears twice counts 4.
        counts[part] += multiplier * count;
        collect(part, multiplier * count, counts, path, splitPairs);
    }
    // A part only another sequence shows draws strokes the chosen one already counted (铅 ⿱𠘧口
    // beside ⿰钅㕣): what it brings raises a count to its own, never adds to it, so 铅 holds
    // one 口 and 蔑 one 艹.
    for (const auto& [part, count] : level.parts) {
        if (!level.otherSequenceParts.contains(part))
            continue;
        // Each such part is counted in its own map, then merged by maximum; if counts already
        // holds 口 1 and own gives 口 1, it stays 1.
        QMap<QString, int> own;
        own[part] = multiplier * count;
        collect(part, multiplier * count, own, path, splitPairs);
        for (auto it = own.constBegin(); it != own.constEnd(); ++it)
            counts[it.key()] = std::max(counts.value(it.key()), it.value());
    }
    // Split pairs count at this level's multiplier unless their key is on the current path; each
    // one bumps splitPairs, which of() reports.
    for (auto it = level.splitPairs.constBegin(); it != level.splitPairs.constEnd(); ++it) {
        if (!path.contains(it.key())) {
            counts[it.key()] += multiplier * it.value();
            ++splitPairs;
        }
    }
    // Popping keeps path to the current branch, so a part reached through two separate branches
    // counts on both.
    path.removeLast();
}

void ComponentRules::addEquivalents(const QString& character, Result& r) const {
    // The keys are copied first because inserting an ideograph below changes the map being walked.
    const QList<QString> keys = r.components.keys();
    for (const QString& key : keys) {
        const QString ideograph = m_equivalents.ideograph(key);
        if (ideograph.isEmpty() || ideograph == character)
            continue;
        int& count = r.components[ideograph];
        // A newly added ideograph is tallied as a shape form or a radical equivalent; either way
        // its count rises to the key's if that is larger. ⺙ with 1 and no 攵 adds 攵 with 1.
        if (count == 0)
            ++(m_equivalents.isShapeForm(key) ? r.shapeFormsAdded : r.radicalEquivalentsAdded);
        count = std::max(count, r.components.value(key));
    }
}

ComponentRules::Result ComponentRules::of(const QString& character) const {
    Result r;
    const QMap<QString, int> listed = m_decomposition.components(character);
    if (m_ids.contains(character) && m_readers) {
        r.fromStructure = true;
        QStringList path;
        collect(character, 1, r.components, path, r.splitPairsAdded);
        // A part leading back to the character is counted before the path check stops it, so the
        // character is removed from its own list.
        r.components.remove(character);
        // collect has already cached this character's first level, so this lookup only reads it.
        const FirstLevel& level = firstLevel(character);
        for (const auto& [part, count] : level.parts)
            r.parts.append(part);
        r.overlapKept = level.overlapKept;
        r.decompositionSplit = level.decompositionSplit;
        r.otherSequences = level.otherSequences;
        r.corrected = level.corrected;
    } else if (m_ids.contains(character)) {
        r.fromStructure = true;
        // splitPairsFound is a running total, so the difference gives this character's share.
        const int pairsBefore = m_ids.splitPairsFound();
        r.components = m_ids.components(character);
        r.splitPairsAdded = m_ids.splitPairsFound() - pairsBefore;
        r.parts = m_ids.parts(character);
    } else {
        r.components = m_decomposition.readerComponents(character);
        r.parts = m_decomposition.parts(character);
    }
    addEquivalents(character, r);

    // What cjk-decomp alone would have listed and the rules above leave out.
    const QMap<QString, int> readerListed = m_decomposition.readerComponents(character);
    // A cjk-decomp component absent both as itself and as its equivalent ideograph counts as
    // dropped. If the reader-rule listing lacks it too, it is counted as reached only through a
    // hidden-operand operator.
    for (auto it = listed.constBegin(); it != listed.constEnd(); ++it) {
        const QString ideograph = m_equivalents.ideograph(it.key());
        if (r.components.contains(it.key()) || (!ideograph.isEmpty() && r.components.contains(ideograph)))
            continue;
        ++r.shapeSplitsDropped;
        if (!readerListed.contains(it.key()))
            ++r.modifiedOperandsDropped;
    }
    return r;
}

QMap<QString, int> ComponentRules::previousRound(const QString& character) const {
    Result r;
    // Without reader rules: the structure's own listing where it has the character, otherwise
    // cjk-decomp under reader rules.
    r.components =
        m_ids.contains(character) ? m_ids.components(character) : m_decomposition.readerComponents(character);
    // Shape forms came with the reader rules; the previous round knew only radical forms.
    const QList<QString> keys = r.components.keys();
    for (const QString& key : keys) {
        const QString ideograph = m_equivalents.ideograph(key);
        // As in addEquivalents, but shape forms are skipped and nothing is tallied.
        if (ideograph.isEmpty() || ideograph == character || m_equivalents.isShapeForm(key))
            continue;
        int& count = r.components[ideograph];
        count = std::max(count, r.components.value(key));
    }
    return r.components;
}
