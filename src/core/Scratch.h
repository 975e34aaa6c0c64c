#pragma once
#include <cstdint>
#include <string>

namespace orvex {

/// Values that one command hands to the next; loops keep their counters to themselves.
struct Scratch {
    std::int16_t EditSurface = 0; // grid row being edited by the medium, type and glass editors
    std::string FileName;         // path of the last open or save dialog; empty when it was cancelled
    float ScaleFactor = 0;        // factor of the scaling routine
    int SagittaMode = 0;          // 1 sagitta table, 2 aberration allowances; 0 = not yet chosen
    double PlotZoom = 0;          // spot windows: 1 / |zoom|
    float PlotScale = 0;          // spot windows: lens units per plot unit = PlotZoom / 500
    float EnvDeltaT = 0;          // temperature change of the environment correction, degrees C
};

} // namespace orvex
