#pragma once
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"
#include "tolerance/ToleranceRun.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class CellEditor;
class EventPumpProgress;
class FlexGrid;
} // namespace orvex::platform

namespace orvex::tolerance {

/// " Tolerance Analysis:  Sensitivity": the design's nominal values, typed tolerances and results in a
/// 22-column grid; UPDATE perturbs every ticked kind on every surface of a copy of the design, one at a
/// time, and shows the chosen criterion of each case with the worst surface of each kind in red.
class FrmTolerance1 : public analysis::AberrationFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTolerance1";

    FrmTolerance1(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmTolerance1() override;

    platform::FlexGrid* const MSFlexGrid1;
    platform::CellEditor* const txtDataEntry;
    QGroupBox* const Frame2;
    std::array<QCheckBox*, kToleranceKindCount> Check1;
    QGroupBox* const Frame1;
    std::array<QRadioButton*, 5> Option; // Option1..Option5
    QCheckBox* const CheckCompensator;
    QLineEdit* const Text1;
    QGroupBox* const Frame3;
    std::array<QCheckBox*, 6> CheckWL; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    QPushButton* const CmdEseguiTolerance;
    QPushButton* const CmdReport;
    QPushButton* const CmdStop;
    QProgressBar* const ProgressBar1;

    /// Nominal columns and wavelength boxes from the design; a design whose surface count changed gets
    /// its grid built afresh.
    void Form_Activate() override;
    /// A kind box was clicked: its tolerances get their defaults (ticked) or "0" and empty results.
    void Check1_Click(int kind);
    /// A criterion was chosen: the result headers follow it.
    void Option_Click(int option);
    /// Opens the cell editor on an editable cell, or negates a tolerance column from its header.
    void MSFlexGrid1_Click();
    /// Moves the cell editor's text into the current cell and hides it, when it is visible.
    void CommitCellEntry();
    /// "UPDATE": the run, with progress and STOP; the design is not changed.
    void CmdEseguiTolerance_Click();
    /// "Show Report".
    void CmdReport_Click();
    /// "STOP": the run ends after the case it is evaluating, keeping the results.
    void CmdStop_Click();

    /// The settings of a run as the controls hold them now (tolerances from the grid).
    ToleranceSettings settingsFromControls() const;
    ToleranceCriterion criterion() const;
    std::array<bool, kToleranceKindCount> tickedKinds() const;

  private:
    Workspace& m_ws;
    std::unique_ptr<platform::EventPumpProgress> m_progress;
};

/// The window "Show Report" opens modally.
inline constexpr const char* kToleranceReportWindow = "FrmTextReport";
/// Message of "Show Report" while no report window is registered.
inline constexpr const char* kToleranceReportMissing = "The tolerance report is not available yet.";

} // namespace orvex::tolerance
