#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"

#include <cstdint>

namespace orvex {

/// Per-surface markers of the optimiser: -1 yes, 0 no, or a source surface number.
using OptimizerSurfaceFlags = BoundedArray<std::int16_t, 0, 102>;

/// The optimiser's process-wide record: the stop request, the per-surface markers that the variable
/// dialogs set, the residual vector with its copy at the accepted design, and what the residual and
/// operand routines hand each other. Never saved; it keeps its values between runs and openings of the
/// optimisation window. Lengths in millimetres.
struct OptimizerState {
    std::int16_t StopFlag = 0; // -1 after a STOP click, cleared when an optimiser stops

    // The surface a variable dialog opens on, minus 1.
    std::int16_t CurvDlgRow = 0;
    std::int16_t ThickDlgRow = 0;
    std::int16_t ConicDlgRow = 0;
    std::int16_t HighOrderDlgRow = 0;
    std::int16_t GlassDlgRow = 0;

    // -1: the 4th, 6th or 8th-order coefficient of the surface varies when its high-order mark is "V".
    OptimizerSurfaceFlags VarA4;
    OptimizerSurfaceFlags VarA6;
    OptimizerSurfaceFlags VarA8;

    // Pickup sources by surface; a thickness pickup from 0 reads the object distance.
    OptimizerSurfaceFlags PickupCurvFrom; // the image surface included
    OptimizerSurfaceFlags PickupThickFrom;
    OptimizerSurfaceFlags PickupConicFrom;
    OptimizerSurfaceFlags PickupHighOrderFrom;
    OptimizerSurfaceFlags PickupGlassFrom;
    OptimizerSurfaceFlags PickupGlassMinusFrom;

    // -1: a variable glass of the surface is searched in that catalog.
    OptimizerSurfaceFlags VarGlassSchott;
    OptimizerSurfaceFlags VarGlassOhara;
    OptimizerSurfaceFlags VarGlassCorning;
    OptimizerSurfaceFlags VarGlassHoya;
    OptimizerSurfaceFlags VarGlassLzos;
    OptimizerSurfaceFlags VarGlassChengdu;
    OptimizerSurfaceFlags VarGlassSpecial;

    SurfaceArray PickupThickOffset;      // mm added by the thickness pickup
    SurfaceArraySingle PickupCurvScale;  // radius = scale x radius of the source; the image surface included
    SurfaceArraySingle PickupThickScale; // thickness = scale x thickness of the source + offset

    // Ray residuals of the last evaluation, rays k = 1..SampleCount.
    BoundedArray<double, 0, 1200> ResidualY; // times the root of the ray weight, mm
    BoundedArray<double, 0, 1200> ResidualX;
    BoundedArray<float, 0, 1200> RayWeight; // wavelength x pupil sample x field weight
    BoundedArray<double, 0, 1000> RayOpd;   // optical path difference, mm
    BoundedArray<double, 0, 1000> ResidualOpd;
    std::int16_t SampleCount = 0;

    BoundedArray<float, 0, 2> FieldWeight; // of the three field points, 0 replaced by 1e-10
    BoundedArray<float, 1, 6> WaveWeight;  // weights of the spot best focus, wavelengths 1..6

    // Residual vector, elements 1..2N + K: N ray rows of each kind, then the operand rows.
    BoundedArray<double, 0, 2000> Residual;
    BoundedArray<double, 0, 2000> ResidualBase; // the same at the accepted design

    // Operand values and hand-overs.
    double OpExitPupil = 0; // 1 / exit-pupil distance
    double OpChiefAngle = 0;
    double OpDistortion = 0; // percent
    double OpTotalTrack = 0;
    std::int16_t OpSurface = 0;
    BoundedArray<double, 0, 100> SemiDiameter;

    double ObjectDistance = 0; // working object distance of a run; 0 = object at infinity
};

} // namespace orvex
