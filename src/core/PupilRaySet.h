#pragma once
#include "core/BoundedArray.h"

#include <cstdint>
#include <vector>

namespace orvex {

using PupilArray = BoundedArray<double, 0, 32000>;

/// A set of rays spread over the entrance pupil, their image intercepts and the spot statistics.
/// Sample 0 is the chief ray. About 1.2 MB: keep it on the heap or in the workspace, not on a stack.
struct PupilRaySet {
    std::int16_t GridHalf = 0; // grid steps across the pupil radius
    float Radius = 0;          // mm, pupil radius of the layout
    PupilArray PupilY;         // mm on the ray start plane
    PupilArray PupilX;
    float Count = 0; // samples 1..Count; the chief ray is not counted
    BoundedArray<float, 0, 300> PupilWeight;

    float VignetteHits = 0;   // surfaces that stopped the ray being traced
    float VignettedCount = 0; // rays with any hit in the current computation
    float PassedCount = 0;    // unvignetted rays stored so far: the last index of ImageY, ImageX
    float TracedCount = 0;

    PupilArray ImageY; // mm on the image surface
    PupilArray ImageX;
    BoundedArray<float, 0, 32000> Weight;
    float WeightSum = 0;

    std::vector<double> RelY; // sized by the spot statistics; elements 1..PassedCount used
    std::vector<double> RelX;
    double CentroidY = 0;
    double CentroidX = 0;
    double SumSqY = 0;
    double SumSqX = 0;
    double SpotDiameter = 0;
};

} // namespace orvex
