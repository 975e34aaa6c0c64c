/*
 * Builds a test workspace the way the program opens a design file. It clears the lens, loads the
 * data form and reads and parses the named reference file. It applies the file to a copy of the
 * lens records and lens-data entries, then passes both to showOpenedDesign with the workspace.
 * Failures are reported through non-fatal gtest expectations tagged with the design name.
 */
#pragma once
#include "core/DesignReset.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "designs/ReferenceDesigns.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "base/FileAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvex::test {

/// A workspace holding a reference design opened and updated as the program opens it.
inline std::unique_ptr<Workspace> openReferenceDesign(const char* name) {
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    const auto bytes = files::readFileBytes(testdesigns::referenceDesignPath(name));
    EXPECT_TRUE(bytes) << name;
    const files::ParseResult read = files::parseDesignFile(bytes.value_or(std::string()));
    EXPECT_TRUE(read.design) << name;
    LensSystem records = ws->lens;
    files::LensDataEntries entries;
    // applyDesignFile returns false when the file applies without error.
    EXPECT_FALSE(files::applyDesignFile(*read.design, records, entries));
    NoFrameDesignCommands frame;
    const CentralUpdateResult update =
        files::showOpenedDesign(*ws, frame, records, entries, read.design->layout);
    EXPECT_TRUE(update.succeeded) << update.failure;
    // The title is set after the update, as the name followed by .ovx.
    ws->lens.FileTitle = std::string(name) + ".ovx";
    return ws;
}

} // namespace orvex::test
