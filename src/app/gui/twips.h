// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window positions are kept in twips (1/1440 inch). On screen a twip is 1/15 of a pixel at
// 96 dpi and scales with the screen's logical resolution.

#include <cmath>

namespace vexor::gui {

inline constexpr double TwipsPerInch = 1440.0;

inline int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / TwipsPerInch));
}

inline int pixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * TwipsPerInch / dpi));
}

} // namespace vexor::gui
