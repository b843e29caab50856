#pragma once

#include "Ink.h"

#include <QString>
#include <cstdint>

// Turns the ideal strokes of a character into one plausible hand-drawn copy: the whole
// character rotated, stretched, sheared, bent by a smooth wave and moved on the canvas; each
// stroke shifted and resized a little around its own centre; each point jittered. The copy is
// fixed by (seed, character, copy number), so training and test sets are reproduced exactly and
// differ by seed alone.
class InkDistorter {
public:
    explicit InkDistorter(std::uint32_t seed) : m_seed(seed) {}

    Ink distorted(const Ink& ink, const QString& character, int copy) const;

private:
    std::uint32_t m_seed;
};
