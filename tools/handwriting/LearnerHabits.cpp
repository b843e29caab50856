/*
 * Adds learner habits to a copy already distorted by InkDistorter. copyOf makes the distorted copy
 * and seeds its own mt19937 from the seed, the copy number and the character. Then, according to
 * the family, it calls swapNeighbours, joinNeighbours, reverseOne and resample, each of which
 * changes the Ink in place. All random choices come from that one engine in a fixed order, so
 * adding or reordering a draw changes every copy made after it.
 */
#include "LearnerHabits.h"

#include "InkDistorter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace LearnerHabits {

namespace {

// Uniform in [low, high), written out so that copies are the same with every standard library.
double uniform(std::mt19937& random, double low, double high) {
    // Keeps the top 27 bits of a 32-bit output, which gives a value in [0, 1) in steps of 2⁻²⁷.
    return low + (high - low) * (double(random() >> 5) / double(1u << 27));
}

int below(std::mt19937& random, int n) {
    // Uses a modulo rather than a distribution object, so the result is the same with every
    // standard library; an n of 0 or 1 gives 0 without drawing.
    return n <= 1 ? 0 : int(random() % std::uint32_t(n));
}

} // namespace

void swapNeighbours(Ink& ink, std::mt19937& random) {
    const int n = int(ink.strokes.size());
    if (n < 2)
        return;
    // i ranges over 0 to n − 2, so stroke i + 1 always exists.
    const int i = below(random, n - 1);
    std::swap(ink.strokes[i], ink.strokes[i + 1]);
}

void reverseOne(Ink& ink, std::mt19937& random) {
    if (ink.strokes.isEmpty())
        return;
    auto& stroke = ink.strokes[below(random, int(ink.strokes.size()))];
    std::reverse(stroke.begin(), stroke.end());
}

void joinNeighbours(Ink& ink, std::mt19937& random, int run, double bend) {
    const int n = int(ink.strokes.size());
    // The run is capped at the number of strokes; if fewer than two strokes can be joined, nothing
    // changes.
    run = std::min(run, n);
    if (run < 2)
        return;
    // first ranges over 0 to n − run, so every stroke of the run exists; with 5 strokes and a run
    // of 3, first is 0, 1 or 2.
    const int first = below(random, n - run + 1);
    QVector<QPointF> joined = ink.strokes[first];
    for (int s = first + 1; s < first + run; ++s) {
        const QVector<QPointF>& next = ink.strokes[s];
        if (joined.isEmpty() || next.isEmpty()) {
            joined += next;
            continue;
        }
        // The pen stays down from the end of one stroke to the start of the next.
        const QPointF from = joined.back(), to = next.front(), d = to - from;
        const double bulge = uniform(random, -bend, bend);
        const QPointF normal(-d.y(), d.x());
        // Adds three points at t = 0.25, 0.5 and 0.75. The factor 4t(1 − t) is 0 at the ends and 1
        // in the middle, and the normal is as long as the gap, so the largest offset is bulge ×
        // the gap length.
        for (int k = 1; k < 4; ++k) {
            const double t = k / 4.0;
            joined.append(from + d * t + normal * (bulge * 4 * t * (1 - t)));
        }
        joined += next;
    }
    ink.strokes[first] = joined;
    // Removes the strokes taken into the joined one, so the stroke count falls by run − 1.
    ink.strokes.remove(first + 1, run - 1);
}

void resample(Ink& ink, double step) {
    for (auto& stroke : ink.strokes) {
        if (stroke.size() < 2)
            continue;
        QVector<QPointF> out{stroke.front()};
        double carried = 0; // length walked since the last point kept
        for (int i = 1; i < stroke.size(); ++i) {
            const QPointF a = stroke[i - 1], d = stroke[i] - a;
            const double length = std::hypot(d.x(), d.y());
            // The next point lies `step` along the path from the last point kept, even across
            // segment ends. Example: with step 10 and segments of 6 then 8, nothing is added on
            // the first segment and carried becomes 6. On the second segment at = 4 gives a point,
            // and carried becomes 4.
            double at = step - carried;
            while (at < length) {
                out.append(a + d * (at / length));
                at += step;
            }
            carried = length - (at - step);
        }
        // The original last point is appended if it is missing, so the stroke still ends where it
        // was drawn.
        if (out.back() != stroke.back())
            out.append(stroke.back());
        stroke = out;
    }
}

Ink copyOf(const Ink& ideal, const QString& character, int copy, std::uint32_t seed, Family family) {
    Ink ink = InkDistorter(seed).distorted(ideal, character, copy);
    // Its own stream, apart from InkDistorter's, keyed the same way.
    std::vector<std::uint32_t> key{seed ^ 0x5eed1e55u, std::uint32_t(copy)};
    for (char32_t c : character.toUcs4())
        key.push_back(std::uint32_t(c));
    std::seed_seq seq(key.begin(), key.end());
    std::mt19937 random(seq);
    const double side = std::max(ink.canvas.width(), ink.canvas.height());
    switch (family) {
    case Family::Standard:
        break;
    case Family::WrongOrder:
        swapNeighbours(ink, random);
        break;
    case Family::Joined:
        joinNeighbours(ink, random, 2, 0.15);
        break;
    case Family::Mixed:
        switch (below(random, 3)) {
        case 0:
            swapNeighbours(ink, random);
            break;
        case 1:
            joinNeighbours(ink, random, 2, 0.15);
            break;
        default:
            reverseOne(ink, random);
        }
        break;
    case Family::Training: {
        // About a third drawn as taught, the rest with one or more habits.
        const int kind = below(random, 6);
        if (kind >= 2) {
            if (uniform(random, 0, 1) < 0.6)
                for (int k = 1 + below(random, 2); k > 0; --k)
                    swapNeighbours(ink, random);
            if (uniform(random, 0, 1) < 0.4)
                for (int k = 1 + below(random, 2); k > 0; --k)
                    reverseOne(ink, random);
            if (uniform(random, 0, 1) < 0.6)
                for (int k = 1 + below(random, 2); k > 0; --k)
                    joinNeighbours(ink, random, 2 + below(random, 2), 0.25);
        }
        // 30% of copies are resampled densely, 30% sparsely, and 40% keep InkDistorter's points.
        const double pen = uniform(random, 0, 1);
        if (pen < 0.3)
            resample(ink, side * uniform(random, 0.004, 0.012)); // a mouse
        else if (pen < 0.6)
            resample(ink, side * uniform(random, 0.03, 0.06)); // a sparse tablet
        break;
    }
    }
    return ink;
}

} // namespace LearnerHabits
