#pragma once
#include "predesign/TwoMirrorTelescope.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Cassegrain's entry boxes as read.
using CassegrainInputs = TwoMirrorInputs;

/// Result label texts: the layout's, the light-shields' (2 decimals) and the variants' conics. After a
/// failure only the labels that the calculation reached before the failing step are set.
struct CassegrainLabels : TwoMirrorLabels {
    std::string baffleObstruction;       // Label24: 2 y / D1 in %, 2 decimals
    std::string shieldLengthSecondary;   // Label52: Ls = S - x
    std::string shieldLengthPrimary;     // Label53: Lp = |X|
    std::string shieldDiameterSecondary; // Label54: Ds = 2 y
    std::string shieldDiameterPrimary;   // Label55: Dp = 2 Y
    VariantConicLabels conics;           // Label30, Label31, Label33, Label34, Label36
};

/// The layout with m = EFL / F1, the variants' conics and the light-shields.
struct CassegrainResult : TwoMirrorLayout {
    bool valid = false;
    std::string message; // "Data Input ERROR! " when not valid
    CassegrainLabels labels;
    VariantConics conics;
    double halfFieldAngle = 0.0;     // u, radians
    double marginalSlope = 0.0;      // h = D1 / (2 F1)
    double shieldEnd = 0.0;          // x: end of the secondary's light-shield, from the primary
    double shieldHalfDiameter = 0.0; // y: half diameter of the secondary's light-shield
    double tubeEnd = 0.0;            // X: end of the primary's light-shield tube
    double tubeHalfDiameter = 0.0;   // Y: half diameter of that tube
};

/// The Cassegrain's names of the four forms.
enum class CassegrainVariant {
    Classical = static_cast<int>(TwoMirrorForm::ParaboloidPrimary),
    DallKirkham = static_cast<int>(TwoMirrorForm::SphericalSecondary),
    RitcheyChretien = static_cast<int>(TwoMirrorForm::Aplanatic),
    PressmannCamichel = static_cast<int>(TwoMirrorForm::SphericalPrimary),
};

/// The Cassegrain's layout, conic constants of the four variants and light-shields; never throws: a
/// failing step (division by zero, negative square root, overflow) gives an invalid result with the
/// wizard's message.
CassegrainResult computeCassegrain(const CassegrainInputs& inputs);

/// The three-surface design of one form of a valid result; empty for an invalid one.
std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& result, TwoMirrorForm form);
/// The three-surface design of one variant of a valid result; empty for an invalid one.
std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& result,
                                                    CassegrainVariant variant);

} // namespace orvex::predesign
