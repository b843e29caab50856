#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The few characters whose parts the rules get wrong, kept as a table beside the code
// (reader-tables/part-corrections.txt), one character a line:
//
//     里 -甲   # 田 over 土; the 甲 of the overlap is those strokes laid across
//     谷 +口   # the 口 at the bottom, which no description names
//
// "-X" takes away a part that a rule adds and a reader would call wrong; "+X" gives a part a
// reader sees that no rule finds. The text after "#" says why and is required, so that every
// line can be checked by reading it. Corrections hold for the character itself, and so for every
// character built from it.
//
// Error policy: addText() throws BuildError for a line it cannot read, naming the line; the
// table is part of the program's own data, so a bad line is a mistake to fix, not to skip.
class PartCorrections {
public:
    void addText(QStringView text, const QString& origin);

    QStringList removed(const QString& character) const { return m_removed.value(character); }
    QStringList added(const QString& character) const { return m_added.value(character); }
    int lineCount() const { return m_lines; }

private:
    QHash<QString, QStringList> m_removed;
    QHash<QString, QStringList> m_added;
    int m_lines = 0;
};
