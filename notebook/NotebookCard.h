#pragma once

#include <QString>

// One character as the notebook keeps it and as a flashcard row carries it. The fields are read
// from the dictionary when the character is added, so that the notebook and its export stand on
// their own: another machine, or the command line, needs no dictionary to write them.
struct NotebookCard {
    QString character;
    QString readings;    // with tone marks, separated by spaces: "cháng zhǎng"
    QString gloss;       // English, senses separated by "; "
    QString sense;       // the first Chinese sense, where the character has one
    QString senseSource; // the dictionary that sense comes from, named
    int strokes = 0;     // total strokes; 0 when unknown
    qint64 addedAt = 0;  // milliseconds since the epoch; 0 for a card that is not stored yet

    bool operator==(const NotebookCard& other) const {
        return character == other.character && readings == other.readings && gloss == other.gloss &&
               sense == other.sense && senseSource == other.senseSource && strokes == other.strokes;
    }
};
