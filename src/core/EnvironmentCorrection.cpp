/*
 * Carries a design from its stored temperature to the temperature held in the glass registers.
 * Correggi_Parametri_Indici copies the lens and the registers and has a Correction work on those
 * copies: scaleLengths first, then recomputeIndices. Correction does not touch the grid while it
 * runs; it collects the cell texts and the problem lines. The caller writes the copies, the cells
 * and the problems back only when no exception escaped. attempt decides, by the run mode, whether
 * a failing step ends the whole correction or is only noted. After the write-back the update runs,
 * and only then does the design take the registers' temperature and pressure.
 */
#include "core/EnvironmentCorrection.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace orvex {

namespace {

using glass::CatalogTable;
using glass::GlassRegisters;

// A radius whose scaled magnitude exceeds this counts as flat.
constexpr double kFlatLimit = 999999999;

// A grid write held back until the whole correction has succeeded, so a failed user run leaves the
// grid as it was.
struct CellText {
    int row;
    int col;
    std::string text;
};

std::string numberText(double value) {
    return numtext::generalText(value, true);
}

// Rounds to 3 decimals, e.g. 12.5 * 1.0000071 = 12.50008875 gives 12.5.
double scaledSemiDiameter(double value, double factor) {
    return numtext::roundTo(value * factor, 3);
}

// A stored 0 (flat) stays 0 because 0 * factor is 0. A scaled magnitude past kFlatLimit also
// becomes 0, e.g. 1e9 * 1.0001 = 1.0001e9 gives 0.
double scaledRadius(double value, double factor) {
    const double scaled = value * factor;
    return std::fabs(scaled) > kFlatLimit ? 0.0 : numtext::roundTo(scaled, 4);
}

// Rounds to 4 decimals, e.g. 5 * 1.000142 (dT 20, TCE 7.1e-6) = 5.00071 gives 5.0007.
double scaledLength(double value, double factor) {
    return numtext::roundTo(value * factor, 4);
}

// Works on the caller's copies of the lens and the registers. The cells are kept in write order,
// so a later text for the same cell replaces an earlier one.
class Correction {
  public:
    Correction(LensSystem& lens, GlassRegisters& regs, EnvironmentRun run, float dT)
        : m_lens(lens), m_regs(regs), m_run(run), m_dT(dT) {}

    // One surface can go through several steps. When glass lies behind it, glassStep leaves the
    // thickness to airGapStep if the medium after it is air. A mirror in air has both sides air,
    // so glassStep skips it and mirrorStep scales it.
    void scaleLengths() {
        const int n = m_lens.SurfaceCount;
        for (int i = 1; i <= n; ++i) {
            attempt([&] { glassStep(i); });
            if (isAir(m_lens.Medium[i]))
                attempt([&] { airGapStep(i); });
            if (isAirMirror(i))
                attempt([&] { mirrorStep(i); });
        }
    }

    // Indices are rewritten for at most 6 wavelengths. A medium with no catalog keeps its stored
    // indices. A glass name not found skips the whole surface.
    void recomputeIndices() {
        const int n = m_lens.SurfaceCount;
        const int wavelengths = std::min<int>(m_lens.WLCount, 6);
        for (int i = 1; i <= n; ++i) {
            const MediumCode medium = m_lens.Medium[i];
            const CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
            if (!catalog)
                continue;
            const std::string& name = (*glassNames(m_lens, medium))[i];
            if (!glass::findGlass(*catalog, name)) {
                missing(GlassNotFoundError(std::string(catalog->word), name, i));
                continue;
            }
            for (int k = 1; k <= wavelengths; ++k)
                attempt([&] { recomputeIndex(*catalog, name, i, k); });
        }
    }

    const std::vector<CellText>& cells() const { return m_cells; }
    const std::vector<std::string>& problems() const { return m_problems; }

