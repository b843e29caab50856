/*
 * Pure size arithmetic for the variant window: a client size fitted between a minimum and the
 * design size, a drawn frame's excess over the available area, and button positions interpolated
 * between design and tight layouts.
 */
#include "VariantWindowFit.h"

#include <algorithm>

namespace VariantWindowFit {

// Frame margins come off the available area first. With 1366×728 available and margins (8, 40, 8,
// 8), this leaves 1350×680, which is capped to the design size of 1089×663.
QSize clientSize(const QRect& available, const QMargins& frame, const QSize& minimum) {
    const int width = available.width() - frame.left() - frame.right();
    const int height = available.height() - frame.top() - frame.bottom();
    return {std::max(minimum.width(), std::min(kDesignClient.width(), width)),
            std::max(minimum.height(), std::min(kDesignClient.height(), height))};
}

QSize overflow(const QRect& available, const QSize& frame) {
    return {std::max(0, frame.width() - available.width()), std::max(0, frame.height() - available.height())};
}

QVector<int> navigationButtonLefts(int width) {
    static const int design[] = {35, 140, 240, 360, 475};
    // 8 pixels from the frame's left and between buttons (73, 73, 93, 93 pixels wide).
    static const int tight[] = {8, 89, 170, 271, 372};
    const int slack = kDesignNavigationWidth - kNarrowestNavigationWidth;
    // The shrink runs from 0 to 108 pixels. At width 528 it is 54, so the last button moves
    // (475-372)*54/108 = 51 pixels, to 424. The integer division truncates.
    const int shrink = std::clamp(kDesignNavigationWidth - width, 0, slack);
    QVector<int> lefts;
    for (int i = 0; i < 5; ++i)
        lefts.append(design[i] - (design[i] - tight[i]) * shrink / slack);
    return lefts;
}

} // namespace VariantWindowFit
