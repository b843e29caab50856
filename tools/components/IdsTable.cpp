/*
 * Turns ids.txt lines into parsed trees, one chosen sequence per character plus the others in file
 * order, and answers structural queries over them. addText() fills the trees and then rebuilds the
 * index of two-part characters that the split-pair rule looks up, so queries belong after loading.
 * components() opens the trees of parts recursively through collect() and collectNode(), with a
 * path that cuts cycles, while parts() flattens only the first level. split() joins readerLeaves()
 * over the chosen tree with split pairs and with whole parts from other trees of a different
 * skeleton.
 */
#include "IdsTable.h"

#include "CharBlocks.h"

#include <algorithm>

namespace {

constexpr char32_t kOverlap = 0x2FFB;          // ⿻
constexpr char32_t kLeftToRight = 0x2FF0;      // ⿰
constexpr char32_t kAboveToBelow = 0x2FF1;     // ⿱
constexpr char32_t kLeftMiddleRight = 0x2FF2;  // ⿲
constexpr char32_t kAboveMiddleBelow = 0x2FF3; // ⿳

// Only ⿰ through ⿻ are read as operators; any later description character becomes a leaf that
// leaves text unread, so parse() rejects its sequence.
bool isIdc(char32_t cp) {
    return cp >= 0x2FF0 && cp <= 0x2FFB;
}

// ⿲ and ⿳ take three operands; every other operator here takes two.
int arity(char32_t idc) {
    return idc == kLeftMiddleRight || idc == kAboveMiddleBelow ? 3 : 2;
}

// Cuts from the first "[" and trims: "⿹勹巳[GTKV]" gives "⿹勹巳".
QString stripTag(QString sequence) {
    const int open = sequence.indexOf(QLatin1Char('['));
    if (open >= 0)
        sequence.truncate(open);
    return sequence.trimmed();
}

// The tag with its brackets, such as "[GTKV]", or empty when there is none.
QString tagOf(const QString& sequence) {
    const int open = sequence.indexOf(QLatin1Char('['));
    return open < 0 ? QString() : sequence.mid(open);
}

} // namespace

// The G test looks for the letter anywhere in the tag, so "[GTKV]" qualifies; an empty list gives
// an empty sequence.
QString IdsTable::chooseSequence(const QStringList& sequences) {
    for (const QString& s : sequences) {
        if (tagOf(s).contains(QLatin1Char('G')))
            return stripTag(s);
    }
    for (const QString& s : sequences) {
        if (tagOf(s).isEmpty())
            return stripTag(s);
    }
    return sequences.isEmpty() ? QString() : stripTag(sequences.first());
}

