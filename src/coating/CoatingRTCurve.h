#pragma once
#include "coating/CoatingData.h"
#include "coating/CoatingLoad.h"
#include "coating/CoatingMerit.h"
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex::coating {

/// The optics of the coating of `surface` at `wavelengthUm`: the design's media around it (catalog
/// glasses at the temperature and pressure of `environment`) and the constants of the layers loaded
/// in `data` and `tables`. Throws as mediaIndicesAt and layerStackAt.
CoatingOpticsAt coatingOpticsAt(const LensSystem& lens, const glass::GlassRegisters& environment,
                                const CoatingData& data, const MaterialTables& tables, int surface,
                                float wavelengthUm);

/// Puts the coating `record` into `data` for `surface` and the data lines of its materials from the
/// material file of `sources` into `tables` ("MGF2_ML" needs none). Returns the first problem met (a
/// material file that cannot be read, a material it lacks, cannot read or lists without lines),
/// nothing when all loaded; the layers go into `data` either way and a layer without lines gets
/// none. Throws IndexOutOfRangeError for a surface outside 0..100 or more than 30 layers.
std::optional<std::string> loadCoatingMaterials(const CoatingRecord& record, int surface,
                                                CoatingSources& sources, CoatingData& data,
                                                MaterialTables& tables);

/// The entries of the reflectance and transmittance plot as read from their boxes.
struct RTCurveEntries {
    float minWavelengthUm = 0.486f;
    float maxWavelengthUm = 0.656f;
    float minIntensity = 0;
    float maxIntensity = 1;
    float angleDeg = 0;
    bool percent = false; // the intensities are percentages
};

/// The message of the first entry PLOT refuses: intensity bounds outside 0..1 (0..100 in percent),
/// an angle outside 0..90, equal wavelength limits or equal intensity bounds; nothing when usable.
std::optional<std::string> rtCurveEntriesProblem(const RTCurveEntries& entries);

/// Number of wavelength samples of the plot: the limits and 99 between.
inline constexpr int kRTCurveSamples = 101;

/// The wavelengths of the plot samples: from the first limit in hundredths of the span, each sum
/// held in single precision.
std::vector<float> rtCurveWavelengths(const RTCurveEntries& entries);

/// The response of the coating of `surface` with thicknesses `thickUm` at every plot wavelength and
/// the plot's angle. Throws as coatingOpticsAt and coatingResponse.
std::vector<SurfaceRT> coatingRTCurve(const LensSystem& lens, const glass::GlassRegisters& environment,
                                      const CoatingData& data, const MaterialTables& tables, int surface,
                                      const BoundedArray<double, 0, 30>& thickUm,
                                      const RTCurveEntries& entries);

/// The frame of the plot in user coordinates (x wavelength in µm, y intensity as a fraction; the
/// percent bounds divided by 100), with its eleven scale numbers on each axis and its axis title.
struct RTCurveFrame {
    float wlMin = 0, wlMax = 0, yMin = 0, yMax = 0;
    float marginX = 0, marginY = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::string> xLabels; // wavelengths, 4 decimals
    std::vector<std::string> yLabels; // intensities, 2 decimals (percent when the entries are)
    std::string title;
};
RTCurveFrame rtCurveFrame(const RTCurveEntries& entries);

/// The text of an intensity box after the percent switch: the value times 100 when `toPercent`, else
/// divided by 100, with a blank for a plus sign and no zero before the point (" 100", " .5").
std::string percentSwitchText(double value, bool toPercent);

} // namespace orvex::coating
