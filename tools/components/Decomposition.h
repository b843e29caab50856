#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The character decompositions of cjk-decomp ("江:a(氵,工)", "森:r3tr(木)", "10017:d/t(一,10018)").
// Keys are characters or numbered intermediate forms (shapes that no encoded character has);
// the operator says how the operands are arranged, and repeating operators (ra, rd, r3tr, r4sq…)
// place their one operand several times.
class Decomposition {
public:
    void addText(QStringView text);
    bool contains(const QString& key) const { return m_nodes.contains(key); }

    // Every encoded character found at any depth of the decomposition of `character`, with how
    // often it occurs in the tree (a repeat multiplies; 森 holds 木 three times, and so 十 and
    // 八 three times each). Numbered forms are expanded and never listed; the character itself
    // is not listed. A cycle in the data is cut where it closes.
    QMap<QString, int> components(const QString& character) const;

    // The same with the rules of what a reader calls a part: the operand of a modified-form
    // operator (口:mc(囗), 钅:ml(金)) is a shape the character was made from, not a part of it,
    // and interlocking strokes (女:lock(㇛,丆)) are no parts either; neither is descended into.
    QMap<QString, int> readerComponents(const QString& character) const;

    // The first level of the decomposition, kept only where it is a plain layout and only the
    // operands that `isWhole` accepts, with their counts: side by side and top to bottom (a, d,
    // also with their merged /m, touching /t and spread /s forms), the surrounds (s, st, stl…,
    // split), and the plain repeats (ra 林, rd 出, r3tr 森). An overlapping form (/o: 甲 d/o) and
    // the overlays placed off centre (wt, wb…: 央 wt(大,冂)) are strokes laid across, a lock or
    // a modified form (m…) is a shape the character was drawn from, and a reflected or rotated
    // repeat is no copy a reader sees: none of them gives anything. A centred overlay (w) counts
    // only when every operand is whole (東 w(木,日)), since with a stroke for operand it is a
    // frame with strokes inside (日 w(口,一)), the shape-split a reader never makes.
    QList<QPair<QString, int>> plainSplit(const QString& character,
                                          const std::function<bool(const QString&)>& isWhole) const;

    // Operators whose operands are no parts: the modified forms (m…) and interlocks (lock).
    static bool hidesOperands(QStringView op);

    // The encoded characters of the first level of the decomposition, in order and once each,
    // with numbered forms expanded to their own parts: 江 → 氵 工. Empty for a character the
    // data does not decompose.
    QStringList parts(const QString& character) const;

    // The stroke count of a shape that no stroke table lists (a radical form such as ⺀), as the
    // sum over its operands, with repeats: ⺀ = rd(丶) = 2. `known` gives the count of a
    // character that other data knows, or 0. Returns 0 when some operand stays unknown.
    int strokeCount(const QString& key, const std::function<int(const QString&)>& known) const;

    // How many copies of its operands an operator places: "ra" 2, "r3tr" 3, "a" 1.
    static int repeatCount(QStringView op);

private:
    struct Node {
        QString op;
        QStringList operands;
    };
    void collect(const QString& key, int multiplier, QMap<QString, int>& counts, QStringList& path,
                 bool readerRules) const;

    int strokeCount(const QString& key, const std::function<int(const QString&)>& known,
                    QStringList& path) const;
    void collectParts(const QString& key, QStringList& out, QStringList& path) const;

    QHash<QString, Node> m_nodes;
};
