#pragma once

#include "Candidate.h"
#include "Ink.h"

#include <QIODevice>
#include <functional>

// The loop of the command-line recogniser, without the program around it: reads characters in
// their text form, one per line, and answers each with its candidates.
//   - a character line gets one line: up to `count` candidates, best first, separated by spaces
//     (an empty line when nothing matches);
//   - a bad line gets one message on the error stream, "line N: <what is wrong>", and an empty
//     answer line, so that answers stay in step with the questions; reading goes on;
//   - blank lines are skipped without an answer;
//   - a line longer than kMaxLineBytes, one holding a NUL byte or one that is not UTF-8 is a bad
//     line; a long one is skipped without being held in memory.
// Lines are UTF-8; a final line without a line feed is read too.
class HandwritingLines {
public:
    using Classify = std::function<Candidates(const Ink&, int count)>;
    // Room for a character of the most strokes the recogniser keeps, each drawn with thousands
    // of points; the recogniser reduces them anyway.
    static constexpr qint64 kMaxLineBytes = 1024 * 1024;

    HandwritingLines(Classify classify, int count = 10) : m_classify(std::move(classify)), m_count(count) {}

    // Returns the number of bad lines.
    int run(QIODevice& in, QIODevice& out, QIODevice& err);

private:
    Classify m_classify;
    int m_count;
};
