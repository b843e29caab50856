#pragma once

#include <QString>
#include <QVector>

// One answer of the recogniser: a character and its score; a higher score is a better match.
// Scores compare within one answer list, not across lists.
struct Candidate {
    QString character;
    float score = 0;
};

using Candidates = QVector<Candidate>;
