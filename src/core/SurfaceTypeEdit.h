#pragma once
#include "core/LensSystem.h"

#include <optional>
#include <string_view>

namespace orvex {

// What the surface-type editor of the lens grid and the coefficient dialog store for surface s.
// Each throws IndexOutOfRangeError for a surface outside 0..102.

/// SPHERE: type 1, conic and aspheric terms 0.
void SetSphere(LensSystem& lens, int s);

/// CONIC: type 2 with conic constant k; the aspheric terms A4, A6, A8 become 0.
void SetConic(LensSystem& lens, int s, double k);

/// HIGH-ORDER: type 3 with conic constant k and the terms a4, a6, a8 (A2 0).
void SetHighOrder(LensSystem& lens, int s, double k, double a4, double a6, double a8);

/// The inner diameter (mm) of the obscuration screen at s, twice its stored inner radius.
double ObsScreenInnerDiameter(const LensSystem& lens, int s);

/// OBS.SCREEN: type 4; a typed inner diameter that is not empty is stored as the inner radius (half of
/// it), an empty answer or none (cancelled) keeps the stored one.
void SetObsScreen(LensSystem& lens, int s, std::optional<std::string_view> typedDiameter);

} // namespace orvex
