/*
 * Turns the wavelength window's choice into stored wavelengths and recomputed refractive indices.
 * CommitWavelengths first validates the choice without touching the workspace. computeCommit then
 * writes the count, wavelengths, weights and colours into a copy of the lens, and recomputes each
 * surface's indices from the medium word in its lens grid row. Only when all of that succeeds do
 * the copy and the copied glass registers replace the workspace's, after which the central update
 * runs. StoreDesignWavelengths pushes the design's own wavelengths back through the same commit
 * via designWavelengthChoice.
 */
#include "edit/WavelengthCommit.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "core/WavelengthRange.h"
#include "edit/WavelengthPresets.h"
#include "glass/DirectIndex.h"
#include "glass/GlassCatalogs.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>

namespace orvex {

namespace {

// A text too large for any number reads as out of range, like any other bad wavelength.
std::optional<double> validWavelength(const std::string& text) {
    double v = 0;
    try {
        v = numtext::readNumber(text);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
    // Refuses 0 as well as any value outside kMinWavelengthUm..kMaxWavelengthUm.
    if (v == 0 || v > kMaxWavelengthUm || v < kMinWavelengthUm)
        return std::nullopt;
    return v;
}

// Looks the grid word up in kComboGlassItems and maps that entry's code to a MediumCode. The
// position from listIndexOf is used as an index directly, so the word must be in the list.
MediumCode mediumOfWord(const std::string& word) {
    const int position = listIndexOf(kComboGlassItems, word);
    return static_cast<MediumCode>(kComboGlassItems[static_cast<std::size_t>(position)].code);
}

// Sets all kMaxWavelengths index slots of surface s: the first count get index, the rest get 0.
// For example, count 3 with index -1 gives -1, -1, -1, 0, 0, 0.
void setAirIndices(LensSystem& lens, int s, int count, double index) {
    for (int k = 1; k <= kMaxWavelengths; ++k)
        indexArray(lens, k)[s] = k <= count ? index : 0.0;
}

// Reads the surface's glass name from the name list of its medium, then asks the catalog for the
// index at each chosen wavelength. It does this through the registers, overwriting their GlassKey
// and Wavelength.
void recomputeCatalogIndices(LensSystem& lens, glass::GlassRegisters& regs,
                             const glass::CatalogTable& catalog, const std::string& word, int s, int count) {
    const std::string& name = (*glassNames(lens, mediumOfWord(word)))[s];
    // The sign is that of the first index before the commit, so a glass after a mirror stays negative.
    const bool negative = lens.IndexWL1[s] < 0;
    regs.GlassKey = name;
    for (int k = 1; k <= count; ++k) {
        regs.Wavelength = lens.WL[k];
        try {
            glass::glassIndex(catalog, regs);
        } catch (const GlassNotFoundError&) {
            // Rethrows with the catalog word and the surface number, so the message says where the
            // glass was missing.
            throw GlassNotFoundError(std::string(catalog.word), name, s);
        }
        // A non-finite or non-positive index is refused rather than stored.
        if (!std::isfinite(regs.Index) || regs.Index <= 0)
            throw OverflowError("No index for glass \"" + name + "\" at " +
                                numtext::generalTextSingle(lens.WL[k], false) + " um (surface " +
                                std::to_string(s) + ")");
        // Applies the remembered sign. If IndexWL1 was -1.5 before the commit and the catalog
        // gives 1.52, the stored value is -1.52.
        indexArray(lens, k)[s] = negative ? -regs.Index : regs.Index;
    }
    for (int k = count + 1; k <= kMaxWavelengths; ++k)
        indexArray(lens, k)[s] = 0;
}

// Copies the surface's six DIRECT coefficients and all six current indices into the glass
// library's types. RecomputeDirectIndices then works from them at lens.WL for count wavelengths,
// and all six slots are written back.
void recomputeDirect(LensSystem& lens, int s, int count) {
    glass::DirectCoefficients coef;
    for (int c = 1; c <= 6; ++c)
        coef[c] = lens.DirectCoef(s, c);
    glass::DirectIndices indices;
    for (int k = 1; k <= kMaxWavelengths; ++k)
        indices[k] = indexArray(lens, k)[s];
    glass::RecomputeDirectIndices(coef, lens.WL, count, indices);
    for (int k = 1; k <= kMaxWavelengths; ++k)
        indexArray(lens, k)[s] = indices[k];
}

// Everything the commit writes, on copies; the design is replaced only when all of it succeeded.
void computeCommit(const GridModel& grid, LensSystem& lens, glass::GlassRegisters& regs,
                   const WavelengthChoice& choice) {
    const int count = choice.count;
    const int n = lens.SurfaceCount;
    // Needs a grid row for each surface 1..n.
    if (grid.rows() <= n)
        throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");

    lens.WLCount = static_cast<std::int16_t>(count);
    for (int k = 1; k <= count; ++k) {
        const WavelengthRow& row = choice.rows[static_cast<std::size_t>(k - 1)];
        lens.WLColour[k] = row.colour;
        // These texts already read without overflow in validWavelength, so reading them again
        // succeeds. Weight texts were not checked before this point.
        lens.WL[k] = numtext::toSingle(numtext::readNumber(row.wavelengthText));
        const double typed = numtext::readNumber(row.weightText);
        // A weight is held in single precision; one beyond it would be stored as infinite.
        if (!(std::fabs(typed) <= std::numeric_limits<float>::max()))
            throw OverflowError("The weight " + row.weightText.substr(0, 20) + " is too large");
        const float weight = numtext::toSingle(typed);
        // A weight of 0 is stored as 1.
        lens.WLWeight[k] = weight == 0 ? 1.0f : weight;
    }
    // Wavelengths past the count are zeroed; their weights and colours are left as they were.
    for (int k = count + 1; k <= kMaxWavelengths; ++k)
        lens.WL[k] = 0;

    // A medium word that is neither air, DIRECT nor a catalog word leaves that surface's indices
    // unchanged.
    for (int s = 1; s <= n; ++s) {
        const std::string& word = grid.text(s, lens_grid::Medium);
        if (word == "AIR (Posit)") {
            setAirIndices(lens, s, count, 1);
        } else if (word == "AIR (Negat)") {
            setAirIndices(lens, s, count, -1);
        } else if (word == "DIRECT") {
            recomputeDirect(lens, s, count);
        } else if (const glass::CatalogTable* catalog = glass::catalogFromWord(word)) {
            recomputeCatalogIndices(lens, regs, *catalog, word, s, count);
        }
    }
}

bool gridHasDirectSurface(const GridModel& grid, int n) {
    // Stops at the grid's last row, so a grid shorter than the design is only checked as far as it
    // reaches.
    for (int s = 1; s <= n && s < grid.rows(); ++s)
        if (grid.text(s, lens_grid::Medium) == "DIRECT")
            return true;
    return false;
}

} // namespace

std::string wavelengthBoxText(float value) {
    std::string text = numtext::generalTextSingle(value, false);
    // A formatted ".5875" becomes "0.5875" and "-.5" becomes "-0.5"; every other text is returned
    // as formatted.
    if (text.starts_with('.'))
        text.insert(0, "0");
    else if (text.starts_with("-."))
        text.insert(1, "0");
    return text;
}

WavelengthChoice designWavelengthChoice(const LensSystem& lens) {
    WavelengthChoice choice;
    for (std::size_t r = 0; r < choice.rows.size(); ++r)
        choice.rows[r].colour = kInitialSwatchColours[r];
    const int count = lens.WLCount;
    // Any count outside 1..kMaxWavelengths, not just 0, falls back to a single d-line row with the
    // initial colour.
    if (count < 1 || count > kMaxWavelengths) {
        choice.count = 1;
        choice.rows[0].wavelengthText = std::string(kWavelengthPresets[kDLinePreset]);
        return choice;
    }
    choice.count = count;
    for (int k = 1; k <= count; ++k) {
        WavelengthRow& row = choice.rows[static_cast<std::size_t>(k - 1)];
        row.colour = lens.WLColour[k];
        row.wavelengthText = wavelengthBoxText(lens.WL[k]);
        row.weightText = lens.WLWeight[k] == 0 ? "1" : wavelengthBoxText(lens.WLWeight[k]);
    }
    return choice;
}

WavelengthCommitResult CommitWavelengths(Workspace& ws, FrameDesignCommands& frame,
                                         const WavelengthChoice& choice) {
    WavelengthCommitResult result;
    // Each refusal returns a single message with committed false, before any copy is made.
    if (choice.count < 1 || choice.count > kMaxWavelengths) {
        result.messages.emplace_back(kInvalidWavelength);
        return result;
    }
    // Only the first count rows are checked, matching the rule that hidden rows are not read.
    for (int r = 0; r < choice.count; ++r)
        if (!validWavelength(choice.rows[static_cast<std::size_t>(r)].wavelengthText)) {
            result.messages.emplace_back(kInvalidWavelength);
            return result;
        }
    const GridModel& grid = ws.frmdati.MSFlexGrid1;
    // The DIRECT check reads the medium words in the workspace's lens grid, the same words
    // computeCommit acts on.
    if (choice.count < 3 && gridHasDirectSurface(grid, ws.lens.SurfaceCount)) {
        result.messages.emplace_back(kDirectNeedsThreeWavelengths);
        return result;
    }

    // Works on a copy of the lens and a copy of the registers. An exception anywhere in
    // computeCommit discards both, so the workspace keeps its old wavelengths and indices.
    auto lens = std::make_unique<LensSystem>(ws.lens);
    glass::GlassRegisters regs = ws.glassRegisters;
    try {
        computeCommit(grid, *lens, regs, choice);
    } catch (const std::exception& e) {
        result.messages.push_back("The wavelengths were not stored:\n" + std::string(e.what()));
        return result;
    }
    // Both copies replace the workspace's state together, before the update runs.
    ws.lens = *lens;
    ws.glassRegisters = regs;

    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    result.committed = true;
    return result;
}

WavelengthCommitResult StoreDesignWavelengths(Workspace& ws, FrameDesignCommands& frame) {
    // A design whose WLCount is outside 1..6 is committed as the single d-line wavelength.
    return CommitWavelengths(ws, frame, designWavelengthChoice(ws.lens));
}

} // namespace orvex
