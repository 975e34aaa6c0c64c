#pragma once
#include "core/FrameDesignCommands.h"
#include "base/GridModel.h"
#include "core/Workspace.h"
#include "edit/OptimizerMarkerRecords.h"
#include "optimize/GlassSubstitution.h"
#include "optimize/OptimizationRun.h"
#include "optimize/OptimizerState.h"
#include "shell/AppState.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace orvex::platform {
class CellEditor;
class FlexGrid;
class PictureBox;
} // namespace orvex::platform

namespace orvex::optimize {

/// The optimiser's process-wide record: markers, pickups and the stop request outlive the window.
OptimizerState& optimizerState();

/// "Optimization  (Damped Least Square method)": the settings of the damped least-squares optimiser on
/// three tabs, the variable grid with its markers, the operand grid, OPTIMIZE and STOP, the iteration
/// listing and a spot picture per field point. It is also the optimiser's side of the marker dialogs and
/// of the insertion and deletion of surfaces.
class FrmOpt : public QWidget, public OptimizerMarkerRecords {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmOpt";

    FrmOpt(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent = nullptr);
    ~FrmOpt() override;

    QMenuBar* MenuBar = nullptr;
    QPushButton* Command1 = nullptr; // "OPTIMIZE"
    QPushButton* CmdStop = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr; // variables
    platform::FlexGrid* MSFlexGrid2 = nullptr; // operands
    platform::CellEditor* txtDataEntry = nullptr;
    platform::CellEditor* TxtDataEntryOperand = nullptr;
    QComboBox* ComboOperand = nullptr;
    QPlainTextEdit* Text14 = nullptr;
    QLabel* Label10 = nullptr;
    std::array<platform::PictureBox*, 3> Picture1{};
    QTabWidget* SSTab1 = nullptr;
    QRadioButton* Option1 = nullptr; // "RMS Spot Radius"
    QRadioButton* Option2 = nullptr; // "RMS WaveFront"
    QRadioButton* OptionSquare = nullptr;
    QRadioButton* OptionGaussian = nullptr;
    QRadioButton* OptionRadau = nullptr;
    QRadioButton* OptionLobatto = nullptr;
    QComboBox* ComboRayDensity = nullptr;
    QComboBox* ComboRayReference = nullptr;
    QLineEdit* TxtObstruction = nullptr;
    QCheckBox* CheckDelVign = nullptr;
    QLineEdit* TxtDamping = nullptr;
    QSlider* Slider1 = nullptr;
    QRadioButton* OptionFixed = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* OptionAutomatic = nullptr;
    QLineEdit* Txt_PercIncr = nullptr;
    QPushButton* CmdAllCurv = nullptr;
    QPushButton* CmdAllThick = nullptr;
    std::array<QLineEdit*, 3> FieldFraction{}; // Text10, Text11, Text15
    std::array<QLineEdit*, 3> FieldWeight{};   // Text12, Text13, Text16
    std::array<QCheckBox*, 6> CheckWL{};       // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    std::array<QLineEdit*, 6> WLWeight{};      // Text3 .. Text8
    QPushButton* CmdSelectWL = nullptr;
    QPushButton* CmdUpdateOperands = nullptr;
    QCheckBox* Check_ObjDist = nullptr;
    QLabel* LblCurrentObjDist = nullptr;
    QLabel* LblGlassCandidate = nullptr; // "candidate k of N" while a variable glass is searched

    /// Rebuilds both grids for the design's surfaces, keeping marks and operands by row, and resets the
    /// lists and the damping text.
    void CaricaFormOPT();
    /// Lays the variable grid out again when the design's surface count changed since it was laid out
    /// (typed in the lens data window): the surfaces both counts share keep their marks and the image
    /// row's marks move to the new image row.
    void followSurfaceCount();
    /// Refreshes the wavelength boxes and the design values of the variable grid.
    void Form_Activate() override;

    /// OPTIMIZE: a whole run, written back to the design, the lens grid and the variable grid.
    void Command1_Click();
    /// STOP: the run ends after the iteration in which it sees the request.
    void CmdStop_Click();
    void CmdAllCurv_Click();
    void CmdAllThick_Click();
    void CmdSelectWL_Click();
    /// "Update Operands": checks the operand rows and shows their current values and shares.
    void CmdUpdateOperands_Click();
    void Text1_Change();
    void Slider1_Change();
    void CheckWL_Click(int k);
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void ComboOperand_Click();
    /// Copies an open cell editor's text into its cell and hides it.
    void CommitVariableCellEdit();
    void CommitOperandCellEdit();

    /// The settings a run would take from the controls now.
    RunSetup runSetup() const;

    // OptimizerMarkerRecords
    OptimizerPickup pickup(int column, std::string_view mark, int row) const override;
    void setPickup(int column, std::string_view mark, int row, const OptimizerPickup& pickup) override;
    void moveSurfaceFlags(const SurfaceInsertion& insertion) override;
    void rebuildVariableGrid(int surfaceCount) override;
    GridModel& variableGrid() override;
    int dialogRow(MarkerDialog dialog) const override;
    bool termVaries(int surface, int order) const override;
    void setTermVaries(int surface, int order, bool varies) override;
    bool catalogSearched(int surface, MediumCode catalog) const override;
    void setCatalogSearched(int surface, MediumCode catalog, bool searched) override;
    void removeSurfaceFlags(const SurfaceDeletion& deletion) override;
    void focusOptimize() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void buildConditionsTab(QWidget* tab);
    void buildFieldsTab(QWidget* tab);
    void buildOperandsTab(QWidget* tab);
    void openMarkerDialog(int row, int column);

    // The design a glass search keeps: the records, the lens grid's texts and the object distance box,
    // everything a trial can change.
    struct KeptDesign {
        LensSystem lens;
        std::vector<std::string> grid;
        std::string objectDistance;
        double merit = 0;
    };
    class GlassSearch;
    GlassTrialOutcome runOptimization(bool glassTrial);
    void keepDesign(KeptDesign& kept, double merit);
    void restoreDesign(const KeptDesign& kept);
    void frameSpotPictures();
    void endRun(const IterationReport& report, const DampedLeastSquaresRun& run, const OptimizerMarks& marks);
    void finishRunRefresh(bool varyObjectDistance, bool operandMessages);
    void updateOperands(bool showMessage);
    void appendLines(const std::vector<std::string>& lines);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    AppState& m_app;
    GridModel m_variables{2, 12};
    GridModel m_operands{101, 8};
    bool m_stop = false; // STOP seen by the run in progress
};

/// Makes the optimisation window known to the window registry as a child of the frame on the program's
/// design, installs it as the marker dialogs' records and the followers of insertions and deletions.
void registerOptimizeWindows(AppState& app);

} // namespace orvex::optimize
