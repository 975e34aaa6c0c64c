#pragma once
#include "core/CentralUpdate.h"
#include "core/FrameDesignCommands.h"
#include "core/NewDesign.h"
#include "core/Workspace.h"

#include <memory>
#include <string>

namespace orvex::test {

/// A frame that counts how often the commands switched its design commands.
struct RecordingFrame final : FrameDesignCommands {
    int enabled = 0;
    int disabled = 0;
    int analysesOff = 0;
    void enableDesignCommands() override { ++enabled; }
    void disableDesignToolbarButtons() override { ++disabled; }
    void disableAnalyses() override { ++analysesOff; }
};

/// A workspace as the program holds it after the lens data window has loaded.
inline std::unique_ptr<Workspace> loadedWorkspace() {
    auto ws = std::make_unique<Workspace>();
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    return ws;
}

/// A workspace after New Design with `surfaces` flat air surfaces.
inline std::unique_ptr<Workspace> newDesign(int surfaces) {
    auto ws = loadedWorkspace();
    NoFrameDesignCommands frame;
    NewDesign(*ws, frame, std::to_string(surfaces));
    return ws;
}

/// Types a surface row as a user would: semi-diameter, radius, thickness, and an air medium.
inline void typeRow(Workspace& ws, int row, const std::string& semiDiameter, const std::string& radius,
                    const std::string& thickness, bool airNegative = false) {
    GridModel& grid = ws.frmdati.MSFlexGrid1;
    grid.setText(row, 2, semiDiameter);
    grid.setText(row, 3, radius);
    grid.setText(row, 4, thickness);
    grid.setText(row, 5, airNegative ? "AIR (Negat)" : "AIR (Posit)");
    grid.setText(row, 6, airNegative ? "-1" : "1");
    ws.lens.Medium[row] = airNegative ? MediumCode::AirNegative : MediumCode::AirPositive;
}

inline CentralUpdateResult update(Workspace& ws) {
    NoFrameDesignCommands frame;
    return CmdUpdate_Click(ws, frame);
}

} // namespace orvex::test
