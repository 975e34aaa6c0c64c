/*
 * Reads the lens data window into a copy of the design and derives from it the paraxial data,
 * field, entrance pupil, image height and automatic semi-diameters. Only after that does it write
 * the design, paraxial data, grid cells and labels back. computeUpdate does all the reading and
 * arithmetic into an UpdateOutput without touching the workspace, so an exception there leaves the
 * workspace as it was. commitUpdate then writes the result. CmdUpdate_Click runs the environmental
 * correction first when temperature and pressure are both 0, commits the cell editor before
 * anything is read, and turns any std::exception into a failed result.
 */
#include "core/CentralUpdate.h"

#include "core/AutoSemiDiameters.h"
#include "core/EnvironmentCorrection.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "core/ParaxialPasses.h"
#include "core/RealRayLoop.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace orvex {

namespace {

constexpr double kPi = 3.14159265358979;
// Object distances above this count as an infinite object: ObjectDistance is then set to 0, and an
// ObjectDistance of 0 skips the finite passes.
constexpr double kInfiniteObjectMm = 9.9e9;

// Default colours for wavelengths 1..6; element 0 only pads the table so that element k belongs to
// wavelength k.
constexpr std::array<std::int32_t, 7> kDefaultWLColours = {
    0,
    GridModel::rgb(0, 255, 0),
    GridModel::rgb(0, 0, 255),
    GridModel::rgb(255, 0, 0),
    GridModel::rgb(255, 0, 255),
    GridModel::rgb(128, 64, 0),
    GridModel::rgb(128, 0, 200),
};

double number(const ControlModel& box) {
    return numtext::readNumber(box.text());
}

// Everything a run writes, computed before any of it is written.
struct UpdateOutput {
    std::unique_ptr<LensSystem> lens;
    ParaxialData paraxial;
    // The surface count read from the entry box; commitUpdate uses it to address the last row of
    // the grid.
    int n = 0;
    // Set only when the update itself fills the beam half-diameter box or an empty object-distance
    // box; commitUpdate writes a box only when its text is set.
    std::optional<std::string> text1;
    std::optional<std::string> text2;
    std::string label15;
    std::string lblbfl;
    std::string lblfocale;
    std::string lblrappfoc;
    std::string lblImage;
    // Surfaces whose semi-diameter the update computed, each with its value; they are applied to
    // the copied design and written to the grid.
    std::vector<AutoSemiDiameter> automatic;
};

// Working tilts are the negated tilts of surfaces 1..n+1. Uncentred becomes 1 when any of those
// surfaces has a nonzero working tilt or decentre, and 0 otherwise.
void readWorkingTilts(LensSystem& lens, int n) {
    float uncentred = 0;
    for (int i = 1; i <= n + 1; ++i) {
        lens.WorkTiltA[i] = -lens.TiltA[i];
        lens.WorkTiltB[i] = -lens.TiltB[i];
        if (lens.WorkTiltA[i] != 0 || lens.WorkTiltB[i] != 0 || lens.DecenterY[i] != 0 ||
            lens.DecenterX[i] != 0)
            uncentred = 1;
    }
    lens.Uncentred = uncentred;
}

// A wavelength count of 0 becomes 1. Each zero colour of wavelengths 1..6 gets its default unless
// KeepWLColours is "SI". Each zero weight of a used wavelength becomes 1.
void completeWavelengths(LensSystem& lens) {
    if (lens.WLCount == 0)
        lens.WLCount = 1;
    if (lens.KeepWLColours != "SI")
        for (int k = 1; k <= 6; ++k)
            if (lens.WLColour[k] == 0)
                lens.WLColour[k] = kDefaultWLColours[k];
    for (int k = 1; k <= lens.WLCount; ++k)
        if (lens.WLWeight[k] == 0)
            lens.WLWeight[k] = 1;
}

// Zeroes the coefficients a surface type does not use: spheres and obscuration screens lose the
// conic, conics lose A2..A8, and high-order surfaces lose only A2. A Cleared surface is retyped as
// a sphere and its coefficients are left alone.
void cleanSurfaceType(LensSystem& lens, int i) {
    const float type = lens.SurfaceType[i];
    if (type == surface_type::Sphere || type == surface_type::ObsScreen) {
        lens.Conic[i] = 0;
    } else if (type == surface_type::Conic) {
        lens.A2[i] = 0;
        lens.A4[i] = 0;
        lens.A6[i] = 0;
        lens.A8[i] = 0;
    } else if (type == surface_type::HighOrder) {
        lens.A2[i] = 0;
    } else if (type == surface_type::Cleared) {
        lens.SurfaceType[i] = surface_type::Sphere;
    }
}

// Reads rows 1..n into the design, storing a radius of 0 as kFlatRadius. For a row whose medium is
// one of the two air entries, the glass index cell fills the index arrays of wavelengths
// 1..WLCount and the rest of 1..6 get 0; nothing is written when WLCount is outside 1..6.
void readRows(const GridModel& grid, LensSystem& lens, int n) {
    for (int i = 1; i <= n; ++i) {
        lens.SemiDiam[i] = numtext::readNumber(grid.text(i, lens_grid::SemiDiameter));
        const double radius = numtext::readNumber(grid.text(i, lens_grid::Radius));
        lens.Radius[i] = radius == 0 ? kFlatRadius : radius;
        // The last thickness cell is set to "0" before it is read.
        lens.Thickness[i] = i == n ? 0.0 : numtext::readNumber(grid.text(i, lens_grid::Thickness));
        const std::string& medium = grid.text(i, lens_grid::Medium);
        if (medium == "AIR (Negat)" || medium == "AIR (Posit)") {
            const double index = numtext::readNumber(grid.text(i, lens_grid::GlassIndex));
            if (lens.WLCount >= 1 && lens.WLCount <= 6)
                for (int k = 1; k <= 6; ++k)
                    indexArray(lens, k)[i] = k <= lens.WLCount ? index : 0.0;
        }
        cleanSurfaceType(lens, i);
    }
}

// The field boxes as the options say: angles, image heights or object heights.
void readField(const FrmdatiModel& m, LensSystem& lens, ParaxialData& paraxial) {
    const bool infinity = m.Option1.value();
    const bool imageHeight = m.OptionImgHeight.value();
    // Infinite object: the boxes hold angles in degrees, or image heights converted by
    // atan(h/|Efl|). For example, a 10 mm height with an Efl of 100 mm gives atan(0.1) ≈ 5.71°.
    // The paraxial passes must have set Efl before this runs.
    if (infinity) {
        const double efl = std::fabs(paraxial.Efl);
        auto field = [&](const ControlModel& box) {
            const double v = number(box);
            return imageHeight ? std::atan(v / efl) * 180 / kPi : v;
        };
        lens.FieldY4 = field(m.Txtangolo);
        lens.FieldX4 = field(m.TxtangoloX);
        lens.FieldY3 = field(m.Txt3y);
        lens.FieldX3 = field(m.Txt3x);
        lens.FieldY2 = field(m.Txt2y);
        lens.FieldX2 = field(m.Txt2x);
        lens.FieldY1 = field(m.Txt1y);
        lens.FieldX1 = field(m.Txt1x);
    } else if (!imageHeight) {
        lens.FieldY1 = number(m.Txt1y);
        lens.FieldY2 = number(m.Txt2y);
        lens.FieldY3 = number(m.Txt3y);
        lens.FieldY4 = number(m.Txtangolo);
        // An object height of 0 is replaced by 1e-6, so ObjectHeight is never exactly 0 here.
        lens.ObjectHeight = lens.FieldY4 != 0 ? lens.FieldY4 : 1e-6;
    } else {
        double* fields[] = {&lens.FieldY1, &lens.FieldY2, &lens.FieldY3, &lens.FieldY4};
        const ControlModel* boxes[] = {&m.Txt1y, &m.Txt2y, &m.Txt3y, &m.Txtangolo};
        // Each image height goes through ObjectHeightFromImage, and ObjectHeight ends with the
        // fourth box's value. X fields are set only for an infinite object.
        for (int k = 0; k < 4; ++k) {
            lens.ObjectHeight = ObjectHeightFromImage(lens, paraxial, number(*boxes[k]));
            *fields[k] = lens.ObjectHeight;
        }
    }
}

// Throws OverflowError at the first NaN or infinity, which ends the run before anything is
// written.
void requireFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            throw OverflowError("Overflow in the paraxial data");
}

