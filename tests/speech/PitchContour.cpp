/*
 * Estimates a pitch track from a 16-bit mono WAV file and reduces it to a few shape figures.
 * estimate() reads the samples with readWave() and low-passes them at 900 Hz. It then slides a 25
 * ms window by 10 ms steps, keeping only frames that are loud enough and have a clear normalized
 * autocorrelation peak; each kept frame's lag becomes a frequency. shape() then trims the quiet
 * onset, median-smooths the track and reads its start, end and extremes.
 */
#include "PitchContour.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Wave {
    int rate = 0;
    QVector<double> samples;
};

// The "fmt " and "data" chunks of a RIFF WAVE file. espeak-ng writes the data chunk's size as
// it goes, so a size past the end of the file means "to the end".
Wave readWave(const QString& path) {
    Wave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return wave;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wave;
    qsizetype at = 12;
    int bits = 0;
    int channels = 0;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // Channels, sample rate and bits per sample sit at offsets 2, 4 and 14 of the fmt body. A
        // body shorter than 16 bytes is skipped.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            wave.rate = int(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
        } else if (id == "data") {
            // A data chunk met before any fmt chunk also fails here, because bits and channels are
            // still 0.
            if (bits != 16 || channels != 1)
                return Wave();
            const qsizetype end = std::min<qsizetype>(bytes.size(), body + qsizetype(size));
            // A trailing odd byte is dropped.
            for (qsizetype i = body; i + 1 < end; i += 2)
                wave.samples.append(qFromLittleEndian<qint16>(bytes.constData() + i));
            return wave;
        }
        // Chunks are padded to an even length. For example, a 3-byte chunk at 12 leaves the next
        // one at 12 + 8 + 3 + 1 = 24.
        at = body + qsizetype(size) + (size & 1);
    }
    // With no data chunk the result is an empty Wave with rate 0, even if a fmt chunk was read.
    return Wave();
}

// A windowed-sinc low pass at `cutoff` Hz: the fundamental and its first harmonics stay, the
// formants above that would give the autocorrelation peaks of their own go.
QVector<double> lowPass(const QVector<double>& x, int rate, double cutoff) {
    const int taps = 101;
    QVector<double> h(taps);
    // fc is the cutoff as a fraction of the sample rate, e.g. 900 / 22050 ≈ 0.041 cycles per
    // sample.
    const double fc = cutoff / rate;
    double sum = 0;
    for (int i = 0; i < taps; ++i) {
        const int k = i - taps / 2;
        double v = k == 0 ? 2 * fc : std::sin(2 * kPi * fc * k) / (kPi * k);
        v *= 0.54 - 0.46 * std::cos(2 * kPi * i / (taps - 1)); // Hamming window
        h[i] = v;
        sum += v;
    }
    QVector<double> y(x.size(), 0.0);
    for (qsizetype i = 0; i < x.size(); ++i) {
        double a = 0;
        for (int k = 0; k < taps; ++k) {
            const qsizetype j = i + taps / 2 - k;
            if (j >= 0 && j < x.size())
                a += h[k] * x[j];
        }
        // The kernel is centred, so output i reads the input around i and keeps its timing.
        // Samples past either end count as 0. Dividing by the tap sum gives unit gain at 0 Hz.
        y[i] = a / sum;
    }
    return y;
}

double median(QVector<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: four values return index 2.
    return values[values.size() / 2];
}

} // namespace