  private:
    // A step of the user's correction that fails ends the whole correction; one of the update's is
    // abandoned alone.
    template <typename Step> void attempt(Step&& step) {
        if (m_run == EnvironmentRun::ByUser) {
            step();
            return;
        }
        try {
            step();
        } catch (const std::exception& e) {
            note(e.what());
        }
    }

    // Duplicates are dropped, so a glass that fails on several surfaces or wavelengths with the
    // same text is reported once.
    void note(const std::string& problem) {
        if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
            m_problems.push_back(problem);
    }

    void missing(const GlassNotFoundError& error) {
        if (m_run == EnvironmentRun::ByUser)
            throw error;
        note(error.what());
    }

    // The expansion coefficient (per °C) of the glass after surface `glassSurface`.
    double expansion(int glassSurface) {
        const MediumCode medium = m_lens.Medium[glassSurface];
        const CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
        if (!catalog)
            return 0; // DIRECT: no catalog knows how it expands
        const std::string& name = (*glassNames(m_lens, medium))[glassSurface];
        if (!glass::findGlass(*catalog, name)) {
            missing(GlassNotFoundError(std::string(catalog->word), name, glassSurface));
            return 0;
        }
        m_regs.GlassKey = name;
        glass::glassTceDensity(*catalog, m_regs);
        return m_regs.TCE;
    }

    // Only surface types below ObsScreen are scaled. A front or inner surface expands with the
    // glass after it (i). A rear surface, with glass before and air after, expands with the glass
    // before it (i-1), and its air thickness is left to airGapStep.
    void glassStep(int i) {
        if (!(m_lens.SurfaceType[i] < surface_type::ObsScreen))
            return;
        const bool glassBefore = !isAir(m_lens.Medium[i - 1]);
        const bool glassAfter = !isAir(m_lens.Medium[i]);
        if (!glassBefore && !glassAfter)
            return;
        const bool rear = glassBefore && !glassAfter;
        const double factor = 1 + static_cast<double>(m_dT) * expansion(rear ? i - 1 : i);
        const double semi = scaledSemiDiameter(m_lens.SemiDiam[i], factor);
        const double radius = scaledRadius(m_lens.Radius[i], factor);
        const double thickness = rear ? m_lens.Thickness[i] : scaledLength(m_lens.Thickness[i], factor);
        std::vector<CellText> cells = {{i, 2, numberText(semi)}, {i, 3, numberText(radius)}};
        if (!rear)
            cells.push_back({i, 4, numberText(thickness)});
        // The last surface's thickness cell always shows 0. It is pushed after any earlier
        // column-4 text for that row, so it wins.
        if (i == m_lens.SurfaceCount)
            cells.push_back({i, 4, numberText(0)});
        // Assigned only after every text has been built.
        m_lens.SemiDiam[i] = semi;
        m_lens.Radius[i] = radius;
        m_lens.Thickness[i] = thickness;
        m_cells.insert(m_cells.end(), cells.begin(), cells.end());
    }

    // The record keeps the scaled thickness of the last surface, but its cell shows 0.
    void airGapStep(int i) {
        const double thickness =
            scaledLength(m_lens.Thickness[i], 1 + static_cast<double>(m_dT) * m_lens.SpacerExpansion[i]);
        std::string text = numberText(i == m_lens.SurfaceCount ? 0.0 : thickness);
        m_lens.Thickness[i] = thickness;
        m_cells.push_back({i, 4, std::move(text)});
    }

    // Reads only the first-wavelength indices: a sign flip between exactly +1 and -1 marks a
    // reflection in air.
    bool isAirMirror(int i) const {
        const double before = m_lens.IndexWL1[i - 1];
        const double after = m_lens.IndexWL1[i];
        return (before == 1 && after == -1) || (before == -1 && after == 1);
    }

