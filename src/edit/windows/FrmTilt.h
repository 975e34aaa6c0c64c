#pragma once
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

class QLabel;
class QPushButton;

namespace orvex::platform {
class CellEditor;
class FlexGrid;
} // namespace orvex::platform

namespace orvex::edit {

/// "Tilted and/or  Decentered surfaces": the decentres, tilts (in degrees) and order of decentre and tilt
/// of every surface and of the image plane, in a grid rebuilt from the design whenever the window becomes
/// active; O.K stores them all and updates the design.
class FrmTilt : public analysis::AberrationFrame {
    Q_OBJECT
  public:
    FrmTilt(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent = nullptr);

    platform::FlexGrid* const MSFlexGrid1;
    platform::CellEditor* const txtDataEntry;
    QPushButton* const Command1;

    /// Builds the grid from the stored values; unconfirmed edits are dropped.
    void Form_Activate() override;
    /// A click on a value cell opens the cell editor over it; one on an order cell moves the "X".
    void MSFlexGrid1_Click();
    /// Moves the cell editor's text into the grid's current cell and hides it, when it is visible.
    void CommitCellEdit();
    /// "O.K": stores every row, updates the design and closes; a grid that cannot be read stores nothing.
    void Command1_Click();
    /// "&Delete all Tilt/Dec": zero values and order 1 in every row of the grid.
    void DelTiltDec_Click();

  private:
    void drawAxes(int left, int top);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
};

} // namespace orvex::edit
