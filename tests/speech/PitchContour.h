#pragma once

#include <QString>
#include <QVector>

// The pitch of a spoken syllable over time, estimated from a WAV file by autocorrelation, and
// the few figures that tell one tone's shape from another's.
namespace PitchContour {

struct Frame {
    double seconds = 0;
    double hertz = 0;
    double loudness = 0; // the frame's energy against the loudest frame's, 0 to 1
};

// The voiced frames of a 16-bit mono PCM WAV file, every 10 ms; empty when the file cannot be
// read. Each frame of 25 ms is low-passed (the fundamental and the first harmonics), centre-clipped
// and autocorrelated; its pitch is the best lag between 60 and 400 Hz, when that lag correlates
// well enough for the frame to count as voiced.
QVector<Frame> estimate(const QString& wavPath);

// The shape of a contour, read on the vowel: from the first frame at half the peak loudness (a
// voiced initial such as m is quieter, and its pitch glides into the tone) to the last voiced one,
// after a median over five frames.
struct Shape {
    double start = 0; // Hz, the median of the first three frames
    double end = 0;   // Hz, the median of the last three frames
    double low = 0;   // the lowest point
    double high = 0;  // the highest point
    double lowAt = 0; // where the lowest point lies, 0 (start) to 1 (end)
    double highAt = 0;
    int frames = 0;
};
Shape shape(const QVector<Frame>& contour);

} // namespace PitchContour