namespace PitchContour {

QVector<Frame> estimate(const QString& wavPath) {
    const Wave wave = readWave(wavPath);
    QVector<Frame> frames;
    if (wave.rate <= 0 || wave.samples.isEmpty())
        return frames;
    const int rate = wave.rate;
    const QVector<double> y = lowPass(wave.samples, rate, 900);
    // At 22050 Hz this gives a window of 551 samples, a hop of 220, lags 55 to 367 (about 401 to
    // 60 Hz) and a span of 919.
    const int window = rate * 25 / 1000;
    const int hop = rate / 100;
    const int shortestLag = rate / 400;
    const int longestLag = rate / 60;
    const int span = window + longestLag + 1;

    QVector<double> energy;
    // A frame is kept only while its whole span fits inside y, so every lagged read below stays in
    // range.
    for (qsizetype at = 0; at + span < y.size(); at += hop) {
        double e = 0;
        for (int k = 0; k < window; ++k)
            e += y[at + k] * y[at + k];
        energy.append(e);
    }
    const double loudest = energy.isEmpty() ? 0 : *std::max_element(energy.begin(), energy.end());
    if (loudest <= 0)
        return frames;

    QVector<double> clipped(span);
    // Sized longestLag + 2 and filled from shortestLag - 1 to longestLag + 1, so that each
    // candidate lag has both neighbours for the peak test.
    QVector<double> r(longestLag + 2);
    for (qsizetype f = 0; f < energy.size(); ++f) {
        // Silence and the quiet edges of the syllable carry no pitch worth reading.
        if (energy[f] < 0.02 * loudest)
            continue;
        const qsizetype at = f * hop;
        double peak = 0;
        for (int k = 0; k < span; ++k)
            peak = std::max(peak, std::abs(y[at + k]));
        // Centre clipping keeps the peaks of each period and drops the ringing between them.
        const double clip = 0.3 * peak;
        for (int k = 0; k < span; ++k) {
            const double v = y[at + k];
            clipped[k] = v > clip ? v - clip : v < -clip ? v + clip : 0;
        }
        double e0 = 0;
        for (int k = 0; k < window; ++k)
            e0 += clipped[k] * clipped[k];
        for (int lag = shortestLag - 1; lag <= longestLag + 1; ++lag) {
            double a = 0;
            double e1 = 0;
            for (int k = 0; k < window; ++k) {
                a += clipped[k] * clipped[k + lag];
                e1 += clipped[k + lag] * clipped[k + lag];
            }
            // Normalizing by both windows' energies keeps r within -1..1. The small constant keeps
            // an all-zero clipped window from dividing by zero.
            r[lag] = a / std::sqrt(e0 * e1 + 1e-9);
        }
        int best = 0;
        for (int lag = shortestLag; lag <= longestLag; ++lag) {
            // The highest local maximum wins. On a tie the shorter lag stays.
            if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && (best == 0 || r[lag] > r[best]))
                best = lag;
        }
        // A peak at half the lag nearly as high is the true period; the other one its double.
        for (int lag = shortestLag; best != 0 && lag < best; ++lag) {
            if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] > 0.85 * r[best] &&
                std::abs(2 * lag - best) <= 2) {
                // Example: best is 200 at r 1.0, and there is a local peak at lag 100 with r 0.9.
                // Since 0.9 > 0.85 and |200 - 200| ≤ 2, the lag becomes 100, which is 220.5 Hz at
                // 22050 Hz instead of 110.25.
                best = lag;
                break;
            }
        }
        // Below 0.4 the frame counts as unvoiced and is left out.
        if (best == 0 || r[best] < 0.4)
            continue;
        Frame frame;
        // This is the time of the window's start, not its centre.
        frame.seconds = double(at) / rate;
        frame.hertz = double(rate) / best;
        frame.loudness = energy[f] / loudest;
        frames.append(frame);
    }
    return frames;
}

Shape shape(const QVector<Frame>& contour) {
    Shape s;
    qsizetype first = 0;
    // Only leading frames under half the loudest are skipped; quieter frames later on stay.
    while (first < contour.size() && contour[first].loudness < 0.5)
        ++first;
    QVector<double> hz;
    for (qsizetype i = first; i < contour.size(); ++i) {
        QVector<double> around;
        // A five-frame median, cut short at the first kept frame and at the end, so the edges use
        // three or four frames.
        for (qsizetype j = std::max<qsizetype>(first, i - 2); j <= std::min(contour.size() - 1, i + 2); ++j)
            around.append(contour[j].hertz);
        hz.append(median(around));
    }
    s.frames = int(hz.size());
    // With fewer than six smoothed frames, every figure except frames stays at 0.
    if (hz.size() < 6)
        return s;
    s.start = median(hz.mid(0, 3));
    s.end = median(hz.mid(hz.size() - 3));
    const auto low = std::min_element(hz.begin(), hz.end());
    const auto high = std::max_element(hz.begin(), hz.end());
    s.low = *low;
    s.high = *high;
    // Position as a fraction of the track: with 11 frames, a low at index 5 gives 0.5. min_element
    // and max_element take the first of equal values.
    s.lowAt = double(low - hz.begin()) / (hz.size() - 1);
    s.highAt = double(high - hz.begin()) / (hz.size() - 1);
    return s;
}

} // namespace PitchContour
