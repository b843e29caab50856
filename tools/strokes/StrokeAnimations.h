#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The stroke paths of the npm package hanzi-writer-data: one file per character ("永.json",
// {"strokes": [...], "medians": [...], "radStrokes": [...]}), which the drawing library of the
// npm package hanzi-writer animates. Entry pages are local files that no server delivers, so
// the library and the paths reach them as plain scripts laid out under html/: the library as
// "hanzi-writer.min.js", each character's paths as "strokes/<code point>.js", which sets
// window.qingwuStrokes.
// Error policy: unreadable or malformed files of the package are skipped and counted; a
// missing folder throws BuildError.
class StrokeAnimations {
public:
    static constexpr const char* kLibraryFile = "hanzi-writer.min.js";
    static constexpr const char* kDataFolder = "strokes";

    // Every "<character>.json" of the unpacked package folder.
    void addPackage(const QString& packageDir);
    // One character's file; false when it is not a stroke list.
    bool addCharacter(const QString& zi, const QByteArray& json);

    bool contains(const QString& zi) const { return m_json.contains(zi); }
    int strokeCount(const QString& zi) const { return m_strokes.value(zi); }
    int size() const { return m_json.size(); }
    int skipped() const { return m_skipped; }

    // What an entry body of a character with paths holds: the drawing area with its step
    // button, beside the stroke digits, and the page's own script, which loads the library and
    // the paths once the page is shown. Both are kept short: every body carries them.
    static QString drawingArea(const QString& ucode);
    static QString pageScript();

    // "strokes/6C38.js", relative to html/.
    static QString dataFile(const QString& ucode);
    // The script that a data file holds.
    QByteArray dataScript(const QString& zi) const;

    // Lays out under `htmlDir` the library (copied from `libraryPath`) and the data file of each
    // character of `characters` (zi → ucode) that has paths; earlier data files are removed
    // first. Returns how many data files were written; throws BuildError when one cannot be.
    int writeLayout(const QString& htmlDir, const QString& libraryPath,
                    const QHash<QString, QString>& characters) const;

private:
    QHash<QString, QByteArray> m_json;
    QHash<QString, int> m_strokes;
    int m_skipped = 0;
};
