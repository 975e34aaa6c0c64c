#pragma once
#include "core/DesignReset.h"
#include "core/LensDataFixture.h"
#include "designs/ReferenceDesigns.h"
#include "files/DesignOpen.h"
#include "base/FileAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Designs for the aberration analyses, typed into the lens data window and updated as a user would.
namespace orvex::test {

/// A concave mirror of radius `radius` (mm, negative) and conic `conic`, the stop on it, beam
/// half-diameter `beam`, full field `field` degrees.
inline std::unique_ptr<Workspace> concaveMirror(const std::string& radius, double conic,
                                                const std::string& beam, const std::string& field = "0") {
    auto ws = newDesign(1);
    typeRow(*ws, 1, "200", radius, "0", true);
    if (conic != 0) {
        ws->frmdati.MSFlexGrid1.setText(1, lens_grid::Type, "CONIC");
        ws->lens.SurfaceType[1] = surface_type::Conic;
        ws->lens.Conic[1] = conic;
    }
    ws->frmdati.Text1.setText(beam);
    ws->frmdati.Txtangolo.setText(field);
    const CentralUpdateResult r = update(*ws);
    EXPECT_TRUE(r.succeeded) << r.failure;
    return ws;
}

/// A concave spherical mirror of radius `radius` behind a flat stop surface `stopDistance` in front of
/// it (stop at the centre of curvature when stopDistance = -radius).
inline std::unique_ptr<Workspace> mirrorBehindStop(const std::string& radius, const std::string& stopDistance,
                                                   const std::string& beam, const std::string& field) {
    auto ws = newDesign(2);
    typeRow(*ws, 1, "200", "0", stopDistance);
    typeRow(*ws, 2, "400", radius, "0", true);
    ws->frmdati.markStop(1, ws->lens);
    ws->frmdati.Text1.setText(beam);
    ws->frmdati.Txtangolo.setText(field);
    const CentralUpdateResult r = update(*ws);
    EXPECT_TRUE(r.succeeded) << r.failure;
    return ws;
}

/// A reference design opened as the program opens a file, updated.
inline std::unique_ptr<Workspace> referenceDesign(std::string_view name) {
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    const auto bytes = files::readFileBytes(testdesigns::referenceDesignPath(name));
    EXPECT_TRUE(bytes) << name;
    const files::ParseResult read = files::parseDesignFile(*bytes);
    EXPECT_TRUE(read) << name;
    LensSystem records = ws->lens;
    files::LensDataEntries entries;
    EXPECT_FALSE(files::applyDesignFile(*read.design, records, entries));
    NoFrameDesignCommands frame;
    const CentralUpdateResult r = files::showOpenedDesign(*ws, frame, records, entries, read.design->layout);
    EXPECT_TRUE(r.succeeded) << name << ": " << r.failure;
    return ws;
}

} // namespace orvex::test
