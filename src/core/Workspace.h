#pragma once
#include "core/FrmdatiModel.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"
#include "core/Scratch.h"
#include "glass/GlassRegisters.h"

namespace orvex {

/// The one design that the windows edit: its records and the lens data window's model. The program
/// holds one (reached only by windows); engine commands that change the whole design take it as a
/// parameter, and tests make their own. About 1.5 MB: keep it on the heap.
struct Workspace {
    LensSystem lens;
    ParaxialData paraxial;
    Scratch scratch;
    glass::GlassRegisters glassRegisters;
    PupilRaySet pupilRays;
    FrmdatiModel frmdati;
};

} // namespace orvex
