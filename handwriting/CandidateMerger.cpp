/*
 * Merges two ranked lists. Each list is first turned into scores relative to its own best entry.
 * Shape entries are then walked before stroke entries, so equal merged scores keep the shape
 * model's order through the stable sort. The result is finally cut to `count`.
 */
#include "CandidateMerger.h"

#include <QHash>
#include <algorithm>

namespace CandidateMerger {

namespace {

struct Relative {
    QHash<QString, double> score; // relative to the best, so ≤ 0
    double floor = 0;             // the lowest, for characters the list lacks
};

// Takes the list as best first: the front's score is the reference, so the front gets 0 and later
// entries get negative scores. Example: scores 5, 3, 1 become 0, -2, -4, with floor -4. An empty
// list gives an empty map with floor 0, so every character gets 0 from it.
Relative relative(const Candidates& list) {
    Relative r;
    if (list.isEmpty())
        return r;
    const double best = list.front().score;
    for (const Candidate& c : list) {
        const double s = c.score - best;
        // A character listed twice (by two stroke counts) keeps its better score.
        auto it = r.score.find(c.character);
        if (it == r.score.end())
            r.score.insert(c.character, s);
        else
            *it = std::max(*it, s);
        r.floor = std::min(r.floor, s);
    }
    return r;
}

} // namespace

Candidates merged(const Candidates& strokes, const Candidates& shape, int count, double strokeWeight) {
    const Relative byStrokes = relative(strokes), byShape = relative(shape);
    Candidates out;
    QHash<QString, bool> seen;
    for (const Candidates* list : {&shape, &strokes}) {
        for (const Candidate& c : *list) {
            if (seen.contains(c.character))
                continue;
            seen.insert(c.character, true);
            // Example with weight 2: shape score -1, and a character the stroke list lacks with
            // stroke floor -4, gives -1 + 2 × -4 = -9.
            const double s = byShape.score.value(c.character, byShape.floor) +
                             strokeWeight * byStrokes.score.value(c.character, byStrokes.floor);
            out.append({c.character, float(s)});
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // A negative count is raised to 0, which gives an empty list.
    out.resize(std::min<int>(std::max(count, 0), out.size()));
    return out;
}

} // namespace CandidateMerger
