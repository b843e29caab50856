#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The Unihan values of the ideographs that no indexed id is left for: Extensions G and H, the
// image-only characters. Only the few properties their rows need are kept, the source
// references (kIRG_*Source) among them, which the indexed characters do not use.
// Fed with the same Unihan files as UnihanData, one file's text at a time.
class ImageOnlyUnihan {
public:
    struct Entry {
        QString rsUnicode;
        QString totalStrokes;
        QString definition;
        QStringList sources; // "GHZR-10110.18", "UK-02764": G source first, then as listed
    };

    // Extension G (U+30000-U+3134F) and Extension H (U+31350-U+323AF).
    static bool isImageOnly(char32_t codePoint);

    void addText(QStringView text);
    bool addLine(QStringView line);

    const Entry* entry(char32_t codePoint) const;
    // Every code point with a radical, ascending.
    std::vector<char32_t> codePoints() const;

private:
    QHash<char32_t, Entry> m_entries;
};
