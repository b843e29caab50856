#include "ToolWindowPlacement.h"

#include <algorithm>

namespace ToolWindowPlacement {

namespace {
// `r` moved the least distance that puts it inside `area`; r is no larger than area.
QRect clampedInto(QRect r, const QRect& area) {
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

bool fitsAcross(const QRect& r, const QRect& area) {
    return r.left() >= area.left() && r.right() <= area.right();
}

bool fitsDown(const QRect& r, const QRect& area) {
    return r.top() >= area.top() && r.bottom() <= area.bottom();
}
} // namespace

QRect place(const Request& q) {
    const QRect& screen = q.screen;
    const QSize size = q.frame.boundedTo(screen.size());
    const QRect& owner = q.owner;

    // Beside the owner: top edges level (or as near as the screen allows).
    const QRect right(QPoint(owner.right() + 1, owner.top()), size);
    if (fitsAcross(right, screen))
        return clampedInto(right, screen);
    const QRect left(QPoint(owner.left() - size.width(), owner.top()), size);
    if (fitsAcross(left, screen))
        return clampedInto(left, screen);
    const QRect below(QPoint(owner.left(), owner.bottom() + 1), size);
    if (fitsDown(below, screen))
        return clampedInto(below, screen);
    const QRect above(QPoint(owner.left(), owner.top() - size.height()), size);
    if (fitsDown(above, screen))
        return clampedInto(above, screen);

    // Over the owner, level with the part to keep in sight, so that what lies above it (the
    // search box) stays in sight too where the screen is tall enough.
    const QRect& keep = q.keepVisible;
    const QRect rightOfKeep = clampedInto(QRect(QPoint(keep.right() + 1, keep.top()), size), screen);
    if (!keep.isValid() || !rightOfKeep.intersects(keep))
        return rightOfKeep;
    const QRect leftOfKeep = clampedInto(QRect(QPoint(keep.left() - size.width(), keep.top()), size), screen);
    if (!leftOfKeep.intersects(keep))
        return leftOfKeep;
    // No room anywhere: cover as little of it as the screen allows.
    return (rightOfKeep & keep).width() <= (leftOfKeep & keep).width() ? rightOfKeep : leftOfKeep;
}

} // namespace ToolWindowPlacement
