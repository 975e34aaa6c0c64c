#pragma once
#include "core/CentralUpdate.h"
#include "core/DesignReset.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "files/OldDesignFiles.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What the fuzz targets share: opening a design as the Open command does (a reset workspace, a freshly
// loaded lens data window, the reader, the update) and saving it as the Save command does.
namespace orvex::fuzz {

/// A design opened from bytes: what it saves as before the update ran and after it.
struct Opened {
    std::string beforeUpdate;
    std::string afterUpdate;
};

/// Stops the run with a message that libFuzzer reports together with the input.
[[noreturn]] inline void fail(const char* what, std::string_view a = {}, std::string_view b = {}) {
    std::fprintf(stderr, "%s\n--- first:\n%.*s\n--- second:\n%.*s\n", what, static_cast<int>(a.size()),
                 a.data(), static_cast<int>(b.size()), b.data());
    std::abort();
}

/// Reads `bytes` in `layout` into a fresh workspace, runs the update and saves; nothing when the
/// file is refused. A failing update leaves the records as read, which Save then writes.
inline std::optional<Opened> openUpdateSave(std::string_view bytes, files::DesignFileLayout layout) {
    const files::ParseResult read = layout == files::DesignFileLayout::Current
                                        ? files::parseDesignFile(bytes)
                                        : files::parseOldDesignFile(bytes, layout);
    if (!read)
        return std::nullopt;
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    LensSystem records = ws->lens;
    files::LensDataEntries entries;
    if (files::applyDesignFile(*read.design, records, entries))
        return std::nullopt;
    Opened out;
    out.beforeUpdate = files::writeDesignFile(records, entries.notes);
    NoFrameDesignCommands frame;
    files::showOpenedDesign(*ws, frame, records, entries, layout);
    out.afterUpdate = files::writeDesignFile(ws->lens, ws->frmdati.Txtcaratteristiche.text());
    return out;
}

} // namespace orvex::fuzz
