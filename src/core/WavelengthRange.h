#pragma once

namespace orvex {

/// The wavelengths (um) a design may use: the span over which the glass catalogs give indices.
inline constexpr double kMinWavelengthUm = 0.3;
inline constexpr double kMaxWavelengthUm = 10;

} // namespace orvex