// Anything outside the ideograph, radical and stroke ranges, such as circled numbers or Latin,
// returns empty and becomes a dropped leaf.
QString IdsTable::keptCharacter(char32_t cp) {
    const bool ideograph = (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
                           (cp >= 0x20000 && cp <= 0x323AF) || cp == 0x3007;
    const bool radicalOrStroke = (cp >= 0x2E80 && cp <= 0x2FDF) || (cp >= 0x31C0 && cp <= 0x31EF);
    if (ideograph || radicalOrStroke)
        return CharBlocks::characterText(cp);
    // A compatibility ideograph stands for its unified form; the twelve unified ideographs of
    // that block have no other form and stay as they are.
    if ((cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x2F800 && cp <= 0x2FA1F))
        return CharBlocks::characterText(cp).normalized(QString::NormalizationForm_C);
    return QString();
}

// The CJK Strokes block plus the listed characters, which the rules treat as strokes rather than
// parts.
bool IdsTable::isStroke(char32_t cp) {
    static const std::u32string strokes = U"一丨丿丶乀乁乙乚乛亅𠃊𠃋𠃌𠃍𠃑𡿨";
    return (cp >= 0x31C0 && cp <= 0x31EF) || strokes.find(cp) != std::u32string::npos;
}

void IdsTable::addText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // Strips a trailing carriage return so that CRLF line ends do not reach the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        const QString character = fields[1].toString();
        // The second field must be one code point, and the first line for a character wins.
        if (CharBlocks::singleCodePoint(character) == 0 || m_sequences.contains(character))
            continue;
        QStringList sequences;
        for (qsizetype i = 2; i < fields.size(); ++i)
            sequences.append(fields[i].toString());
        const QString chosen = chooseSequence(sequences);
        const Tree tree = parse(chosen);
        // A character whose chosen sequence fails to parse is kept out of every table, so
        // contains() is false for it.
        if (tree.isEmpty())
            continue;
        m_sequences.insert(character, chosen);
        m_trees.insert(character, tree);
        QVector<Tree> others;
        bool chosenSeen = false;
        // Only the first copy of the chosen text is skipped; every other sequence that parses is
        // kept for split(), in file order.
        for (const QString& s : std::as_const(sequences)) {
            const QString text = stripTag(s);
            if (!chosenSeen && text == chosen) {
                chosenSeen = true;
                continue;
            }
            const Tree other = parse(text);
            if (!other.isEmpty())
                others.append(other);
        }
        if (!others.isEmpty())
            m_otherTrees.insert(character, others);
    }
    // The halves of two-part characters, for the split-pair rule.
    m_pairs.clear();
    for (auto it = m_trees.constBegin(); it != m_trees.constEnd(); ++it) {
        const Tree& t = it.value();
        if (t.size() != 3 || (t[0].idc != kLeftToRight && t[0].idc != kAboveToBelow))
            continue;
        const QString& a = t[t[0].children[0]].character;
        const QString& b = t[t[0].children[1]].character;
        if (a.isEmpty() || b.isEmpty())
            continue;
        const QString key = CharBlocks::characterText(t[0].idc) + a + b;
        // Several characters may share one description; the lowest code point stands for it.
        const auto found = m_pairs.constFind(key);
        // Comparing code points makes the choice independent of hash iteration order.
        if (found == m_pairs.constEnd() ||
            CharBlocks::singleCodePoint(it.key()) < CharBlocks::singleCodePoint(found.value()))
            m_pairs.insert(key, it.key());
    }
}

// Nodes are appended in preorder, so the root is index 0 and each operator records its children's
// indexes: ⿱口吅 gives ⿱ at 0 with children 1 and 2. Text that ends before an operator has all its
// operands, text left after the root, or empty text gives an empty tree.
IdsTable::Tree IdsTable::parse(const QString& sequence) {
    const QList<uint> cps = sequence.toUcs4();
    Tree tree;
    qsizetype pos = 0;
    // Recursive descent over the prefix notation; returns the node's index or -1.
    std::function<int()> node = [&]() -> int {
        if (pos >= cps.size())
            return -1;
        const char32_t cp = cps[pos++];
        const int index = tree.size();
        tree.append(Node());
        if (isIdc(cp)) {
            tree[index].idc = cp;
            for (int i = 0; i < arity(cp); ++i) {
                const int child = node();
                if (child < 0)
                    return -1;
                tree[index].children.append(child);
            }
        } else {
            tree[index].character = keptCharacter(cp);
            // keptCharacter() leaves the text of ①…⑳ empty, so only this flag remembers them.
            tree[index].placeholder = cp >= 0x2460 && cp <= 0x2473;
        }
        return index;
    };
    if (node() < 0 || pos != cps.size())
        return Tree();
    return tree;
}

// Atomic means no tree, a single-leaf sequence, an overlap at the root, or only dropped leaves,
// the character itself and strokes. 水 ⿲㇇亅⿺乀丿 is atomic because all its leaves are strokes.
bool IdsTable::isAtomic(const QString& character, const Tree& tree) const {
    if (tree.isEmpty() || tree[0].idc == 0 || tree[0].idc == kOverlap)
        return true;
    for (const Node& n : tree) {
        if (n.idc == 0 && !n.character.isEmpty() && n.character != character &&
            !isStroke(CharBlocks::singleCodePoint(n.character)))
            return false;
    }
    return true;
}

