#pragma once

#include <QString>

// A folder of the program folder that a build fills anew (the pictures of zi2/, the stroke files
// of html/strokes/). It is filled beside its place, under a name of its own, and put in its place
// whole at the end: a build that stops half-way, killed or out of space, leaves the last complete
// folder where it was. What such a build left behind is cleared when the next one begins.
// Error policy: every failure throws BuildError naming the folder.
class StagedFolder {
public:
    // Clears what an earlier, interrupted build left and makes an empty folder to fill.
    explicit StagedFolder(const QString& finalPath);

    // The folder to fill.
    QString path() const { return m_final + QStringLiteral(".new"); }
    // Puts the filled folder in place of the old one, which is then removed.
    void commit();

private:
    QString previous() const { return m_final + QStringLiteral(".old"); }

    QString m_final;
};
