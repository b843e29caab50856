/*
 * Reads and writes the one-line text form of a character, (character (value …) (width …) (height
 * …) (strokes ((x y) …) …)). parse() first builds a tree of atoms and lists with the recursive
 * Reader, which refuses deep nesting. It then checks that tree part by part into a Parsed.
 * format() writes the same form with coordinates rounded to integers. Each failure returns false
 * with a message, most of them naming an offset in the line.
 */
#include "InkText.h"

#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

namespace InkText {

namespace {

// A node of the expression: an atom, or a list of nodes. `offset` is where it starts in the
// line, for messages.
struct Node {
    bool isList = false;
    QString atom;
    std::vector<Node> items;
    int offset = 0;
};

// Holds a reference to the text, so the string must outlive the Reader; m_pos only moves forward.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    // Accepts exactly one list: optional space, a "(", the list, then nothing but space. An atom
    // alone is rejected before read() runs.
    bool readAll(Node* root, QString* error) {
        skipSpace();
        if (m_pos >= m_text.size()) {
            *error = QStringLiteral("the line is empty");
            return false;
        }
        if (m_text[m_pos] != QLatin1Char('(')) {
            *error = QStringLiteral("expected \"(character\" at offset %1").arg(m_pos);
            return false;
        }
        if (!read(root, error, 0))
            return false;
        skipSpace();
        if (m_pos < m_text.size()) {
            *error = QStringLiteral("unexpected text after the closing parenthesis at offset %1").arg(m_pos);
            return false;
        }
        return true;
    }

private:
    // Deep enough for (character (strokes ((x y)))), with room to spare; deeper input is
    // refused rather than recursed into.
    static constexpr int kMaxDepth = 8;

    void skipSpace() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // An atom runs until space or a parenthesis, so "(a(b))" reads as the atom a followed by the
    // list (b). An atom ends without its own error, so the caller decides what it may be.
    bool read(Node* node, QString* error, int depth) {
        skipSpace();
        node->offset = m_pos;
        if (m_pos >= m_text.size()) {
            *error = QStringLiteral("the line ends before its closing parenthesis");
            return false;
        }
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char(')')) {
            *error = QStringLiteral("unexpected \")\" at offset %1").arg(m_pos);
            return false;
        }
        if (c != QLatin1Char('(')) {
            const int start = m_pos;
            while (m_pos < m_text.size() && !m_text[m_pos].isSpace() && m_text[m_pos] != QLatin1Char('(') &&
                   m_text[m_pos] != QLatin1Char(')'))
                ++m_pos;
            node->atom = m_text.mid(start, m_pos - start);
            return true;
        }
        // Lists at depths 0 to 7 are read; a list at depth 8 is refused before its contents, so
        // recursion stays within 8 nested lists.
        if (depth >= kMaxDepth) {
            *error = QStringLiteral("lists nested too deeply at offset %1").arg(m_pos);
            return false;
        }
        node->isList = true;
        ++m_pos;
        for (;;) {
            skipSpace();
            if (m_pos >= m_text.size()) {
                *error = QStringLiteral("the line ends before its closing parenthesis");
                return false;
            }
            if (m_text[m_pos] == QLatin1Char(')')) {
                ++m_pos;
                return true;
            }
            // The child is placed in the vector first and filled in place, so no Node is copied.
            // On an error the partial tree is dropped with the root.
            node->items.emplace_back();
            if (!read(&node->items.back(), error, depth + 1))
                return false;
        }
    }

    const QString& m_text;
    int m_pos = 0;
};

// True for a list whose first item is the given atom, such as (width 300).
bool isNamed(const Node& node, const char* name) {
    return node.isList && !node.items.empty() && !node.items[0].isList &&
           node.items[0].atom == QLatin1String(name);
}

bool readInteger(const Node& node, const char* what, int* value, QString* error) {
    bool ok = false;
    // A list in place of a number fails with ok left false. toInt() also rejects decimals such as
    // 3.5 and values outside the int range.
    const int v = node.isList ? 0 : node.atom.toInt(&ok);
    if (!ok) {
        *error =
            QStringLiteral("%1 at offset %2 is not an integer").arg(QLatin1String(what)).arg(node.offset);
        return false;
    }
    *value = v;
    return true;
}

