#pragma once

#include "Ink.h"

#include <QString>
#include <cstdint>
#include <random>

// What learners do to a character beside drawing it unevenly (InkDistorter): two neighbouring
// strokes written in the wrong order, a stroke drawn backwards, neighbouring strokes written in
// one movement (the pen goes from the end of one straight, or in a slight curve, to the start
// of the next), and the pen sampled densely like a mouse or sparsely like a tablet. Each
// change works on a copy already drawn; the random choices come from the caller's engine, so
// copies are reproduced exactly from a seed.
namespace LearnerHabits {

// Swaps stroke i and i + 1 for one random i; nothing with fewer than two strokes.
void swapNeighbours(Ink& ink, std::mt19937& random);
// Reverses one random stroke.
void reverseOne(Ink& ink, std::mt19937& random);
// Runs `run` (2 or more) neighbouring strokes together into one, from a random first one;
// `bend` is the largest sideways bulge of each joining line, as a share of its length.
void joinNeighbours(Ink& ink, std::mt19937& random, int run, double bend);
// Resamples every stroke at about `step` canvas units between points (its ends kept).
void resample(Ink& ink, double step);

// The kinds of copies.
enum class Family {
    Standard,   // InkDistorter only
    WrongOrder, // one pair of neighbouring strokes swapped
    Joined,     // one pair of neighbouring strokes run together
    Mixed,      // one of: a swap, a join, a stroke drawn backwards
    Training,   // any number of all of these, as the shape model is trained on
};

// One copy of `ideal` (a character's stroke medians) as `family` draws it: InkDistorter's copy
// `copy` with `seed`, then the family's habits, chosen by (seed, character, copy).
Ink copyOf(const Ink& ideal, const QString& character, int copy, std::uint32_t seed, Family family);

} // namespace LearnerHabits