// The steps depend on their order. The paraxial passes set Efl before readField converts image
// heights. The field is set before the pupil search and the full-field beam. The automatic
// semi-diameters are found only after the chief ray.
UpdateOutput computeUpdate(const FrmdatiModel& m, const LensSystem& design, const ParaxialData& previous) {
    UpdateOutput out;
    out.lens = std::make_unique<LensSystem>(design);
    LensSystem& lens = *out.lens;
    ParaxialData& p = out.paraxial;
    p = previous;
    const GridModel& grid = m.MSFlexGrid1;

    // The count is rounded half to even, so 2.5 becomes 2. It must lie in 1..MaxSurfaces and leave
    // row n inside the grid.
    const long count = numtext::roundHalfEven(numtext::readNumber(m.txtnumsup.text()));
    if (count < 1 || count > lens_grid::MaxSurfaces || count >= grid.rows())
        throw IndexOutOfRangeError("Surface count " + std::to_string(count) + " does not fit the lens grid");
    const int n = static_cast<int>(count);
    out.n = n;
    lens.SurfaceCount = static_cast<std::int16_t>(n);
    lens.Description = m.Txtcaratteristiche.text();

    readWorkingTilts(lens, n);
    completeWavelengths(lens);
    readRows(grid, lens, n);

    // A beam half-diameter of 0 takes surface 1's semi-diameter, and that value is written back to
    // the box.
    lens.BeamHalfDiam = number(m.Text1);
    if (lens.BeamHalfDiam == 0) {
        lens.BeamHalfDiam = lens.SemiDiam[1];
        out.text1 = numtext::generalText(lens.BeamHalfDiam, false);
    }
    // An empty object-distance box is read as "0", and "0" is later written into it.
    if (m.Text2.text().empty())
        out.text2 = "0";
    lens.ObjectDistance = numtext::readNumber(out.text2 ? *out.text2 : m.Text2.text());
    if (lens.ObjectDistance > kInfiniteObjectMm)
        lens.ObjectDistance = 0;

    // Surface 0's index at wavelength 1 is set to 1 before the paraxial passes run.
    lens.IndexWL1[0] = 1;
    NearAxisPass(lens, p);
    out.label15 = "Apert. Ratio";
    const double d = lens.ObjectDistance;
    // Only a finite object gets the finite passes, and its label names the image NA instead of the
    // aperture ratio.
    if (d != 0) {
        FinitePasses(lens, p);
        out.label15 = "Image NA";
    }
    requireFinite({p.Bfl, p.Efl, p.FNumber, p.NA, p.AiryDiameter, p.AiryRadius});

    // When |Efl| is at least 9999999, the focal and back-focal labels get no decimals instead of
    // 3.
    const bool huge = std::fabs(p.Efl) >= 9999999;
    out.lblbfl = numtext::labelText(p.Bfl, huge ? 0 : 3);
    out.lblfocale = numtext::labelText(p.Efl, huge ? 0 : 3);
    out.lblrappfoc = d != 0 ? numtext::labelText(p.NA, 5) : numtext::labelText(p.FNumber, huge ? 0 : 3);

    readField(m, lens, p);
    // A non-empty stop cell on row 1 puts the entrance pupil and the chief height at 0. Otherwise
    // the pupil is searched for.
    if (!grid.text(1, lens_grid::Stop).empty()) {
        p.EntrancePupil = 0;
        p.ChiefHeight = 0;
    } else {
        FindEntrancePupil(lens, p);
    }
    FullFieldBeam(lens, p);

    // Thickness 0 is zeroed before the chief ray is traced.
    lens.Thickness[0] = 0;
    const TraceRay chief = TraceChiefRay(lens, p);
    const double imageHeight = std::sqrt(chief.PosX * chief.PosX + chief.PosY * chief.PosY);
    // The image height is the chief ray's radial distance, signed by its Y and rounded to single
    // precision; for example, PosX 3 and PosY -4 give -5.
    p.ImageHeight = numtext::toSingle(chief.PosY < 0 ? -imageHeight : imageHeight);
    out.lblImage = numtext::labelText(p.ImageHeight, 3);

    // Found after the chief ray is traced, so the new semi-diameters do not enter the image
    // height.
    out.automatic = AutoSemiDiameters(lens, p, m.automaticSemiDiameterRows(n));
    for (const AutoSemiDiameter& a : out.automatic)
        lens.SemiDiam[a.surface] = a.semiDiameterMm;

    // The field and pupil values are checked only after readField and the pupil search have set
    // them.
    requireFinite({lens.FieldY1, lens.FieldY2, lens.FieldY3, lens.FieldY4, lens.FieldX1, lens.FieldX2,
                   lens.FieldX3, lens.FieldX4, lens.ObjectHeight, p.EntrancePupil, p.ChiefHeight});
    return out;
}

