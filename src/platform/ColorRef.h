#pragma once
#include <QColor>

#include <cstdint>

namespace orvex::platform {

/// Colours cross between the engine and the windows as numbers of the form RGB(r, g, b) gives,
/// red in the low byte (0xBBGGRR).
inline QColor colorFromRef(std::int32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline std::int32_t colorRef(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

} // namespace orvex::platform
