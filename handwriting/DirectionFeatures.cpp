#include "DirectionFeatures.h"

#include "InkFrame.h"

#include <algorithm>
#include <cmath>

namespace DirectionFeatures {

namespace {

// The grid spans the frame's inner part, where the character lies, with half a cell to spare.
constexpr double kMargin = InkFrame::kSide * (1 - InkFrame::kFill) / 2;
constexpr double kCell = (InkFrame::kSide - 2 * kMargin) / kGrid;
// Long segments are cut into pieces of at most this length, so that each lands in its cells.
constexpr double kPiece = kCell / 4;

void addPiece(Vector& v, double x, double y, double orientation, double length) {
    // Position in cell units, measured from the first cell's centre.
    const double gx = (x - kMargin) / kCell - 0.5, gy = (y - kMargin) / kCell - 0.5;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const double fx = gx - x0, fy = gy - y0;
    const double o = orientation / (M_PI / kOrientations);
    const int o0 = int(std::floor(o));
    const double fo = o - o0;
    for (int dy = 0; dy < 2; ++dy) {
        const int cy = std::clamp(y0 + dy, 0, kGrid - 1);
        const double wy = dy ? fy : 1 - fy;
        for (int dx = 0; dx < 2; ++dx) {
            const int cx = std::clamp(x0 + dx, 0, kGrid - 1);
            const double w = length * wy * (dx ? fx : 1 - fx);
            float* cell = &v[size_t((cy * kGrid + cx) * kOrientations)];
            cell[(o0 % kOrientations + kOrientations) % kOrientations] += float(w * (1 - fo));
            cell[((o0 + 1) % kOrientations + kOrientations) % kOrientations] += float(w * fo);
        }
    }
}

} // namespace

Vector of(const Ink& framedInk) {
    Vector v{};
    for (const auto& stroke : framedInk.strokes) {
        for (int i = 1; i < stroke.size(); ++i) {
            const QPointF a = stroke[i - 1], d = stroke[i] - a;
            const double length = std::hypot(d.x(), d.y());
            if (length <= 0)
                continue;
            // Orientation in [0, π): a stroke and its reverse are the same line.
            double orientation = std::atan2(d.y(), d.x());
            if (orientation < 0)
                orientation += M_PI;
            if (orientation >= M_PI)
                orientation -= M_PI;
            const int pieces = std::max(1, int(std::ceil(length / kPiece)));
            const double piece = length / pieces;
            for (int p = 0; p < pieces; ++p) {
                const double t = (p + 0.5) / pieces;
                addPiece(v, a.x() + d.x() * t, a.y() + d.y() * t, orientation, piece / kCell);
            }
        }
        // A dot: a tap with no length still leaves ink.
        if (stroke.size() == 1 ||
            (stroke.size() > 1 && std::all_of(stroke.begin(), stroke.end(),
                                              [&](const QPointF& p) { return p == stroke.front(); })))
            addPiece(v, stroke.front().x(), stroke.front().y(), M_PI / 4, 0.25);
    }
    for (float& f : v)
        f = std::sqrt(f);
    return v;
}

} // namespace DirectionFeatures
