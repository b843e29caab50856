/*
 * Gives each pair of indexed characters one relation, drawn from Unihan's variant fields and
 * explanation pairs, and lists each character's links. Every statement goes through state, which
 * records both directions in m_pairs and keeps the lowest rank, while m_links gains a link only
 * the first time a pair is stated. Step order matters: grouping reads the semantic and shape pairs
 * already gathered in near, and specialized-semantic comes last. A final pass copies each pair's
 * settled relation into its links and sorts them.
 */
#include "VariantGraph.h"

#include "UnihanData.h"
#include "UnihanValues.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

using Relation = VariantEntry::Relation;

// Only simplified and traditional swap when seen from the other side; the other relations read the
// same both ways.
Relation reverseOf(Relation relation) {
    switch (relation) {
    case VariantEntry::Traditional:
        return VariantEntry::Simplified;
    case VariantEntry::Simplified:
        return VariantEntry::Traditional;
    default:
        return relation;
    }
}

// kSpecializedSemanticVariant entries sourced to Fenn's dictionary alone link characters that
// merely share a sense in one old usage (中 塚, 雨 馭); a reader takes them for real variants.
// Those are left out; an entry with another source, or none named, stays.
QString withoutFennOnly(const QString& value) {
    QStringList kept;
    for (const QString& item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int open = item.indexOf(QLatin1Char('<'));
        // An item is dropped when it has a source list after '<' and every source's name before
        // ':' is kFenn. An item without '<' is kept; one with '<' but nothing after it is dropped,
        // since the check starts true.
        bool fennOnly = open > 0;
        if (fennOnly) {
            for (const QString& source : item.mid(open + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                fennOnly = fennOnly && source.section(QLatin1Char(':'), 0, 0) == QLatin1String("kFenn");
        }
        if (!fennOnly)
            kept.append(item);
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

VariantGraph::VariantGraph(const UnihanData& unihan, const std::vector<char32_t>& indexed,
                           const QVector<QPair<char32_t, char32_t>>& explanationPairs,
                           const std::function<bool(char32_t, char32_t)>& isTraditionalForm) {
    const QSet<char32_t> known(indexed.begin(), indexed.end());
    auto forEachVariant = [&](UnihanData::Field field, auto&& f) {
        for (char32_t cp : indexed) {
            const UnihanData::Entry* entry = unihan.entry(cp);
            if (!entry || (*entry)[field].isEmpty())
                continue;
            const QString value = field == UnihanData::SpecializedSemanticVariant
                                      ? withoutFennOnly((*entry)[field])
                                      : (*entry)[field];
            for (char32_t variant : UnihanValues::variantCodePoints(value)) {
                if (variant != cp && known.contains(variant))
                    f(cp, variant);
            }
        }
    };

    const auto traditionalForm = [&](char32_t simplified, char32_t traditional) {
        return !isTraditionalForm || isTraditionalForm(simplified, traditional);
    };
    forEachVariant(UnihanData::TraditionalVariant, [&](char32_t a, char32_t b) {
        if (traditionalForm(a, b))
            state(a, b, SimplifiedTraditional, VariantEntry::Traditional);
    });
    // Here a names b as its simplified form, so b is the simplified side, and the predicate is
    // asked with the arguments swapped.
    forEachVariant(UnihanData::SimplifiedVariant, [&](char32_t a, char32_t b) {
        if (traditionalForm(b, a))
            state(a, b, SimplifiedTraditional, VariantEntry::Simplified);
    });

    // Semantic and shape variants as Unihan states them, both ways.
    QHash<char32_t, QVector<char32_t>> near;
    // near stays symmetric and free of repeats. Only semantic and shape pairs enter it, so
    // explanation pairs are linked but never grouped through.
    auto addNear = [&](char32_t a, char32_t b) {
        if (!near[a].contains(b))
            near[a].append(b);
        if (!near[b].contains(a))
            near[b].append(a);
    };
    forEachVariant(UnihanData::SemanticVariant, [&](char32_t a, char32_t b) {
        state(a, b, Semantic, VariantEntry::Semantic);
        addNear(a, b);
    });
    forEachVariant(UnihanData::ZVariant, [&](char32_t a, char32_t b) {
        state(a, b, Shape, VariantEntry::Shape);
        addNear(a, b);
    });
    for (const auto& [a, b] : explanationPairs) {
        if (known.contains(a) && known.contains(b))
            state(a, b, Semantic, VariantEntry::Semantic);
    }

    // Two steps at most: Unihan's chains of variants wander off to other characters further on
    // (衆 𬑔 … 帀 匝).
    for (auto it = near.constBegin(); it != near.constEnd(); ++it) {
        // A far that is the starting character itself is ignored by state. Grouped is weaker than
        // any direct statement made so far, so a pair already stated keeps its relation.
        for (char32_t middle : it.value()) {
            for (char32_t far : near.value(middle))
                state(it.key(), far, Grouped, VariantEntry::Semantic);
        }
    }
    // A simplified character takes in the variants of its traditional form.
    const QHash<char32_t, QVector<Link>> statedSoFar = m_links;
    for (auto it = statedSoFar.constBegin(); it != statedSoFar.constEnd(); ++it) {
        for (const Link& l : it.value()) {
            // Only links whose other side is currently the traditional form of this character are
            // expanded.
            if (m_pairs.value(key(it.key(), l.codePoint)).relation != VariantEntry::Traditional)
                continue;
            for (char32_t variant : near.value(l.codePoint))
                state(it.key(), variant, Grouped, VariantEntry::Semantic);
        }
    }

    // Its rank is weaker than Grouped, so it only relates pairs nothing earlier stated, and those
    // pairs get the latest order numbers.
    forEachVariant(UnihanData::SpecializedSemanticVariant, [&](char32_t a, char32_t b) {
        state(a, b, SpecializedSemantic, VariantEntry::SpecializedSemantic);
    });

    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        const char32_t self = it.key();
        for (Link& l : it.value())
            l.relation = m_pairs.value(key(self, l.codePoint)).relation;
        // Ties in relation fall back to statement order, e.g. a pair stated 3rd comes before one
        // stated 7th.
        std::stable_sort(it.value().begin(), it.value().end(), [&](const Link& a, const Link& b) {
            if (a.relation != b.relation)
                return a.relation < b.relation;
            return m_pairs.value(key(self, a.codePoint)).order < m_pairs.value(key(self, b.codePoint)).order;
        });
    }
}

void VariantGraph::state(char32_t a, char32_t b, Rank rank, VariantEntry::Relation relation) {
    if (a == b)
        return;
    Pair& pair = m_pairs[key(a, b)];
    // operator[] creates a pair ranked None, which any real rank beats; an equal or weaker rank
    // leaves the pair unchanged.
    if (rank >= pair.rank)
        return;
    const bool first = pair.rank == None;
    // A restatement keeps the first order number, so the link keeps its place within its relation.
    const int order = first ? ++m_statements : pair.order;
    pair = {rank, relation, order};
    m_pairs.insert(key(b, a), {rank, reverseOf(relation), order});
    if (first) {
        // The relation is settled once every statement is in.
        m_links[a].append({relation, b});
        m_links[b].append({reverseOf(relation), a});
    }
}

std::vector<char32_t> VariantGraph::characters() const {
    std::vector<char32_t> out;
    out.reserve(m_links.size());
    for (auto it = m_links.constBegin(); it != m_links.constEnd(); ++it)
        out.push_back(it.key());
    // m_links is a hash with no order of its own, so the keys are sorted here.
    std::sort(out.begin(), out.end());
    return out;
}
