#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizerMarkerRecords.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

inline constexpr std::string_view kHighOrderTermsNotSelected =
    "Error: High-order coefficients are not selected!";
inline constexpr std::string_view kInvalidSourceSurface = "Error: Invalid source surface entry!";
inline constexpr std::string_view kSourceAfterSurface =
    "Error: Invalid entry! Source surface number can't be higher than current surface number!";
inline constexpr std::string_view kSourceNotHighOrder =
    "Error: Invalid entry! Source surface number is not an high-order surface!";
inline constexpr std::string_view kNoCatalogSelected = "No Catalog selected !";
inline constexpr std::string_view kInvalidScaleFactor = "Error: Invalid scale factor entry! ";
inline constexpr std::string_view kInvalidThicknessSource = "Error: Invalid entry !";
inline constexpr std::string_view kObjectAtInfinity =
    " Current Object distance is Infinity. Enter a finite Distance ";
inline constexpr std::string_view kInvalidGlassSource = "Error: Invalid entry";
/// What column 8 of the variable grid shows for a HIGH-ORDER surface.
inline constexpr std::string_view kHighOrderSurfaceText = "High-Order SRF.";

/// The catalogs a variable medium may take, in the order of the medium dialog's boxes.
inline constexpr std::array<MediumCode, 7> kMarkerCatalogs = {
    MediumCode::Schott, MediumCode::Ohara,   MediumCode::Corning, MediumCode::Hoya,
    MediumCode::Lzos,   MediumCode::Chengdu, MediumCode::Special};

/// The option chosen in a marker dialog.
enum class MarkerChoice { None, Fixed, Variable, Pickup, MinusPickup };

/// The caption of a marker dialog on `surface`: "Surface", the number text of the surface, two blanks
/// and `title`.
std::string markerDialogCaption(int surface, std::string_view title);

/// What a marker dialog does once its OK has run.
struct MarkerResult {
    /// The choice was applied and the dialog closes; false: a message refused it, nothing changed.
    bool closes = false;
    /// The focus goes to the optimisation window's "OPTIMIZE" button.
    bool focusOptimize = false;
    /// Texts to show in this order, each in an OK box without an icon.
    std::vector<std::string> messages;
};

/// The high-order dialog as it opens: the 4th, 6th and 8th order coefficients of the surface as number
/// text, its three term flags, the option of its column-9 mark ("V" Variable, "P" Pickup, anything
/// else Fixed) and the pickup source as a whole number for "P".
struct HighOrderMarkerOpening {
    std::array<std::string, 3> coefficients;
    std::array<bool, 3> terms{};
    MarkerChoice choice = MarkerChoice::Fixed;
    std::string source;
};
HighOrderMarkerOpening openHighOrderMarker(const LensSystem& lens, OptimizerMarkerRecords& records,
                                           int surface);

/// OK of the high-order dialog on `surface`. Fixed empties the mark. Variable needs a ticked term: it
/// marks "V", stores the three term flags and makes the surface HIGH-ORDER (coefficients kept).
/// Pickup needs a source 1..surface that is HIGH-ORDER: it marks "P", stores the source, copies its
/// three coefficients, makes the surface HIGH-ORDER and runs the update.
MarkerResult applyHighOrderMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, const std::array<bool, 3>& terms,
                                  std::string_view sourceText);

/// The conic dialog as it opens: the option of its column-7 mark and the pickup source for "P".
struct ConicMarkerOpening {
    MarkerChoice choice = MarkerChoice::Fixed;
    std::string source;
};
ConicMarkerOpening openConicMarker(OptimizerMarkerRecords& records, int surface);

/// OK of the conic dialog on `surface`. Fixed empties the mark. Variable marks "V". Pickup needs a
/// source 1..surface: it marks "P", stores the source, copies its conic constant (also into column 6 of
/// the variable grid) and runs the update. Variable and Pickup make a SPHERE or OBS.SCREEN surface
/// CONIC; a HIGH-ORDER surface stays HIGH-ORDER and keeps its aspheric coefficients.
MarkerResult applyConicMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                              int surface, MarkerChoice choice, std::string_view sourceText);

/// The medium dialog as it opens: the option of its column-11 mark ("V", "P" Pickup, "P-"
/// MinusPickup), the seven catalog flags in the order of kMarkerCatalogs, and the source of the pickup
/// marked.
struct GlassMarkerOpening {
    MarkerChoice choice = MarkerChoice::Fixed;
    std::array<bool, 7> catalogs{};
    std::string plusSource;
    std::string minusSource;
};
GlassMarkerOpening openGlassMarker(OptimizerMarkerRecords& records, int surface);

/// OK of the medium dialog on `surface`. Fixed empties the mark and clears the catalog flags. Variable
/// needs a ticked catalog: it stores the flags and marks "V". Pickup and MinusPickup need a source
/// 1..n: the surface takes the source's medium (code, glass name, DIRECT law) and indices, negated for
/// MinusPickup (air then turning to the other direction), its medium cells are rewritten, and it is
/// marked "P" or "P-" with the source stored. Every accepted choice ends with the update and the
/// optimisation window's refresh.
MarkerResult applyGlassMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                              int surface, MarkerChoice choice, const std::array<bool, 7>& catalogs,
                              std::string_view plusSourceText, std::string_view minusSourceText);

/// The curvature and thickness dialogs as they open: the option of the mark ("V" Variable, "P" Pickup,
/// empty Fixed, anything else None) and, for "P", the stored source, scale and (thickness) offset;
/// otherwise an empty source, scale "1" and offset "0". A stored thickness scale of 0 opens as "1".
struct PickupMarkerOpening {
    MarkerChoice choice = MarkerChoice::Fixed;
    std::string source;
    std::string scale = "1";
    std::string offset = "0";
};
PickupMarkerOpening openCurvatureMarker(OptimizerMarkerRecords& records, int surface);
PickupMarkerOpening openThicknessMarker(OptimizerMarkerRecords& records, int surface);

/// OK of the curvature dialog on `surface` (n + 1 is the image surface). Fixed empties the mark,
/// Variable marks "V". Pickup needs a source 1..n not after the surface and a scale other than 0: it
/// stores them, writes the source's radius times the scale into the variable grid (and the lens grid
/// for a surface row), runs the update and marks "P".
MarkerResult applyCurvatureMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, std::string_view sourceText,
                                  std::string_view scaleText);

/// OK of the thickness dialog on `surface`. Pickup needs a whole source 0..n not after the surface (0,
/// the object distance, only for a finite object) and a scale other than 0: the thickness becomes
/// scale x the source's thickness (or the object distance) + offset in both grids, the update runs and
/// the mark is "P".
MarkerResult applyThicknessMarker(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                  int surface, MarkerChoice choice, std::string_view sourceText,
                                  std::string_view offsetText, std::string_view scaleText);

} // namespace orvex
