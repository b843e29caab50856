#pragma once

#include "Candidate.h"

// Merges the answers of the stroke-by-stroke model and of the shape model into one list. Each
// list's scores are taken relative to its own best; a character's merged score is its shape
// score plus `strokeWeight` times its stroke score, and a character missing from a list gets
// that list's lowest score there. So a character both models like leads; one that only the
// shape model finds (strokes out of order, run together) still comes in when its shape is
// clear.
namespace CandidateMerger {

inline constexpr double kStrokeWeight = 2.0;

Candidates merged(const Candidates& strokes, const Candidates& shape, int count,
                  double strokeWeight = kStrokeWeight);

} // namespace CandidateMerger
