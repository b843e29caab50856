#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The ideographic description sequences of ids.txt ("U+54C1<TAB>品<TAB>⿱口吅", several
// sequences per line with source tags such as "[GTKV]"), read as the structure of each
// character: which encoded parts it is built from, and which of those a reader would name.
//
// The rules that keep shape-splits out (split() below relaxes the first for whole characters):
// - the operands of an overlap (⿻) are strokes laid across each other, never parts;
// - a character whose sequence names only single strokes (水 ⿲㇇亅⿺乀丿) is a part of its own;
// - description characters that are no ideograph (①…⑳ for unencoded shapes, Greek and kana
//   stand-ins) are dropped; compatibility ideographs stand for their unified forms;
// - where a three-part row or column holds the two halves of a character around a middle part
//   (街 ⿲彳圭亍 around 行 ⿰彳亍), that character counts as a part too.
class IdsTable {
public:
    void addText(QStringView text);
    bool contains(const QString& character) const { return m_sequences.contains(character); }
    int size() const { return m_sequences.size(); }

    // The chosen sequence of a character: the first one tagged for the mainland (G), else the
    // first untagged one, else the first; empty when the file has none.
    QString sequence(const QString& character) const { return m_sequences.value(character); }

    // Every part at any depth, with how often it occurs (森 ⿱木林 gives 木 3 and 林 1). The
    // character itself is not listed. A cycle in the data is cut where it closes.
    QMap<QString, int> components(const QString& character) const;

    // The parts of the first level, in order, once each, nested descriptions flattened:
    // 金 ⿱人⿻王丷 → 人. Empty for a character that is a part of its own.
    QStringList parts(const QString& character) const;

    // How many parts came from the split-pair rule in the last components() calls.
    int splitPairsFound() const { return m_splitPairs; }

    // The first level of a character as a reader sees it, for the rules that build on it:
    // the parts of the chosen sequence with their counts (nested descriptions flattened), and
    // beside them, where `isWhole` accepts them,
    // - the operands of an overlap that are whole characters (果 ⿻日木 → 日 木; 金 ⿱人⿻王丷 →
    //   人 王), while strokes laid across stay dropped;
    // - the whole characters of the other sequences that the chosen one does not show (直
    //   ⿱十⿴且一, also ⿱十⿺𠃊目 → 目). A sequence of the same shape with other leaves (包 ⿹勹己
    //   beside ⿹勹巳) draws another region's glyph, not another reading of this one, and adds
    //   nothing.
    // A character whose sequences name only strokes, or only itself, has no parts here.
    struct Split {
        QList<QPair<QString, int>> parts; // in order of the sequence
        QMap<QString, int> splitPairs;    // 行 in 街: counted, but not descended into
        QStringList fromOverlaps;         // parts kept from an overlap
        QStringList fromOtherSequences;   // parts only another sequence shows
        bool placeholder = false;         // the chosen sequence holds a circled number (典 ⿱⑥八)
    };
    Split split(const QString& character, const std::function<bool(const QString&)>& isWhole) const;

    // Chooses the sequence of one line's fields after the character ("⿹勹巳[GTKV]", "⿹勹己[J]").
    static QString chooseSequence(const QStringList& sequences);
    // The text of a description character as the dictionary writes it, or empty when it is none
    // the dictionary keeps (circled numbers, non-ideographs).
    static QString keptCharacter(char32_t codePoint);
    static bool isStroke(char32_t codePoint);

private:
    struct Node {
        char32_t idc = 0;         // 0 for a leaf
        QString character;        // a leaf's character; empty when dropped
        bool placeholder = false; // a leaf for an unencoded shape (①…⑳)
        QVector<int> children;    // indexes into the tree
    };
    using Tree = QVector<Node>;
    // Parses a sequence into a tree whose root is element 0; empty on malformed text.
    static Tree parse(const QString& sequence);
    bool isAtomic(const QString& character, const Tree& tree) const;
    void collect(const QString& character, int multiplier, QMap<QString, int>& counts,
                 QStringList& path) const;
    void collectNode(const Tree& tree, int index, int multiplier, QMap<QString, int>& counts,
                     QStringList& path) const;
    void flatten(const Tree& tree, int index, QStringList& out) const;
    // The leaves of a tree with counts, in order; overlap operands only where `isWhole` takes
    // them. Returns false when nothing but strokes and the character itself is named.
    bool readerLeaves(const QString& character, const Tree& tree, int index,
                      const std::function<bool(const QString&)>& isWhole, QList<QPair<QString, int>>& out,
                      QStringList* fromOverlaps, bool* placeholder) const;
    void splitPairsOf(const Tree& tree, int index, QMap<QString, int>& out) const;
    static QString skeleton(const Tree& tree, int index);

    QHash<QString, QString> m_sequences;
    QHash<QString, Tree> m_trees;
    QHash<QString, QVector<Tree>> m_otherTrees; // the sequences not chosen, in file order
    QHash<QString, QString> m_pairs;            // "⿰彳亍" → 行
    mutable int m_splitPairs = 0;
};
