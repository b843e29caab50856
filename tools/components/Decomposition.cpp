/*
 * Holds the cjk-decomp data as a map from key to a node with an operator and operands, and answers
 * queries by walking it. Keys are characters or numbered intermediate forms. Walks pass through
 * numbered forms without listing them and list non-ASCII operands. components and readerComponents
 * count with repeat multipliers, and readerComponents refuses to enter nodes whose operator hides
 * its operands. parts lists operands without counts, plainSplit reads one level for the reader
 * rules, and strokeCount sums strokes from known counts.
 */
#include "Decomposition.h"

#include "CharBlocks.h"

#include <algorithm>

namespace {
// An operand made only of digits names another node rather than a character; the empty string is
// not one.
bool isNumberedForm(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!c.isDigit())
            return false;
    }
    return true;
}
} // namespace

void Decomposition::addText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // Lines look like "key:op(a,b)"; a line with no key before the colon or no ')' after the
        // '(' is skipped.
        const int colon = line.indexOf(QLatin1Char(':'));
        const int open = line.indexOf(QLatin1Char('('), colon + 1);
        const int close = open < 0 ? -1 : line.indexOf(QLatin1Char(')'), open + 1);
        if (colon <= 0 || close < 0)
            continue;
        const QString key = line.left(colon).toString();
        // Some keys are listed twice, the second time as a self-reference; the first stands.
        if (m_nodes.contains(key))
            continue;
        Node node;
        // The operator is the text between the colon and '(', possibly with a "/form" suffix.
        node.op = line.mid(colon + 1, open - colon - 1).toString();
        // Empty operands, as in "()" or "a,,b", are dropped.
        for (QStringView operand :
             line.mid(open + 1, close - open - 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            node.operands.append(operand.trimmed().toString());
        m_nodes.insert(key, node);
    }
}

int Decomposition::repeatCount(QStringView op) {
    const int slash = op.indexOf(QLatin1Char('/'));
    // A "/…" suffix plays no part in the copy count.
    const QStringView base = slash < 0 ? op : op.left(slash);
    if (base == QLatin1String("ra") || base == QLatin1String("rd") || base == QLatin1String("rstl"))
        return 2;
    // r3tr, r4sq, r5x…: the digit is the number of copies. The reflecting and rotating repeats
    // (rrefl, rrotu) show the operand once as itself and once transformed.
    if (base.size() >= 2 && base.at(0) == QLatin1Char('r') && base.at(1).isDigit())
        return base.at(1).digitValue();
    return 1;
}

QMap<QString, int> Decomposition::components(const QString& character) const {
    QMap<QString, int> counts;
    QStringList path;
    collect(character, 1, counts, path, false);
    // A node that leads back to the queried character would count it, so it is removed.
    counts.remove(character);
    return counts;
}

QMap<QString, int> Decomposition::readerComponents(const QString& character) const {
    QMap<QString, int> counts;
    QStringList path;
    collect(character, 1, counts, path, true);
    counts.remove(character);
    return counts;
}

QList<QPair<QString, int>>
Decomposition::plainSplit(const QString& character,
                          const std::function<bool(const QString&)>& isWhole) const {
    QList<QPair<QString, int>> out;
    const auto it = m_nodes.constFind(character);
    // No node, or no isWhole callback, gives an empty list, so the caller keeps its own split.
    if (it == m_nodes.constEnd() || !isWhole)
        return out;
    const int slash = it->op.indexOf(QLatin1Char('/'));
    const QString base = slash < 0 ? it->op : it->op.left(slash);
    const QString form = slash < 0 ? QString() : it->op.mid(slash + 1);
    // An operator whose form suffix is "o" gives no split.
    if (form == QLatin1String("o"))
        return out;
    static const QStringList layouts = {
        QStringLiteral("a"),   QStringLiteral("d"),   QStringLiteral("s"),   QStringLiteral("st"),
        QStringLiteral("sl"),  QStringLiteral("sb"),  QStringLiteral("sr"),  QStringLiteral("stl"),
        QStringLiteral("str"), QStringLiteral("sbl"), QStringLiteral("sbr"), QStringLiteral("split")};
    // Only repeats of more than one copy count as repeats; any other operator must be "w" or a
    // listed layout.
    const bool repeat = base.startsWith(QLatin1Char('r')) && repeatCount(base) > 1;
    const bool centredOverlay = base == QLatin1String("w");
    if (!repeat && !centredOverlay && !layouts.contains(base))
        return out;
    const int copies = repeat ? repeatCount(base) : 1;
    for (const QString& operand : it->operands) {
        // An operand that is the character itself or not whole is skipped, except under "w", where
        // one such operand cancels the whole split.
        if (operand == character || !isWhole(operand)) {
            if (centredOverlay)
                return {};
            continue;
        }
        auto found = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == operand; });
        // Equal operands merge: "a(木,木)" gives 木×2, and "r3tr(口)" gives 口×3.
        if (found == out.end())
            out.append({operand, copies});
        else
            found->second += copies;
    }
    return out;
}