QMap<QString, int> IdsTable::components(const QString& character) const {
    QMap<QString, int> counts;
    QStringList path;
    collect(character, 1, counts, path);
    // Removes the character in case its own tree or a cycle reached it.
    counts.remove(character);
    return counts;
}

void IdsTable::collect(const QString& character, int multiplier, QMap<QString, int>& counts,
                       QStringList& path) const {
    const auto it = m_trees.constFind(character);
    // A character already on the path is not opened again. An atomic character is counted by its
    // caller but gives no parts of its own.
    if (it == m_trees.constEnd() || path.contains(character) || isAtomic(character, it.value()))
        return;
    path.append(character);
    collectNode(it.value(), 0, multiplier, counts, path);
    path.removeLast();
}

void IdsTable::collectNode(const Tree& tree, int index, int multiplier, QMap<QString, int>& counts,
                           QStringList& path) const {
    const Node& n = tree[index];
    if (n.idc == 0) {
        if (!n.character.isEmpty()) {
            // Counts add per occurrence while the multiplier passes through unchanged: 森 ⿱木林
            // counts 木 once here and twice more inside 林, 3 in all.
            counts[n.character] += multiplier;
            collect(n.character, multiplier, counts, path);
        }
        return;
    }
    if (n.idc == kOverlap)
        return;
    for (int child : n.children)
        collectNode(tree, child, multiplier, counts, path);
    // Split-pair rule: first and last operands must be leaves, since an operator node has an empty
    // character. ⿲ maps to ⿰ and ⿳ to ⿱, so 街 ⿲彳圭亍 looks up ⿰彳亍 and counts 行 without opening it,
    // and not while 行 is on the path.
    if (n.children.size() == 3) {
        const QString& first = tree[n.children[0]].character;
        const QString& last = tree[n.children[2]].character;
        if (!first.isEmpty() && !last.isEmpty()) {
            const char32_t pairIdc = n.idc == kLeftMiddleRight ? kLeftToRight : kAboveToBelow;
            const QString whole = m_pairs.value(CharBlocks::characterText(pairIdc) + first + last);
            if (!whole.isEmpty() && !path.contains(whole)) {
                counts[whole] += multiplier;
                // Nothing here resets the counter, so it sums over every call.
                ++m_splitPairs;
            }
        }
    }
}

QStringList IdsTable::parts(const QString& character) const {
    const auto it = m_trees.constFind(character);
    QStringList out;
    if (it == m_trees.constEnd() || isAtomic(character, it.value()))
        return out;
    // Leaves come left to right, each once; overlap subtrees give nothing.
    flatten(it.value(), 0, out);
    out.removeAll(character);
    return out;
}

void IdsTable::flatten(const Tree& tree, int index, QStringList& out) const {
    const Node& n = tree[index];
    if (n.idc == 0) {
        if (!n.character.isEmpty() && !out.contains(n.character))
            out.append(n.character);
        return;
    }
    if (n.idc == kOverlap)
        return;
    for (int child : n.children)
        flatten(tree, child, out);
}

bool IdsTable::readerLeaves(const QString& character, const Tree& tree, int index,
                            const std::function<bool(const QString&)>& isWhole,
                            QList<QPair<QString, int>>& out, QStringList* fromOverlaps,
                            bool* placeholder) const {
    const Node& n = tree[index];
    const auto addLeaf = [&](const QString& c) {
        auto it = std::find_if(out.begin(), out.end(), [&c](const auto& p) { return p.first == c; });
        if (it == out.end())
            out.append({c, 1});
        else
            ++it->second;
    };
    if (n.idc == 0) {
        // Strokes are still listed, but only a leaf that is neither a stroke nor the character
        // itself makes the result true.
        if (n.placeholder && placeholder)
            *placeholder = true;
        if (!n.character.isEmpty() && n.character != character)
            addLeaf(n.character);
        return !n.character.isEmpty() && n.character != character &&
               !isStroke(CharBlocks::singleCodePoint(n.character));
    }
    bool named = false;
    for (int child : n.children) {
        const Node& c = tree[child];
        if (n.idc != kOverlap) {
            // The recursive call comes first so that every child is visited even once named is
            // true; with named on the left, the rest would be skipped.
            named = readerLeaves(character, tree, child, isWhole, out, fromOverlaps, placeholder) || named;
        } else if (c.idc == 0 && c.placeholder && placeholder) {
            *placeholder = true;
        } else if (c.idc == 0 && !c.character.isEmpty() && c.character != character && isWhole &&
                   isWhole(c.character)) {
            // Under an overlap only direct leaves that isWhole accepts count; a nested description
            // there is ignored, and an accepted leaf makes named true even if it is a stroke.
            addLeaf(c.character);
            if (fromOverlaps && !fromOverlaps->contains(c.character))
                fromOverlaps->append(c.character);
            named = true;
        }
    }
    return named;
}