// Only the cell texts are formatted before the first write; every later step is an assignment or a
// setter.
void commitUpdate(Workspace& ws, UpdateOutput& out) {
    FrmdatiModel& m = ws.frmdati;
    GridModel& grid = m.MSFlexGrid1;
    // Formatted before anything is written, so a value no text can hold changes nothing.
    std::vector<std::string> cells;
    for (const AutoSemiDiameter& a : out.automatic)
        cells.push_back(numtext::fixedText(a.semiDiameterMm, 3));

    ws.lens = *out.lens;
    ws.paraxial = out.paraxial;
    ws.pupilRays.Radius = numtext::toSingle(ws.lens.BeamHalfDiam);

    // The last thickness cell shows 0, matching the 0 that readRows used for it.
    grid.setText(out.n, lens_grid::Thickness, "0");
    for (std::size_t k = 0; k < out.automatic.size(); ++k)
        grid.setText(out.automatic[k].surface, lens_grid::SemiDiameter, cells[k]);
    if (out.text1)
        m.Text1.setText(*out.text1);
    if (out.text2)
        m.Text2.setText(*out.text2);
    // The uncentred notice is shown only when readWorkingTilts found a tilt or decentre.
    m.Label4.setVisible(ws.lens.Uncentred == 1);
    m.Label15.setText(out.label15);
    m.Lblbfl.setText(out.lblbfl);
    m.Lblfocale.setText(out.lblfocale);
    m.Lblrappfoc.setText(out.lblrappfoc);
    m.LblImage.setText(out.lblImage);
    // Finding the automatic cells leaves the last row's semi-diameter current.
    grid.setCurrent(out.n, lens_grid::SemiDiameter);
}

} // namespace

