#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// How large a tool window (a picker) may be where the screen leaves it no room beside its owner:
// no larger than the room right of the part of the owner that must stay in sight (the result
// list), from that part's top down, so that the part and what lies above it (the search box)
// stay in sight where ToolWindowPlacement puts it. Pure geometry, in logical pixels.
namespace ToolWindowFit {

// Narrower than this, a tool window keeps its size and covers what it must.
constexpr int kMinimumWidth = 300;
// Pixels left free across and down when the size is bounded.
constexpr int kSlack = 8;

// The client size to give a tool window designed at `client` with frame `margins`.
QSize size(const QSize& client, const QMargins& margins, const QRect& screen, const QRect& owner,
           const QRect& keepVisible);

} // namespace ToolWindowFit