// The lookup of collectNode() made over one tree without opening other characters; post-order,
// each matching row or column adds one to its whole.
void IdsTable::splitPairsOf(const Tree& tree, int index, QMap<QString, int>& out) const {
    const Node& n = tree[index];
    if (n.idc == 0 || n.idc == kOverlap)
        return;
    for (int child : n.children)
        splitPairsOf(tree, child, out);
    if (n.children.size() != 3)
        return;
    const QString& first = tree[n.children[0]].character;
    const QString& last = tree[n.children[2]].character;
    if (first.isEmpty() || last.isEmpty())
        return;
    const char32_t pairIdc = n.idc == kLeftMiddleRight ? kLeftToRight : kAboveToBelow;
    const QString whole = m_pairs.value(CharBlocks::characterText(pairIdc) + first + last);
    if (!whole.isEmpty())
        ++out[whole];
}

// Replaces every leaf with "." and keeps the operators, so ⿹勹巳 and ⿹勹己 both give ⿹.. and count as
// one shape.
QString IdsTable::skeleton(const Tree& tree, int index) {
    const Node& n = tree[index];
    if (n.idc == 0)
        return QStringLiteral(".");
    QString out = CharBlocks::characterText(n.idc);
    for (int child : n.children)
        out += skeleton(tree, child);
    return out;
}

IdsTable::Split IdsTable::split(const QString& character,
                                const std::function<bool(const QString&)>& isWhole) const {
    Split out;
    const auto it = m_trees.constFind(character);
    if (it == m_trees.constEnd())
        return out;
    const Tree& tree = it.value();
    // When the chosen sequence names only strokes or the character itself, its parts and overlap
    // parts are cleared; the placeholder flag stays.
    if (!readerLeaves(character, tree, 0, isWhole, out.parts, &out.fromOverlaps, &out.placeholder)) {
        // Strokes only (水 ⿲㇇亅⿺乀丿): a part of its own.
        out.parts.clear();
        out.fromOverlaps.clear();
    } else {
        splitPairsOf(tree, 0, out.splitPairs);
        out.splitPairs.remove(character);
    }
    if (!isWhole)
        return out;
    const QString shape = skeleton(tree, 0);
    for (const Tree& other : m_otherTrees.value(character)) {
        // A same-shaped sequence only draws another glyph and adds nothing.
        if (skeleton(other, 0) == shape)
            continue;
        QList<QPair<QString, int>> leaves;
        if (!readerLeaves(character, other, 0, isWhole, leaves, nullptr, nullptr))
            continue;
        for (const auto& [part, count] : std::as_const(leaves)) {
            if (!isWhole(part))
                continue;
            auto found = std::find_if(out.parts.begin(), out.parts.end(),
                                      [&](const auto& p) { return p.first == part; });
            // A new part takes the other tree's count and an existing one is raised to the larger
            // (木 1 chosen, 2 other gives 2); only then is it listed in fromOtherSequences. Parts
            // come in this way even when the chosen sequence named only strokes.
            if (found == out.parts.end()) {
                out.parts.append({part, count});
            } else if (found->second < count) {
                found->second = count;
            } else {
                continue;
            }
            if (!out.fromOtherSequences.contains(part))
                out.fromOtherSequences.append(part);
        }
    }
    return out;
}
