#pragma once

#include "GuoyuDictionary.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Everything the dictionary holds about one indexed character, gathered from the sources
// before anything is written: the columns of ziindex, zidian and zipy, and what the entry body
// shows besides them.
struct CharRecord {
    struct Word {
        QString text;    // the word as written with the character's own script
        QString reading; // with tone marks
        QString gloss;
    };

    int id = 0;
    char32_t codePoint = 0;
    QString zi;
    QString ucode;
    int bhs = 0;    // 0: unknown
    QString bishun; // stroke order in digits 1-5
    QString wu86;
    QString cj;
    QString fc;
    QString bs; // the radical's ideograph
    int residualStrokes = -1;
    QString kangxiu;                // Kangxi dictionary page
    bool kangxiInDictionary = true; // false: Unihan marks the position as not really there
    bool orderAgreesWithCount = true;
    int hydzd = 0;                 // Hanyu Da Zidian page, 0 for none
    int commonness = 0;            // rank in modern use, 1 the most common (CommonnessRank)
    QStringList readings;          // with tone marks, once each, the general-standard ones first
    int mainReadingCount = 0;      // how many of `readings` make the reading line; the rest are 其他读音
    QString jb;                    // senses, one per line, CR LF between lines
    QMap<QString, int> components; // at every depth, with counts: the component search
    QStringList parts;             // first level only: what the entry page shows
    // The variant links, as the variant graph relates them; the add-on shows the same.
    QStringList traditional;
    QStringList simplified;
    QStringList otherVariants; // 异体
    QStringList specializedVariants;
    QStringList shapeVariants;
    // Forms that the explanation names as this character's other form; the graph links them.
    QStringList explanationVariants;
    QVector<Word> words;
    bool strokeAnimation = false; // the stroke paths of the animation are laid out for it
    // The 國語小字典 entries its page shows: its own, then those of its traditional forms.
    QVector<GuoyuEntry> guoyu;
    int tghNumber = 0; // place in the 2013 list of common characters, 0 when not listed
};
