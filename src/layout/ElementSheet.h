#pragma once
#include "layout/ElementDrawing.h"
#include "layout/LayoutPicture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvex::layout {

/// A line of a sheet picture in its user units, in the picture's fore colour unless it has its own;
/// `fromCurrent` draws it from where the last line ended to (x2, y2).
struct SheetLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::optional<std::int32_t> colour;
    bool fromCurrent = false;
};

/// Where a text that follows another on its line starts: at its own x, or after the other text and a
/// blank where that reaches further (the width is the picture's font's).
struct SheetFollows {
    double x = 0;
    std::string text;
};

/// A text printed from (x, y) in runs on one line, in the picture's fore colour. A size is kept for the
/// texts after it; a text without one takes the picture's current size.
struct SheetText {
    double x = 0;
    double y = 0;
    std::vector<std::string> runs;
    std::optional<double> points;
    bool bold = false;
    std::optional<SheetFollows> follows;
};

/// A text running upwards from (x, y) in Arial of `points`; with `above`, it starts no lower than the
/// top of `above` and a blank printed upright from the axis in `abovePoints`.
struct SheetUpright {
    double x = 0;
    double y = 0;
    std::string text;
    int points = 9;
    std::optional<std::string> above;
    int abovePoints = 9;
};

enum class SheetDash { Solid, Dot, DashDot };

/// The pen of the lines after it: width in pixels and dash.
struct SheetPen {
    int width = 1;
    SheetDash dash = SheetDash::Solid;
};

/// The fore colour of the lines without their own colour and of the texts after it.
struct SheetForeColour {
    std::int32_t colour = 0;
};

using SheetItem = std::variant<SheetLine, SheetText, SheetUpright, SheetPen, SheetForeColour>;

/// One picture of an element drawing: its user scale (x1, y1) top left to (x2, y2) bottom right, and
/// what is drawn on it, in order.
struct SheetPicture {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::vector<SheetItem> items;
};

/// What the user types for one surface of a lens (the LEFT or the RIGHT tab): printed as typed.
struct SurfaceEntries {
    std::string radiusPlus, radiusMinus;
    std::string diameterPlus, diameterMinus;
    std::string clearDiameter, clearPlus, clearMinus;
    std::string chamfer;
    std::string form1, form2, form3;
    std::string centering, imperfection, laser, texture, coating, notes;
};

/// What the user types for a lens: the two surfaces, the hole, the axial thickness and material
/// tolerances and the title block; printed as typed.
struct LensSheetEntries {
    SurfaceEntries left, right;
    std::string holePlus, holeMinus;
    std::string axialPlus, axialMinus;
    std::string indexTolerance, dispersionTolerance;
    std::string stress, bubbles, inhomogeneity, striae, materialNotes;
    std::string title, company, date, designer;
};

/// The lens drawing: the dimensioned section, the data sheet in ISO 10110 notation and, for a CONIC
/// or HIGH-ORDER surface, the sag table; and what the entry boxes show of the element.
struct LensSheet {
    SheetPicture section;
    SheetPicture table;
    std::optional<SheetPicture> sags;
    std::string axialThickness;               // the material tab's thickness box
    std::optional<std::string> materialEntry; // the material box of a SCHOTT glass
};

/// The drawing of a valid lens element with the user's entries.
LensSheet LensElementSheet(const LensElement& element, const LensSheetEntries& entries);

/// The mirror drawing: the dimensioned section, the sheet of the surface and the blank, and the sag table.
struct MirrorSheet {
    SheetPicture section;
    SheetPicture table;
    std::optional<SheetPicture> sags;
};

/// The drawing of a valid mirror element of `lens`, `material` as typed.
MirrorSheet MirrorElementSheet(const LensSystem& lens, const MirrorElement& element,
                               const std::string& material);

} // namespace orvex::layout
