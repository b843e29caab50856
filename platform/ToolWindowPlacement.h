#pragma once

#include <QRect>
#include <QSize>

// Where a tool window (a picker, the 手写 pad) opens beside its owner, by outer frames in the screen's
// logical pixels, so the rule is the same at every scale. Pure geometry, tested without windows.
//
// In order of preference: right of the owner, left of it, below it, above it; where the screen
// has no room beside the owner, over the owner but clear of the part that must stay in sight
// (the result list; for the pad the search box as well), first to its right, then to its left; where there is
// no room for that either, as far from that part as the screen allows. The frame is always wholly inside the
// screen's area, shrunk to it when the tool window is larger than the screen.
namespace ToolWindowPlacement {

struct Request {
    QRect screen;      // the available area of the screen the owner is on
    QRect owner;       // the owner's outer frame
    QRect keepVisible; // the part of the owner not to cover, in screen coordinates
    QSize frame;       // the tool window's outer frame as designed
};

QRect place(const Request& request);

} // namespace ToolWindowPlacement
