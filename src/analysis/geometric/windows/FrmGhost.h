#pragma once
#include "analysis/geometric/GhostAnalysis.h"
#include "analysis/geometric/GhostPath.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::layout {
class ZoomDrag;
}

namespace orvex::analysis {

/// "Ghost  Analysis  (double-bounce)": every ghost formed by two reflections, with the image plane as
/// one more reflecting surface; the table of ghosts, their overlapped footprints, and the path and
/// footprint of one ghost. The design is analysed on a copy: the window never changes it.
class FrmGhost : public AberrationFrame {
    Q_OBJECT
  public:
    FrmGhost(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmGhost() override;

    QComboBox* const ComboField;
    QLabel* const Label7;
    QLineEdit* const TxtBfl;
    QPushButton* const Command2; // "AutoFocus"
    QLineEdit* const Text3;      // image diameter
    QLineEdit* const Text7;      // obstruction
    QPushButton* const CmdGhost;
    QPushButton* const CmdStop;       // ends a ghost analysis that runs
    QProgressBar* const ProgressBar1; // shown while it runs
    QTableWidget* const MSFlexGrid2;  // reflectivities
    QLineEdit* const TxtDataEntry;
    QTableWidget* const MSFlexGrid1; // ghosts
    platform::PictureBox* const Picture3;
    QLabel* const Label6;
    QLineEdit* const Text1;
    QLineEdit* const Text2;
    QScrollBar* const HScroll5;
    QPushButton* const Command1; // "PLOT Ghost Raytrace"
    QPushButton* const CmdZoomOut;
    QPushButton* const Command3; // "UNZOOM"
    platform::PictureBox* const Picture1;
    platform::PictureBox* const Picture2;
    QLabel* const Label10;

    void CmdGhost_Click();
    void CmdStop_Click();
    void Command1_Click();
    void Command2_Click();
    void SaveText_Click();
    void CmdZoomOut_Click();
    void FitGhostPathView();
    void DrawGhostPath();
    void CommitCellEdit();

    int imageSurf() const { return m_imageSurf; }
    const GhostAnalysisResult& analysis() const { return m_result; }
    const GhostLanding& plottedFootprint() const { return m_plotLanding; }
    /// The part of the section that Picture1 shows.
    const layout::LayoutView& pathView() const { return m_view; }

  protected:
    void Form_Activate() override;
    void Form_Resize_Update() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openCellEditor(int row, int column);
    void fillTable();
    void drawFootprints();
    std::unique_ptr<LensSystem> ghostSystem() const;

    Workspace& m_ws;
    int m_imageSurf = 0;
    GhostAnalysisResult m_result;
    GhostLanding m_plotLanding;
    bool m_analysed = false;
    layout::LayoutView m_view{-1, 0.5, 1, -0.5};
    std::unique_ptr<layout::ZoomDrag> m_zoom;
    std::unique_ptr<platform::EventPumpProgress> m_progress;
};

} // namespace orvex::analysis
