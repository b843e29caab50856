#include "InkDistorter.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The ranges of the distortions, in canvas units of a 1024 square and in degrees. They cover
// a careful adult's hand: strong enough that a model learns shapes rather than the ideal
// strokes, not so strong that two characters become one.
constexpr double kRotation = 8.0;
constexpr double kStretchLow = 0.82, kStretchHigh = 1.15;
constexpr double kShear = 0.18;
constexpr double kWaveAmplitude = 22.0;
constexpr double kStrokeShift = 18.0;
constexpr double kStrokeScaleLow = 0.88, kStrokeScaleHigh = 1.12;
constexpr double kJitter = 3.0;
constexpr double kSizeLow = 0.7, kSizeHigh = 1.0;

class Dice {
public:
    explicit Dice(std::seed_seq& seq) : m_engine(seq) {}
    // Uniform in [low, high); written out rather than std::uniform_real_distribution so that
    // the copies are the same with every standard library.
    double uniform(double low, double high) {
        return low + (high - low) * (double(m_engine() >> 5) / double(1u << 27));
    }
    double around(double spread) { return uniform(-spread, spread); }

private:
    std::mt19937 m_engine;
};

QPointF centroid(const QVector<QPointF>& stroke) {
    QPointF sum;
    for (const QPointF& p : stroke)
        sum += p;
    return stroke.isEmpty() ? sum : sum / stroke.size();
}

} // namespace

Ink InkDistorter::distorted(const Ink& ink, const QString& character, int copy) const {
    std::vector<std::uint32_t> key{m_seed, std::uint32_t(copy)};
    for (char32_t c : character.toUcs4())
        key.push_back(std::uint32_t(c));
    std::seed_seq seq(key.begin(), key.end());
    Dice dice(seq);

    const double side = std::max(ink.canvas.width(), ink.canvas.height());
    const double unit = side / 1024.0;
    const QPointF middle(ink.canvas.width() / 2, ink.canvas.height() / 2);

    // The whole character: a linear map around the middle.
    const double angle = qDegreesToRadians(dice.around(kRotation));
    const double sx = dice.uniform(kStretchLow, kStretchHigh);
    const double sy = dice.uniform(kStretchLow, kStretchHigh);
    const double shear = dice.around(kShear);
    const double c = std::cos(angle), s = std::sin(angle);
    // rotation · shear · stretch
    const double a11 = c * sx, a12 = (c * shear - s) * sy;
    const double a21 = s * sx, a22 = (s * shear + c) * sy;
    // A smooth bend: two long waves across the canvas.
    const double waveX = dice.around(kWaveAmplitude) * unit, waveY = dice.around(kWaveAmplitude) * unit;
    const double freqX = dice.uniform(0.5, 1.5) * 2 * M_PI / side,
                 freqY = dice.uniform(0.5, 1.5) * 2 * M_PI / side;
    const double phaseX = dice.uniform(0, 2 * M_PI), phaseY = dice.uniform(0, 2 * M_PI);
    // Size and place on the canvas.
    const double size = dice.uniform(kSizeLow, kSizeHigh);
    const double room = (1.0 - size) * side / 2;
    const QPointF place = middle + QPointF(dice.around(room), dice.around(room));

    Ink out;
    out.canvas = ink.canvas;
    for (const auto& stroke : ink.strokes) {
        const QPointF centre = centroid(stroke);
        const QPointF shift(dice.around(kStrokeShift) * unit, dice.around(kStrokeShift) * unit);
        const double strokeScale = dice.uniform(kStrokeScaleLow, kStrokeScaleHigh);
        QVector<QPointF> drawn;
        drawn.reserve(stroke.size());
        for (const QPointF& p0 : stroke) {
            QPointF p = centre + (p0 - centre) * strokeScale + shift;
            p += QPointF(waveX * std::sin(freqY * p.y() + phaseX), waveY * std::sin(freqX * p.x() + phaseY));
            const QPointF d = p - middle;
            p = QPointF(a11 * d.x() + a12 * d.y(), a21 * d.x() + a22 * d.y()) * size + place;
            p += QPointF(dice.around(kJitter) * unit, dice.around(kJitter) * unit);
            // Pens and mice stay on the canvas.
            drawn.append(QPointF(std::clamp(p.x(), 0.0, ink.canvas.width()),
                                 std::clamp(p.y(), 0.0, ink.canvas.height())));
        }
        out.strokes.append(drawn);
    }
    return out;
}
