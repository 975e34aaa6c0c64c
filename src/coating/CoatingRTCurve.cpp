/*
 * Drives the reflectance and transmittance curve of one coated surface. It loads a stored
 * coating's layers and material lines into the design tables, checks the plot entries, and spaces
 * the plot wavelengths evenly. For each wavelength it computes the response with the working
 * thicknesses, then lays out the plot frame and its labels. Every sample rebuilds the media
 * indices and the layer stack at its own wavelength through coatingOpticsAt before coatingResponse
 * applies the thicknesses.
 */
#include "coating/CoatingRTCurve.h"

#include "coating/CoatingMedia.h"
#include "base/Errors.h"
#include "base/NumberText.h"

namespace orvex::coating {

CoatingOpticsAt coatingOpticsAt(const LensSystem& lens, const glass::GlassRegisters& environment,
                                const CoatingData& data, const MaterialTables& tables, int surface,
                                float wavelengthUm) {
    // Media come from mediumIndexAt, so glass dispersion is evaluated at this wavelength rather
    // than read from the design arrays.
    const MediaIndices media = mediaIndicesAt(lens, environment, surface, wavelengthUm);
    return {wavelengthUm, media.before, media.after, layerStackAt(data, tables, surface, wavelengthUm)};
}

std::optional<std::string> loadCoatingMaterials(const CoatingRecord& record, int surface,
                                                CoatingSources& sources, CoatingData& data,
                                                MaterialTables& tables) {
    const int count = static_cast<int>(record.layers.size());
    // The check comes before any write, so an over-long record leaves the surface unchanged.
    if (count > kMaxLayers)
        throw IndexOutOfRangeError("More than 30 layers");
    data.CoatName[surface] = record.name;
    data.LayerCount[surface] = static_cast<std::int16_t>(count);
    std::optional<std::string> problem;
    for (int k = 1; k <= count; ++k) {
        const CoatingLayerRecord& layer = record.layers[static_cast<std::size_t>(k - 1)];
        data.LayerMaterial(surface, k) = layer.material;
        data.LayerThickness(surface, k) = layer.thicknessUm;
        // Old lines are cleared first, so a built-in or failed layer keeps no table from a
        // previous coating.
        tables.lines(surface, k).clear();
        if (layer.material == kBuiltInMgF2)
            continue;
        try {
            const MaterialRecord* material = sources.materials().find(layer.material);
            if (material && !material->lines.empty())
                tables.lines(surface, k) = material->lines;
            else if (!problem)
                problem = "Material \"" + layer.material + "\" has no data lines in " +
                          std::string(kMaterialFileName);
        } catch (const CoatingFileError& error) {
            if (!problem)
                problem = error.what();
        }
    }
    return problem;
}

std::optional<std::string> rtCurveEntriesProblem(const RTCurveEntries& e) {
    // The intensity bound is 100 in percent mode and 1 otherwise.
    if (e.minIntensity < 0 || e.maxIntensity > (e.percent ? 100.0f : 1.0f))
        return "Invalid  Intensity value!";
    if (e.angleDeg < 0 || e.angleDeg > 90)
        return "Invalid Angle Entry!";
    if (e.minWavelengthUm == e.maxWavelengthUm)
        return "The two wavelengths are equal: nothing to plot!";
    if (e.minIntensity == e.maxIntensity)
        return "The two intensity values are equal: nothing to plot!";
    return std::nullopt;
}

std::vector<float> rtCurveWavelengths(const RTCurveEntries& e) {
    // The step is a hundredth of the span: 0.4 to 0.8 µm gives 0.004 µm. Each wavelength adds the
    // step in float, so rounding accumulates from sample to sample.
    const double step = (static_cast<double>(e.maxWavelengthUm) - e.minWavelengthUm) / 100;
    std::vector<float> wavelengths;
    wavelengths.reserve(kRTCurveSamples);
    float lambda = e.minWavelengthUm;
    for (int w = 0; w < kRTCurveSamples; ++w) {
        wavelengths.push_back(lambda);
        lambda = static_cast<float>(lambda + step);
    }
    return wavelengths;
}

std::vector<SurfaceRT> coatingRTCurve(const LensSystem& lens, const glass::GlassRegisters& environment,
                                      const CoatingData& data, const MaterialTables& tables, int surface,
                                      const BoundedArray<double, 0, 30>& thickUm,
                                      const RTCurveEntries& entries) {
    const double cosIncidence = coatingCosIncidence(entries.angleDeg);
    std::vector<SurfaceRT> rows;
    rows.reserve(kRTCurveSamples);
    for (float lambda : rtCurveWavelengths(entries))
        rows.push_back(coatingResponse(coatingOpticsAt(lens, environment, data, tables, surface, lambda),
                                       thickUm, cosIncidence));
    return rows;
}

RTCurveFrame rtCurveFrame(const RTCurveEntries& e) {
    RTCurveFrame f;
    f.wlMin = e.minWavelengthUm;
    f.wlMax = e.maxWavelengthUm;
    // Percent entries are held as fractions, so 80 becomes 0.8.
    f.yMin = e.percent ? e.minIntensity / 100 : e.minIntensity;
    f.yMax = e.percent ? e.maxIntensity / 100 : e.maxIntensity;
    const double dWl = static_cast<double>(f.wlMax) - f.wlMin;
    const double dY = static_cast<double>(f.yMax) - f.yMin;
    // Ten per cent of each span is added as a margin: 0.4 to 0.8 µm gives 0.04, so left is 0.36
    // and right is 0.84.
    f.marginX = static_cast<float>(0.1 * dWl);
    f.marginY = static_cast<float>(0.1 * dY);
    f.left = f.wlMin - f.marginX;
    f.right = f.wlMax + f.marginX;
    f.top = f.yMax + f.marginY;
    f.bottom = f.yMin - f.marginY;
    // Each axis gets eleven labels at tenths from its minimum to its maximum; y labels are shown
    // back in percent in percent mode.
    for (int j = 0; j <= 10; ++j) {
        const double y = f.yMin + j * dY / 10;
        f.yLabels.push_back(numtext::fixedText(e.percent ? 100 * y : y, 2));
        f.xLabels.push_back(numtext::fixedText(f.wlMin + j * dWl / 10, 4));
    }
    f.title = e.percent ? "INTENSITY %" : "INTENSITY";
    return f;
}

// Converts a shown value when the percent switch flips: 0.25 becomes 25, and 25 becomes 0.25.
std::string percentSwitchText(double value, bool toPercent) {
    return numtext::generalText(toPercent ? value * 100 : value / 100, true);
}

} // namespace orvex::coating