bool Decomposition::hidesOperands(QStringView op) {
    return op.startsWith(QLatin1Char('m')) || op == QLatin1String("lock");
}

void Decomposition::collect(const QString& key, int multiplier, QMap<QString, int>& counts, QStringList& path,
                            bool readerRules) const {
    const auto it = m_nodes.constFind(key);
    // The walk stops at unknown keys and keys already on the path. Under reader rules it also
    // stops at operators starting with 'm' or equal to "lock", so none of their operands count.
    if (it == m_nodes.constEnd() || path.contains(key) || (readerRules && hidesOperands(it->op)))
        return;
    path.append(key);
    // copies carries the product of every repeat above: a two-copy repeat inside a three-copy one
    // gives each operand 6.
    const int copies = multiplier * repeatCount(it->op);
    for (const QString& operand : it->operands) {
        // A numbered form passes the multiplier on but is never counted itself.
        if (isNumberedForm(operand)) {
            collect(operand, copies, counts, path, readerRules);
        } else if (CharBlocks::singleCodePoint(operand) >= 0x80) {
            // ASCII operands ("?") mark shapes the data does not name.
            counts[operand] += copies;
            // After a character operand is counted, the walk continues into its own node, if it
            // has one.
            collect(operand, copies, counts, path, readerRules);
        }
    }
    path.removeLast();
}

QStringList Decomposition::parts(const QString& character) const {
    QStringList out;
    QStringList path;
    // Operands are listed once each in depth-first order of first meeting, with no counts; the
    // character itself is removed afterwards.
    collectParts(character, out, path);
    out.removeAll(character);
    return out;
}

void Decomposition::collectParts(const QString& key, QStringList& out, QStringList& path) const {
    const auto it = m_nodes.constFind(key);
    if (it == m_nodes.constEnd() || path.contains(key))
        return;
    path.append(key);
    for (const QString& operand : it->operands) {
        if (isNumberedForm(operand))
            collectParts(operand, out, path);
        else if (CharBlocks::singleCodePoint(operand) >= 0x80 && !out.contains(operand))
            out.append(operand);
    }
    path.removeLast();
}

int Decomposition::strokeCount(const QString& key, const std::function<int(const QString&)>& known) const {
    QStringList path;
    return strokeCount(key, known, path);
}

int Decomposition::strokeCount(const QString& key, const std::function<int(const QString&)>& known,
                               QStringList& path) const {
    // At the top call the node is decomposed even if its count is known; below it, a known count
    // is used instead of decomposing further.
    if (!path.isEmpty()) {
        if (const int n = known(key))
            return n;
    }
    const auto it = m_nodes.constFind(key);
    // 0 means unknown: no node, no operands, or a cycle.
    if (it == m_nodes.constEnd() || it->operands.isEmpty() || path.contains(key))
        return 0;
    path.append(key);
    int sum = 0;
    for (const QString& operand : it->operands) {
        const int n = strokeCount(operand, known, path);
        // One unknown operand makes the whole sum unknown, so a partial count is never returned.
        if (n == 0) {
            sum = 0;
            break;
        }
        sum += n;
    }
    path.removeLast();
    // A reflecting or rotating repeat draws its operand twice, once transformed.
    const int slash = it->op.indexOf(QLatin1Char('/'));
    const QString base = slash < 0 ? it->op : it->op.left(slash);
    const bool transformedCopy =
        base.startsWith(QLatin1String("rref")) || base.startsWith(QLatin1String("rrot"));
    // "rrefl(X)" with X of 3 strokes gives 6; "r3tr" multiplies by 3; other operators multiply by
    // 1.
    return sum * (transformedCopy ? 2 : repeatCount(it->op));
}