    void mirrorStep(int i) {
        const double factor = 1 + static_cast<double>(m_dT) * m_lens.MirrorExpansion[i];
        const double semi = scaledSemiDiameter(m_lens.SemiDiam[i], factor);
        const double radius = scaledRadius(m_lens.Radius[i], factor);
        std::string semiText = numberText(semi);
        std::string radiusText = numberText(radius);
        m_lens.SemiDiam[i] = semi;
        m_lens.Radius[i] = radius;
        m_cells.push_back({i, 2, std::move(semiText)});
        m_cells.push_back({i, 3, std::move(radiusText)});
    }

    // A non-finite or zero index throws. Under ByUpdate that wavelength keeps its stored index;
    // under ByUser the correction ends.
    void recomputeIndex(const CatalogTable& catalog, const std::string& name, int i, int k) {
        m_regs.Wavelength = m_lens.WL[k];
        m_regs.GlassKey = name;
        glass::glassIndex(catalog, m_regs);
        if (!std::isfinite(m_regs.Index) || m_regs.Index == 0)
            throw OverflowError("No index for glass \"" + name + "\" at " +
                                numtext::generalTextSingle(m_lens.WL[k], false) + " um (surface " +
                                std::to_string(i) + ")");
        // The first wavelength keeps the surface's sign, and every later one follows it.
        const bool negative = m_lens.IndexWL1[i] < 0;
        // Example: an IndexWL1 of -1.5 with a catalog index of 1.5168 stores -1.5168. Later
        // wavelengths read the IndexWL1 that k = 1 already rewrote, which has the same sign.
        indexArray(m_lens, k)[i] = negative ? -m_regs.Index : m_regs.Index;
    }

    LensSystem& m_lens;
    GlassRegisters& m_regs;
    EnvironmentRun m_run;
    float m_dT;
    std::vector<CellText> m_cells;
    std::vector<std::string> m_problems;
};

// Every line starts with a newline, so each problem stands on its own line after the heading's
// colon.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n" + line;
    return text;
}

} // namespace

EnvironmentCorrectionResult Correggi_Parametri_Indici(Workspace& ws, FrameDesignCommands& frame,
                                                      EnvironmentRun run) {
    EnvironmentCorrectionResult result;
    auto lens = std::make_unique<LensSystem>(ws.lens);
    GlassRegisters regs = ws.glassRegisters;
    // Example: registers at 30 and design at 20 give dT = 10.
    const float dT = regs.Temperature - lens->Temperature;
    Correction correction(*lens, regs, run, dT);
    try {
        // This check throws outside attempt, so it ends even an update run. Cells are written by
        // row, so the grid needs a row for every surface.
        if (ws.frmdati.MSFlexGrid1.rows() <= lens->SurfaceCount)
            throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
        correction.scaleLengths();
        correction.recomputeIndices();
    } catch (const std::exception& e) {
        // Only the user's correction lets a failure through: nothing of it is kept.
        ws.glassRegisters.Temperature = ws.lens.Temperature;
        // The registers go back to the design's environment, so the requested one is dropped
        // together with the copies.
        ws.glassRegisters.Pressure = ws.lens.Pressure;
        result.messages.push_back("The environmental conditions were not applied:\n" + std::string(e.what()));
        return result;
    }

    // The copies are committed first, then the collected cells are written in order.
    ws.lens = *lens;
    ws.glassRegisters = regs;
    ws.scratch.EnvDeltaT = dT;
    for (const CellText& cell : correction.cells())
        ws.frmdati.MSFlexGrid1.setText(cell.row, cell.col, cell.text);
    if (!correction.problems().empty())
        result.messages.push_back("These indices could not be recomputed; their surfaces keep the stored "
                                  "indices:" +
                                  joinLines(correction.problems()));

    // The update works on the corrected design; its messages follow this correction's report.
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages.insert(result.messages.end(), update.messages.begin(), update.messages.end());
    // During the update the lengths are already scaled but lens.Temperature still holds the old
    // value.
    ws.lens.Temperature = ws.glassRegisters.Temperature;
    ws.lens.Pressure = ws.glassRegisters.Pressure;
    result.applied = true;
    return result;
}

} // namespace orvex
