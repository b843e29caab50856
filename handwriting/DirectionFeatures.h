#pragma once

#include "Ink.h"

#include <array>

// What the drawn picture looks like, whatever the order, number and direction of its strokes:
// for each cell of a grid over the character, how much ink runs in each of eight orientations
// (half-turn sectors of 22.5°, so a stroke drawn backwards counts the same). Ink is measured by
// length along the pen's path, so dense mouse points and sparse tablet points weigh alike; each
// piece is shared between the nearest cells and the two nearest orientations, so a small shift
// changes the figures a little, not a lot. Strokes run together add only the line that joins
// them.
namespace DirectionFeatures {

inline constexpr int kGrid = 8;
inline constexpr int kOrientations = 8;
inline constexpr int kSize = kGrid * kGrid * kOrientations;

using Vector = std::array<float, kSize>;

// The features of `ink` as InkFrame places it (a kSide square, the character filling its inner
// part), each the square root of its ink length in grid cells, which evens out their spread.
Vector of(const Ink& framedInk);

} // namespace DirectionFeatures
