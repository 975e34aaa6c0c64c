/*
 * Backs the optimizer's marker dialogs for a surface's high-order, conic, glass, curvature and
 * thickness marks. Each open function reads the mark in the variable grid ("", "V", "P" or "P-")
 * and the stored pickup record, and uses them to preset the dialog. Each apply function checks the
 * surface row and then writes the chosen mark. For a pickup, it first copies or scales the source
 * surface's value into the lens, the grids and the pickup record; then CmdUpdate_Click runs and
 * its messages join the result. A refusal returns only its message and writes nothing; an accepted
 * choice closes the dialog, with the focus on OPTIMIZE except after the glass marker.
 */
#include "edit/OptimizationMarkers.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/CentralUpdate.h"
#include "core/LensSystemAccess.h"
#include "edit/SurfaceData.h"

#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace orvex {

namespace {

// A source surface typed into a dialog, rounded half to even; nothing for a number too large to read.
std::optional<long> sourceSurface(std::string_view text) {
    // Rounds half to even, so "2.5" names surface 2 and "3.5" surface 4; a magnitude above 32767,
    // or an OverflowError while reading, gives nothing, which callers refuse as an invalid source.
    try {
        const double v = numtext::readNumber(text);
        if (std::fabs(v) > 32767)
            return std::nullopt;
        return numtext::roundHalfEven(v);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

// Empty text and any unknown mark count as Fixed.
MarkerChoice choiceOfMark(const std::string& mark) {
    if (mark == "V")
        return MarkerChoice::Variable;
    if (mark == "P")
        return MarkerChoice::Pickup;
    if (mark == "P-")
        return MarkerChoice::MinusPickup;
    return MarkerChoice::Fixed;
}

const std::string& markOf(OptimizerMarkerRecords& records, int surface, int column) {
    return records.variableGrid().text(surface, column);
}

std::string notInGrid(int surface) {
    return "Surface " + std::to_string(surface) + " is not in the optimisation grid";
}

// Both grids must hold the surface's row before anything is written (the type word of the lens grid
// among it): the refusal's text, or empty.
std::string rowRefusal(const Workspace& ws, OptimizerMarkerRecords& records, int surface) {
    // The surface must lie in 1..SurfaceCount and have a row in both the lens grid and the
    // variable grid, and the variable grid must reach the Glass column; with 5 surfaces and a lens
    // grid of 5 rows, surface 5 is refused.
    const GridModel& variables = records.variableGrid();
    if (surface < 1 || surface > ws.lens.SurfaceCount || surface >= ws.frmdati.MSFlexGrid1.rows() ||
        surface >= variables.rows() || variables.cols() <= optimizer_grid::Glass)
        return notInGrid(surface);
    return {};
}

// The pickup record of `surface` in a mark column, pointed at `source`.
OptimizerPickup pickupFrom(OptimizerMarkerRecords& records, int column, std::string_view mark, int surface,
                           int source) {
    // Starts from the stored record, so any field the caller does not set, such as scale or
    // offset, keeps its stored value.
    OptimizerPickup pickup = records.pickup(column, mark, surface);
    pickup.from = source;
    return pickup;
}

// The option of a conic or high-order mark (no minus pickup there), with the stored source of a "P".
MarkerChoice openedChoice(OptimizerMarkerRecords& records, int surface, int column, std::string& source) {
    MarkerChoice choice = choiceOfMark(markOf(records, surface, column));
    // A "P-" left in these columns opens as Fixed; source is written only for "P" and otherwise
    // keeps the caller's text.
    if (choice == MarkerChoice::MinusPickup)
        choice = MarkerChoice::Fixed;
    if (choice == MarkerChoice::Pickup)
        source = std::to_string(records.pickup(column, "P", surface).from);
    return choice;
}

// The option of a curvature or thickness mark, and the stored pickup of a "P".
std::optional<OptimizerPickup> openedPickup(OptimizerMarkerRecords& records, int surface, int column,
                                            PickupMarkerOpening& opening) {
    const std::string& mark = markOf(records, surface, column);
    // Only empty, "V" and "P" map to options here; any other mark, "P-" among them, opens with no
    // option chosen.
    opening.choice = mark.empty() || mark == "V" || mark == "P" ? choiceOfMark(mark) : MarkerChoice::None;
    if (opening.choice != MarkerChoice::Pickup)
        return std::nullopt;
    const OptimizerPickup pickup = records.pickup(column, "P", surface);
    opening.source = std::to_string(pickup.from);
    return pickup;
}

void makeType(Workspace& ws, int surface, float type) {
    ws.lens.SurfaceType[surface] = type;
    // Keeps the lens record and the lens grid's type word in step.
    ws.frmdati.MSFlexGrid1.setText(surface, lens_grid::Type, surfaceTypeWord(type));
}

// A conic marked on a HIGH-ORDER surface leaves it HIGH-ORDER: the update would drop its coefficients.
void makeConic(Workspace& ws, int surface) {
    if (ws.lens.SurfaceType[surface] != surface_type::HighOrder)
        makeType(ws, surface, surface_type::Conic);
}

void runUpdate(Workspace& ws, FrameDesignCommands& frame, MarkerResult& result) {
    // Appends, so any messages already in the result come before the update's.
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages.insert(result.messages.end(), update.messages.begin(), update.messages.end());
}

MarkerResult refused(std::string_view message) {
    MarkerResult result;
    result.messages.emplace_back(message);
    return result;
}

// A pickup on `surface` from the source typed for it, which must be a surface 1..count not after it.
MarkerResult fromEarlierSource(std::string_view text, int surface, int count,
                               const std::function<MarkerResult(int source)>& pickUp) {
    const auto source = sourceSurface(text);
    // The range check comes first: for surface 3 of 5, "0" or "6" is an invalid source, "4" is a
    // source after the surface, and "3" is accepted.
    if (!source || *source < 1 || *source > count)
        return refused(kInvalidSourceSurface);
    if (*source > surface)
        return refused(kSourceAfterSurface);
    return pickUp(static_cast<int>(*source));
}

MarkerResult closing(bool focusOptimize) {
    MarkerResult result;
    result.closes = true;
    result.focusOptimize = focusOptimize;
    return result;
}

// An accepted pickup closes the dialog after the update, with the update's messages.
MarkerResult closingAfterUpdate(Workspace& ws, FrameDesignCommands& frame) {
    // The update runs only after every pickup write, so it sees the new values.
    MarkerResult result = closing(true);
    runUpdate(ws, frame, result);
    return result;
}

// OK of a mark column but the medium's: Fixed empties the mark; Variable marks "V", unless
// `variableRefusal` says why not, and then runs `varied`; Pickup is `pickup`'s to do. Any other choice
// changes nothing. An accepted choice closes the dialog and hands the focus to "OPTIMIZE".
MarkerResult applyMark(GridModel& variables, int surface, int column, MarkerChoice choice,
                       std::string_view variableRefusal, const std::function<void()>& varied,
                       const std::function<MarkerResult()>& pickup) {
    // MinusPickup and None fall to default; they write nothing but still close the dialog with the
    // focus on OPTIMIZE.
    switch (choice) {
    case MarkerChoice::Fixed:
        writeOptimizerMark(variables, surface, column, "");
        break;
    case MarkerChoice::Variable:
        if (!variableRefusal.empty())
            return refused(variableRefusal);
        writeOptimizerMark(variables, surface, column, "V");
        // Callers with no extra work pass an empty function, hence the check.
        if (varied)
            varied();
        break;
    case MarkerChoice::Pickup:
        return pickup();
    default:
        break;
    }
    return closing(true);
}

MarkerResult pickUpHighOrder(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                             int surface, int source) {
    GridModel& variables = records.variableGrid();
    // Only a HIGH-ORDER source is accepted, and the check comes before any write.
    if (ws.lens.SurfaceType[source] != surface_type::HighOrder)
        return refused(kSourceNotHighOrder);
    records.setPickup(optimizer_grid::HighOrder, "P", surface,
                      pickupFrom(records, optimizer_grid::HighOrder, "P", surface, source));
    ws.lens.A4[surface] = ws.lens.A4[source];
    ws.lens.A6[surface] = ws.lens.A6[source];
    ws.lens.A8[surface] = ws.lens.A8[source];
    writeOptimizerMark(variables, surface, optimizer_grid::HighOrder, "P");
    // The column before the mark column shows the value; here it shows the HIGH-ORDER text instead
    // of a number.
    variables.setText(surface, optimizer_grid::HighOrder - 1, std::string(kHighOrderSurfaceText));
    makeType(ws, surface, surface_type::HighOrder);
    return closingAfterUpdate(ws, frame);
}

MarkerResult pickUpConic(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                         int surface, int source) {
    GridModel& variables = records.variableGrid();
    std::string shown;
    try {
        // The source row's shown conic text is read and formatted before anything is written, so
        // unreadable text refuses with the exception's message and changes nothing.
        shown = numtext::generalText(numtext::readNumber(variables.text(source, optimizer_grid::Conic - 1)));
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    records.setPickup(optimizer_grid::Conic, "P", surface,
                      pickupFrom(records, optimizer_grid::Conic, "P", surface, source));
    // The lens takes the source's stored conic, while the grid takes the formatted text.
    ws.lens.Conic[surface] = ws.lens.Conic[source];
    makeConic(ws, surface);
    writeOptimizerMark(variables, surface, optimizer_grid::Conic, "P");
    variables.setText(surface, optimizer_grid::Conic - 1, shown);
    return closingAfterUpdate(ws, frame);
}

MarkerResult pickUpCurvature(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                             int surface, int source, std::string_view scaleText) {
    const int n = ws.lens.SurfaceCount;
    GridModel& variables = records.variableGrid();
    double scale = 0;
    double radius = 0;
    try {
        scale = numtext::readNumber(scaleText);
        // The new radius is the source's radius text times the scale rounded to float: "50" with
        // scale "2" gives 100.
        radius = numtext::readNumber(variables.text(source, optimizer_grid::Curvature - 1)) *
                 static_cast<float>(scale);
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    // The zero test is made on the float, so a scale such as 1e-50, which rounds to 0, is refused
    // too.
    if (static_cast<float>(scale) == 0)
        return refused(kInvalidScaleFactor);
    OptimizerPickup pickup = pickupFrom(records, optimizer_grid::Curvature, "P", surface, source);
    pickup.scale = static_cast<float>(scale);
    records.setPickup(optimizer_grid::Curvature, "P", surface, pickup);
    const std::string shown = numtext::generalText(radius, true);
    variables.setText(surface, optimizer_grid::Curvature - 1, shown);
    // Only rows 1..n exist in the lens grid; the image row n + 1 is written in the variable grid
    // alone.
    if (surface <= n)
        ws.frmdati.MSFlexGrid1.setText(surface, lens_grid::Radius, shown);
    MarkerResult result = closingAfterUpdate(ws, frame);
    // The "P" mark goes into the grid only after the update has run.
    writeOptimizerMark(variables, surface, optimizer_grid::Curvature, "P");
    return result;
}

MarkerResult pickUpThickness(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                             int surface, std::string_view sourceText, std::string_view offsetText,
                             std::string_view scaleText) {
    const int n = ws.lens.SurfaceCount;
    GridModel& variables = records.variableGrid();
    // If any of the three texts fails to read, the pickup is refused with kInvalidThicknessSource.
    double typed = 0, offset = 0, scale = 0;
    try {
        typed = numtext::readNumber(sourceText);
        offset = numtext::readNumber(offsetText);
        scale = numtext::readNumber(scaleText);
    } catch (const std::exception&) {
        return refused(kInvalidThicknessSource);
    }
    // Only a whole surface number names a source: a fraction below 0.5 would otherwise pass as a
    // surface and be stored as the object distance.
    if (typed < 0 || typed > n || typed != std::floor(typed))
        return refused(kInvalidThicknessSource);
    if (typed > surface)
        return refused(kSourceAfterSurface);
    // Source 0 stands for the object and takes ObjectDistance as its thickness; an ObjectDistance
    // of 0 is refused with kObjectAtInfinity.
    const int source = static_cast<int>(typed);
    if (source == 0 && ws.lens.ObjectDistance == 0)
        return refused(kObjectAtInfinity);
    if (static_cast<float>(scale) == 0)
        return refused(kInvalidScaleFactor);
    double thickness = 0;
    try {
        const double from = source == 0
                                ? ws.lens.ObjectDistance
                                : numtext::readNumber(variables.text(source, optimizer_grid::Thickness - 1));
        // Scale times the source thickness plus the offset: a thickness of 10 with scale 1.5 and
        // offset 0.5 gives 15.5.
        thickness = static_cast<float>(scale) * from + offset;
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    OptimizerPickup pickup = pickupFrom(records, optimizer_grid::Thickness, "P", surface, source);
    pickup.scale = static_cast<float>(scale);
    pickup.offset = offset;
    records.setPickup(optimizer_grid::Thickness, "P", surface, pickup);
    const std::string shown = numtext::generalText(thickness, true);
    variables.setText(surface, optimizer_grid::Thickness - 1, shown);
    ws.frmdati.MSFlexGrid1.setText(surface, lens_grid::Thickness, shown);
    MarkerResult result = closingAfterUpdate(ws, frame);
    // As for curvature, the mark is written only after the update.
    writeOptimizerMark(variables, surface, optimizer_grid::Thickness, "P");
    return result;
}

// The source's medium on the surface, its indices negated for a minus pickup.
void takeMedium(Workspace& ws, int surface, int source, bool negate) {
    LensSystem& lens = ws.lens;
    const MediumCode medium = lens.Medium[source];
    MediumCode taken = medium;
    // A minus pickup swaps the air signs and negates all six wavelength indices: AIR (Posit) with
    // index 1 becomes AIR (Negat) with -1.
    if (negate && medium == MediumCode::AirPositive)
        taken = MediumCode::AirNegative;
    else if (negate && medium == MediumCode::AirNegative)
        taken = MediumCode::AirPositive;
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[surface] = negate ? -indexArray(lens, k)[source] : indexArray(lens, k)[source];
    lens.Medium[surface] = taken;
    // The name list is picked by the source's medium; Medium[surface] and the name are both set
    // before mediumCellTexts reads them below.
    if (SurfaceTextArray* names = glassNames(lens, medium))
        (*names)[surface] = (*names)[source];
    // A direct medium also carries its seven coefficients, 0 to 6.
    if (medium == MediumCode::Direct)
        for (int c = 0; c <= 6; ++c)
            lens.DirectCoef(surface, c) = lens.DirectCoef(source, c);
    // A medium with no cell texts leaves the lens grid's medium cells as they were.
    if (auto cells = mediumCellTexts(lens, surface)) {
        ws.frmdati.MSFlexGrid1.setText(surface, lens_grid::Medium, cells->first);
        ws.frmdati.MSFlexGrid1.setText(surface, lens_grid::GlassIndex, cells->second);
    }
}

} // namespace

std::string markerDialogCaption(int surface, std::string_view title) {
    return "Surface" + numtext::generalText(surface, true) + "  " + std::string(title);
}

HighOrderMarkerOpening openHighOrderMarker(const LensSystem& lens, OptimizerMarkerRecords& records,
                                           int surface) {
    HighOrderMarkerOpening opening;
    // Coefficients and term flags both follow the order A4, A6, A8.
    opening.coefficients = {numtext::generalText(lens.A4[surface], true),
                            numtext::generalText(lens.A6[surface], true),
                            numtext::generalText(lens.A8[surface], true)};
    opening.terms = {records.termVaries(surface, 4), records.termVaries(surface, 6),
                     records.termVaries(surface, 8)};
    opening.choice = openedChoice(records, surface, optimizer_grid::HighOrder, opening.source);
    return opening;
}

MarkerResult applyHighOrderMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, const std::array<bool, 3>& terms,
                                  std::string_view sourceText) {
    if (const std::string why = rowRefusal(ws, records, surface); !why.empty())
        return refused(why);
    // Variable is refused with kHighOrderTermsNotSelected when no term is ticked; an empty refusal
    // lets it through.
    const bool anyTerm = terms[0] || terms[1] || terms[2];
    return applyMark(
        records.variableGrid(), surface, optimizer_grid::HighOrder, choice,
        anyTerm ? std::string_view() : kHighOrderTermsNotSelected,
        [&] {
            makeType(ws, surface, surface_type::HighOrder);
            records.setTermVaries(surface, 4, terms[0]);
            records.setTermVaries(surface, 6, terms[1]);
            records.setTermVaries(surface, 8, terms[2]);
        },
        [&] {
            return fromEarlierSource(sourceText, surface, ws.lens.SurfaceCount, [&](int source) {
                return pickUpHighOrder(ws, frame, records, surface, source);
            });
        });
}

ConicMarkerOpening openConicMarker(OptimizerMarkerRecords& records, int surface) {
    ConicMarkerOpening opening;
    opening.choice = openedChoice(records, surface, optimizer_grid::Conic, opening.source);
    return opening;
}

MarkerResult applyConicMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                              int surface, MarkerChoice choice, std::string_view sourceText) {
    if (const std::string why = rowRefusal(ws, records, surface); !why.empty())
        return refused(why);
    // Variable has no refusal here and only makes the surface conic, which leaves a HIGH-ORDER
    // surface as it is.
    return applyMark(
        records.variableGrid(), surface, optimizer_grid::Conic, choice, {}, [&] { makeConic(ws, surface); },
        [&] {
            return fromEarlierSource(sourceText, surface, ws.lens.SurfaceCount, [&](int source) {
                return pickUpConic(ws, frame, records, surface, source);
            });
        });
}

GlassMarkerOpening openGlassMarker(OptimizerMarkerRecords& records, int surface) {
    GlassMarkerOpening opening;
    // Catalog flags follow the order of kMarkerCatalogs.
    for (std::size_t c = 0; c < kMarkerCatalogs.size(); ++c)
        opening.catalogs[c] = records.catalogSearched(surface, kMarkerCatalogs[c]);
    opening.choice = choiceOfMark(markOf(records, surface, optimizer_grid::Glass));
    // At most one source box is filled, according to the kind of pickup.
    if (opening.choice == MarkerChoice::Pickup)
        opening.plusSource = std::to_string(records.pickup(optimizer_grid::Glass, "P", surface).from);
    if (opening.choice == MarkerChoice::MinusPickup)
        opening.minusSource = std::to_string(records.pickup(optimizer_grid::Glass, "P-", surface).from);
    return opening;
}

MarkerResult applyGlassMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                              int surface, MarkerChoice choice, const std::array<bool, 7>& catalogs,
                              std::string_view plusSourceText, std::string_view minusSourceText) {
    if (const std::string why = rowRefusal(ws, records, surface); !why.empty())
        return refused(why);
    GridModel& variables = records.variableGrid();
    switch (choice) {
    case MarkerChoice::Fixed:
        writeOptimizerMark(variables, surface, optimizer_grid::Glass, "");
        // Fixed also clears the searched flag of every marker catalog.
        for (MediumCode catalog : kMarkerCatalogs)
            records.setCatalogSearched(surface, catalog, false);
        break;
    case MarkerChoice::Variable: {
        bool any = false;
        // Variable needs at least one ticked catalog; the ticks are stored in kMarkerCatalogs
        // order.
        for (bool ticked : catalogs)
            any = any || ticked;
        if (!any)
            return refused(kNoCatalogSelected);
        for (std::size_t c = 0; c < kMarkerCatalogs.size(); ++c)
            records.setCatalogSearched(surface, kMarkerCatalogs[c], catalogs[c]);
        writeOptimizerMark(variables, surface, optimizer_grid::Glass, "V");
        break;
    }
    case MarkerChoice::Pickup:
    case MarkerChoice::MinusPickup: {
        const bool minus = choice == MarkerChoice::MinusPickup;
        const auto p = sourceSurface(minus ? minusSourceText : plusSourceText);
        // Unlike the other pickups, the glass source is only checked against 1..SurfaceCount, so a
        // later surface is accepted.
        if (!p || *p < 1 || *p > ws.lens.SurfaceCount)
            return refused(kInvalidGlassSource);
        const int source = static_cast<int>(*p);
        const std::string mark = minus ? "P-" : "P";
        takeMedium(ws, surface, source, minus);
        records.setPickup(optimizer_grid::Glass, mark, surface,
                          pickupFrom(records, optimizer_grid::Glass, mark, surface, source));
        writeOptimizerMark(variables, surface, optimizer_grid::Glass, mark);
        break;
    }
    case MarkerChoice::None:
        break;
    }
    // Every choice that gets here, None included, runs the update and then the records'
    // Form_Activate, and closes without moving the focus to OPTIMIZE.
    MarkerResult result = closing(false);
    runUpdate(ws, frame, result);
    records.Form_Activate();
    return result;
}

PickupMarkerOpening openCurvatureMarker(OptimizerMarkerRecords& records, int surface) {
    PickupMarkerOpening opening;
    if (const auto pickup = openedPickup(records, surface, optimizer_grid::Curvature, opening))
        opening.scale = numtext::generalTextSingle(static_cast<float>(pickup->scale), true);
    return opening;
}

PickupMarkerOpening openThicknessMarker(OptimizerMarkerRecords& records, int surface) {
    PickupMarkerOpening opening;
    if (const auto pickup = openedPickup(records, surface, optimizer_grid::Thickness, opening)) {
        opening.offset = numtext::generalText(pickup->offset, true);
        // A stored scale of 0 opens as 1.
        opening.scale =
            pickup->scale == 0 ? "1" : numtext::generalTextSingle(static_cast<float>(pickup->scale), true);
    }
    return opening;
}

MarkerResult applyCurvatureMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, std::string_view sourceText,
                                  std::string_view scaleText) {
    const int n = ws.lens.SurfaceCount;
    GridModel& variables = records.variableGrid();
    // The image row n + 1 carries a curvature mark too.
    if (surface < 1 || surface > n + 1 || surface >= variables.rows() ||
        variables.cols() <= optimizer_grid::Glass ||
        (surface <= n && surface >= ws.frmdati.MSFlexGrid1.rows()))
        return refused(notInGrid(surface));
    // Fixed and Variable only write the mark and leave the lens untouched.
    return applyMark(variables, surface, optimizer_grid::Curvature, choice, {}, {}, [&] {
        return fromEarlierSource(sourceText, surface, n, [&](int source) {
            return pickUpCurvature(ws, frame, records, surface, source, scaleText);
        });
    });
}

MarkerResult applyThicknessMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, std::string_view sourceText,
                                  std::string_view offsetText, std::string_view scaleText) {
    if (const std::string why = rowRefusal(ws, records, surface); !why.empty())
        return refused(why);
    // The thickness pickup parses its own source, because surface 0, the object, is allowed there.
    return applyMark(records.variableGrid(), surface, optimizer_grid::Thickness, choice, {}, {}, [&] {
        return pickUpThickness(ws, frame, records, surface, sourceText, offsetText, scaleText);
    });
}

} // namespace orvex