// Takes exactly (name n) with n greater than 0. Because zero is refused here, parse() can use 0 to
// mean "not given".
bool readSize(const Node& node, const char* name, int* value, QString* error) {
    if (node.items.size() != 2) {
        *error =
            QStringLiteral("(%1 …) at offset %2 takes one number").arg(QLatin1String(name)).arg(node.offset);
        return false;
    }
    if (!readInteger(node.items[1], name, value, error))
        return false;
    if (*value <= 0) {
        *error = QStringLiteral("%1 at offset %2 must be positive")
                     .arg(QLatin1String(name))
                     .arg(node.items[1].offset);
        return false;
    }
    return true;
}

// Item 0 is the atom "strokes", so stroke numbers in messages start at 1. Each stroke must hold at
// least one point, and each point exactly two integers.
bool readStrokes(const Node& node, Ink* ink, QString* error) {
    if (node.items.size() < 2) {
        *error = QStringLiteral("(strokes …) at offset %1 has no stroke").arg(node.offset);
        return false;
    }
    for (size_t s = 1; s < node.items.size(); ++s) {
        const Node& stroke = node.items[s];
        if (!stroke.isList || stroke.items.empty()) {
            *error =
                QStringLiteral("stroke %1 at offset %2 is not a list of points").arg(s).arg(stroke.offset);
            return false;
        }
        QVector<QPointF> points;
        for (const Node& point : stroke.items) {
            int x = 0, y = 0;
            if (!point.isList || point.items.size() != 2) {
                *error = QStringLiteral("the point at offset %1 is not (x y)").arg(point.offset);
                return false;
            }
            if (!readInteger(point.items[0], "x", &x, error) || !readInteger(point.items[1], "y", &y, error))
                return false;
            points.append(QPointF(x, y));
        }
        ink->strokes.append(points);
    }
    return true;
}

} // namespace

bool parse(const QString& line, Parsed* out, QString* error) {
    Node root;
    if (!Reader(line).readAll(&root, error))
        return false;
    if (!isNamed(root, "character")) {
        *error = QStringLiteral("the line does not start with \"(character\"");
        return false;
    }
    *out = Parsed();
    int width = 0, height = 0;
    bool hasStrokes = false;
    // Parts may come in any order and may repeat. A later value, width or height replaces an
    // earlier one, and a later strokes part replaces the earlier strokes through the clear()
    // below.
    for (size_t i = 1; i < root.items.size(); ++i) {
        const Node& part = root.items[i];
        if (isNamed(part, "value")) {
            // Any single atom is taken as the value; its length is not checked here.
            if (part.items.size() != 2 || part.items[1].isList) {
                *error = QStringLiteral("(value …) at offset %1 takes one character").arg(part.offset);
                return false;
            }
            out->value = part.items[1].atom;
        } else if (isNamed(part, "width")) {
            if (!readSize(part, "width", &width, error))
                return false;
        } else if (isNamed(part, "height")) {
            if (!readSize(part, "height", &height, error))
                return false;
        } else if (isNamed(part, "strokes")) {
            out->ink.strokes.clear();
            if (!readStrokes(part, &out->ink, error))
                return false;
            hasStrokes = true;
        } else {
            *error = QStringLiteral("unknown part at offset %1 (expected value, width, height or strokes)")
                         .arg(part.offset);
            return false;
        }
    }
    // A missing value is allowed and leaves the value empty. Example: a line with strokes but no
    // width or height fails with "the character has no (width …), (height …)".
    if (width == 0 || height == 0 || !hasStrokes) {
        QStringList missing;
        if (width == 0)
            missing << QStringLiteral("(width …)");
        if (height == 0)
            missing << QStringLiteral("(height …)");
        if (!hasStrokes)
            missing << QStringLiteral("(strokes …)");
        *error = QStringLiteral("the character has no %1").arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    out->ink.canvas = QSizeF(width, height);
    return true;
}

// The value is written as it stands, with no quoting, and its part is left out when empty. The
// canvas size and the coordinates are rounded with lround, so 12.5 becomes 13.
QString format(const Ink& ink, const QString& value) {
    QString text = QStringLiteral("(character ");
    if (!value.isEmpty())
        text += QStringLiteral("(value %1) ").arg(value);
    text += QStringLiteral("(width %1) (height %2) (strokes")
                .arg(std::lround(ink.canvas.width()))
                .arg(std::lround(ink.canvas.height()));
    for (const auto& stroke : ink.strokes) {
        text += QStringLiteral(" (");
        for (int i = 0; i < stroke.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(' ');
            text += QStringLiteral("(%1 %2)").arg(std::lround(stroke[i].x())).arg(std::lround(stroke[i].y()));
        }
        text += QLatin1Char(')');
    }
    // Closes the strokes list and then the character list.
    text += QStringLiteral("))");
    return text;
}

} // namespace InkText
