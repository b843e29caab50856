#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QVector>

// The variant window on screens smaller than its design, at any scale: the window's size within
// the screen's available area, and a tighter row of navigation buttons when their frame is
// narrower than designed. Widget-free, so tests call it directly.
namespace VariantWindowFit {

inline constexpr QSize kDesignClient{1089, 663};
inline constexpr int kDesignNavigationWidth = 582;
// The narrowest navigation frame in which every button is whole, and the window's client width
// that gives it (the frame starts at 503 and keeps 4 pixels to the right edge).
inline constexpr int kNarrowestNavigationWidth = 474;
inline constexpr int kNarrowestClientWidth = 503 + kNarrowestNavigationWidth + 4;

// The client size, at most the design size, whose frame (client plus `frame` margins) fits in
// `available`; never below `minimum`.
QSize clientSize(const QRect& available, const QMargins& frame, const QSize& minimum);

// How far a frame of size `frame` reaches past `available`, across and down (never negative).
QSize overflow(const QRect& available, const QSize& frame);

// The left edges of the five visible navigation buttons (后退, 主页, 详细, 部件查字, 难检字查字)
// in a frame `width` pixels wide: the design positions from the design width up, closing the
// gaps evenly below it, down to kNarrowestNavigationWidth.
QVector<int> navigationButtonLefts(int width);

} // namespace VariantWindowFit
