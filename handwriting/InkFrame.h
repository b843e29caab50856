#pragma once

#include "Ink.h"

// Places a character in the frame the recogniser's model was trained in: its bounding box,
// with its proportions kept, centred and scaled so that the longer side fills the frame's
// inner part. Where and how large a reader draws on the canvas then no longer matters, and the
// training copies pass through the same frame.
namespace InkFrame {

inline constexpr double kSide = 1000.0;
// The longer side of the bounding box spans this share of kSide.
inline constexpr double kFill = 0.8;

// A copy of `ink` on a kSide × kSide canvas. A character with no extent (a single dot, or
// points all on one spot) is centred without scaling.
Ink framed(const Ink& ink);

} // namespace InkFrame
