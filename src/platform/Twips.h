#pragma once
#include <QtGlobal>

namespace orvex::platform {

/// Screen twips per pixel: the program lays out every window at 96 pixels per inch.
inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) {
    return qRound(twips / kTwipsPerPixel);
}
inline double pixelsToTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace orvex::platform
