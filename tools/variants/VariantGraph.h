#pragma once

#include "VariantEntry.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <functional>
#include <vector>

class UnihanData;

// The variant links between the indexed characters, the one set that both the entry pages and
// the variant add-on show. Every link goes both ways and carries one relation:
//
// - a simplified/traditional pair (kTraditionalVariant, kSimplifiedVariant, either side naming
//   the other) is 繁体/简体 and nothing else, whatever the other fields say of it;
// - otherwise a pair named by kSemanticVariant, or by an explanation that calls one form a
//   variant of the other, is 异体; by kZVariant alone 字形变体; by kSpecializedSemanticVariant
//   alone 特定语义变体;
// - two characters that share a semantic or shape variant are 异体 of each other (污 汙 汚), and
//   a simplified character's 异体 include those of its traditional form (为 為 爲), since a
//   reader looking up the simplified form is after the whole group. One step is taken beyond
//   what Unihan states, never more: its chains of variants wander off to other characters, and
//   two simplified characters that share a traditional form (钟 锺 鍾) are not variants of each
//   other.
class VariantGraph {
public:
    struct Link {
        VariantEntry::Relation relation;
        char32_t codePoint;
    };

    // `indexed`: the characters with an entry, the only ones a link may name. `explanationPairs`:
    // character and other form, from explanations that describe one as a variant of the other.
    // `isTraditionalForm(simplified, traditional)` tells whether a form that kTraditionalVariant
    // names really is a traditional form (只 lists 戠); a pair it rejects is related only by the
    // other fields, if any. Without it every named form is.
    VariantGraph(const UnihanData& unihan, const std::vector<char32_t>& indexed,
                 const QVector<QPair<char32_t, char32_t>>& explanationPairs = {},
                 const std::function<bool(char32_t, char32_t)>& isTraditionalForm = {});

    // The links of a character: by relation in page order, then as the sources name them.
    QVector<Link> links(char32_t codePoint) const { return m_links.value(codePoint); }
    // The characters with at least one link, ascending.
    std::vector<char32_t> characters() const;

private:
    // Lower ranks win: a pair keeps the relation of the strongest statement about it.
    enum Rank { SimplifiedTraditional, Semantic, Shape, Grouped, SpecializedSemantic, None };
    struct Pair {
        Rank rank = None;
        VariantEntry::Relation relation = VariantEntry::Semantic; // as seen from the first side
        int order = 0;                                            // when it was first stated
    };
    void state(char32_t a, char32_t b, Rank rank, VariantEntry::Relation relation);
    static quint64 key(char32_t a, char32_t b) { return (quint64(a) << 32) | b; }

    QHash<quint64, Pair> m_pairs; // both ways: key(a, b) tells what b is to a
    QHash<char32_t, QVector<Link>> m_links;
    int m_statements = 0;
};
