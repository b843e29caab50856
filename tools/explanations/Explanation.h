#pragma once

#include "CedictIndex.h"

#include <QString>
#include <QStringList>

// The basic explanation of a character (zidian.jb): its CC-CEDICT senses, one per line as
// "reading　sense", else Unihan's kDefinition split at ";" outside parentheses. A sense that only
// gives another pronunciation is folded into the reading of the entry's first line:
// "yà (Taiwan pronunciation yǎ)　second".
// The order a reader expects: senses of the main reading first, then the other readings, then
// proper names, surnames last. A line that calls the character a variant of itself belongs to
// the other form of its entry and is left out here; that form is returned for a cross-link.
class Explanation {
public:
    struct Counts {
        int lines = 0;
        int notationCleaned = 0; // lines whose brackets, classifiers or "pr." were rewritten
        int selfVariantsDropped = 0;
        int surnameLines = 0;
        int pronunciationNotesFolded = 0; // "Taiwan pr. [ya3]" moved beside the reading
    };

    // `mainReading` is the first Unihan reading, with marks.
    static QString of(const CedictIndex& cedict, const QString& character, const QString& mainReading,
                      const QString& unihanDefinition, Counts& counts, QStringList* otherForms = nullptr);
    // The same with the lines of each reading in the order of `readings` (the reading line's,
    // most used first); lines of readings not in it follow.
    static QString of(const CedictIndex& cedict, const QString& character, const QStringList& readings,
                      const QString& unihanDefinition, Counts& counts, QStringList* otherForms = nullptr);

    // Every sense of a word that says something itself, cleaned, joined with "; ".
    static QString wordGloss(const CedictIndex::Entry& entry, const QString& character);

    // The markup characters of the sources become their full-width forms, which read the same:
    // the program inserts the senses into the page without escaping.
    static QString plain(QString sense);
};
