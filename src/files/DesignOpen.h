#pragma once
#include "core/CentralUpdate.h"
#include "core/FrameDesignCommands.h"
#include "core/LensSystem.h"
#include "core/Workspace.h"
#include "files/DesignFile.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvex::files {

/// The texts of one lens grid row as a design-file reader writes them: columns 1 (stop mark) to 7 (surface
/// type) at their own index; element 0 is not used.
using LensGridRowTexts = std::array<std::string, 8>;

/// What a design-file reader writes into the freshly loaded lens data window.
struct LensDataEntries {
    std::string notes;                  // Txtcaratteristiche
    std::string surfaceCount;           // txtnumsup, number text
    std::vector<LensGridRowTexts> rows; // grid rows 1..n
    bool finiteObject = false;          // Option2 "Finite" chosen, else Option1 "Infinity"
    std::string objectDistance = "0";   // Text2
    std::array<std::string, 4> fieldY;  // Txt1y, Txt2y, Txt3y, Txtangolo (the full field)
    std::array<std::string, 4> fieldX;  // Txt1x, Txt2x, Txt3x, TxtangoloX
    std::string beamHalfDiam;           // Text1

    bool operator==(const LensDataEntries&) const = default;
};

/// Reads the file at `path` and checks it whole in the given layout: "Loading Error!" when it cannot be
/// read, "Invalid File" when its content does not fit the layout. Never throws.
ParseResult loadDesignFile(const std::filesystem::path& path, DesignFileLayout layout);

/// Replaces the design by `file`: clears surfaces 1..102 of the records as a reset does, fills the fields
/// the file holds (and, for an older layout, the values of a fresh design in place of those it lacks: stop
/// 1, object at infinity, 20 °C, normal pressure), turns old SCHOTT and OHARA numbers into names, fits the
/// dispersion of each DIRECT medium from its stored indices (three to six wavelengths; with fewer the
/// surface keeps its coefficients), and writes `entries` as the reader writes the lens data window.
/// Returns nothing on success; "Invalid File" when a fit fails, with `lens` and `entries` unchanged.
std::optional<std::string> applyDesignFile(const DesignFile& file, LensSystem& lens,
                                           LensDataEntries& entries);

/// The caption of the lens data window showing a design read from the file `fileTitle`.
std::string designFileCaption(const std::string& fileTitle);

/// Puts an opened design into a workspace whose records were reset and whose lens data window was
/// loaded afresh: `records` (filled by applyDesignFile) become the design, the window receives `entries`
/// as the reader writes them (notes, surface count, rows, object option and boxes, beam, stop mark), and
/// the update runs. Returns what the update did; the update's failure changes nothing it would write.
CentralUpdateResult showOpenedDesign(Workspace& ws, FrameDesignCommands& frame, const LensSystem& records,
                                     const LensDataEntries& entries, DesignFileLayout layout);

} // namespace orvex::files