CentralUpdateResult CmdUpdate_Click(Workspace& ws, FrameDesignCommands& frame) {
    CentralUpdateResult result;
    // When both are 0, 20 and 1 go into the design and the glass registers before the correction
    // runs, and its messages come first in the result.
    if (ws.lens.Temperature == 0 && ws.lens.Pressure == 0) {
        ws.lens.Temperature = 20;
        ws.lens.Pressure = 1;
        ws.glassRegisters.Temperature = 20;
        ws.glassRegisters.Pressure = 1;
        EnvironmentCorrectionResult env = Correggi_Parametri_Indici(ws, frame, EnvironmentRun::ByUpdate);
        result.environmentCorrected = true;
        result.messages = std::move(env.messages);
    }

    // The pending cell edit is committed before the grid is read, so the update sees it.
    ws.frmdati.CommitCellEdit();
    ws.frmdati.hideEditors();
    // Enabled before the update runs and left enabled on failure, while only the analyses are
    // disabled.
    frame.enableDesignCommands();

    try {
        UpdateOutput out = computeUpdate(ws.frmdati, ws.lens, ws.paraxial);
        commitUpdate(ws, out);
        result.succeeded = true;
        result.lastIntercept = ws.paraxial.Bfl;
    } catch (const std::exception& e) {
        result.failure = e.what();
        result.messages.emplace_back(kDataInputError);
        frame.disableAnalyses();
    }
    return result;
}

} // namespace orvex
