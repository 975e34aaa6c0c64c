#pragma once
#include "coating/CoatingData.h"
#include "coating/CoatingLoad.h"
#include "coating/CoatingMerit.h"
#include "coating/CoatingRTCurve.h"
#include "core/Workspace.h"
#include "glassplots/windows/GlassPlotWindow.h"
#include "shell/AppState.h"

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace orvex::platform {
class CellEditor;
class EventPumpProgress;
class FlexGrid;
} // namespace orvex::platform

namespace orvex::coating {

/// "New/ Optimize  Coating": builds the coating of one surface layer by layer, judges it at chosen
/// wavelengths and angles against an aim and the user's operands, improves the marked thicknesses by
/// damped least squares, plots its reflectance or transmittance, finds the largest angle of incidence
/// on the surface in the design, and loads and saves coatings in a catalog.
class FrmCoatOptimize : public glassplots::GlassPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmCoatOptimize";

    /// Loads the window on the design of `ws`; loaded and optimised coatings go to `coatings`, the
    /// coating files are read from `programFolder`, the help topic is set in `app`.
    FrmCoatOptimize(Workspace& ws, CoatingData& coatings, AppState& app, std::string programFolder,
                    QWidget* parent = nullptr);
    ~FrmCoatOptimize() override;

    QTabWidget* SSTab1 = nullptr;
    // OPTIMIZATION Conditions
    QLineEdit* Text1 = nullptr; // the coated surface
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* ComboCOAT = nullptr;
    QPushButton* CmdLOAD = nullptr;
    QPushButton* CmdIncidenceAngle = nullptr;
    QLineEdit* TxtMaxIncidence = nullptr;
    QRadioButton* OptionMinR = nullptr;
    QRadioButton* OptionMaxR = nullptr;
    QRadioButton* OptionFixed = nullptr;
    QLineEdit* TxtTotIter = nullptr;
    QRadioButton* OptionAutomatic = nullptr;
    QLineEdit* TxtPercent = nullptr;
    QPushButton* CmdClearAll = nullptr;
    QPushButton* CmdSAVE = nullptr;
    QPushButton* CmdStop = nullptr;
    QPushButton* CmdOPT = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr; // layers
    platform::FlexGrid* MSFlexGrid2 = nullptr; // wavelengths and angles
    QPlainTextEdit* TxtMerit = nullptr;
    platform::CellEditor* txtDataEntry = nullptr;
    platform::CellEditor* txtDataEntry2 = nullptr;
    QComboBox* ComboMaterials = nullptr;
    // OPERANDS
    QPushButton* CmdUpdateOperands = nullptr;
    QPushButton* CmdClearOP = nullptr;
    platform::FlexGrid* MSFlexGridOP = nullptr;
    platform::CellEditor* TxtDataEntryOperand = nullptr;
    QComboBox* ComboOperand = nullptr;
    // OUTPUT TEXT
    QPlainTextEdit* TxtOutput = nullptr;
    // OUTPUT GRAPH
    platform::PictureBox* Picture1 = nullptr;
    QPushButton* CmdPlot = nullptr;
    QCheckBox* Check1 = nullptr;
    QRadioButton* OptionPlotTR = nullptr;
    QRadioButton* OptionPlotRF = nullptr;
    QLineEdit* Text6 = nullptr; // angle
    QLineEdit* Text2 = nullptr; // first wavelength
    QLineEdit* Text3 = nullptr; // last wavelength
    QLineEdit* Text4 = nullptr; // lower intensity
    QLineEdit* Text5 = nullptr; // upper intensity

    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGridOP_Click();
    void ComboMaterials_Click();
    void ComboOperand_Click();
    void CommitLayerEdit();
    void CommitWavelengthEdit();
    void CommitOperandEdit();
    void SSTab1_Click();
    void Option1_Click();
    void Option2_Click();
    void CmdClearAll_Click();
    void CmdClearOP_Click();
    void CmdStop_Click();
    void CmdLOAD_Click();
    void CmdSAVE_Click();
    void CmdOPT_Click();
    void CmdUpdateOperands_Click();
    void CmdPlot_Click();
    void Check1_Click();
    void CmdIncidenceAngle_Click();
    void Help_Click();

    /// The working thicknesses (µm) of layers 1..30 with which the window computes.
    const BoundedArray<double, 0, 30>& layerThick() const { return m_thick; }
    /// Whether an optimisation is running.
    bool optimizing() const { return m_progress != nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* addPage(const QString& caption);
    void buildOptimizationTab(QWidget* page);
    void buildOperandTab(QWidget* page);
    void buildGraphTab(QWidget* page);
    void initLayerGrid();
    void initWavelengthGrid();
    void initOperandGrid();
    void fillLists();
    void applyOperandHeaders(const std::string& kind);
    void message(const QString& text);
    // The bodies of the commands that read typed numbers.
    void loadCoating();
    void saveCoating();
    void optimize();
    void updateOperands();
    void plot();
    void incidenceAngle();
    /// While a run lets events through, only STOP and the views stay usable.
    void setRunning(bool running);

    /// The surface number of Text1 rounded, or nothing (after "Invalid Surface Number") when it is not
    /// a surface of the design.
    std::optional<int> designSurface();
    /// The filled layer rows as a coating record named after the coating list; nothing (after a
    /// message) when they do not stand from row 1 down without a gap or lack a material.
    std::optional<CoatingRecord> gridCoating();
    /// Reads the wavelength and angle grid into the sample list; false (after a message) for a gap.
    bool readWavelengthAngleGrid();
    /// The layer grid into the coating data of `surface` and its materials into the tables.
    void loadGridMaterials(int surface, const CoatingRecord& record);
    /// The coating of the layer grid on `surface`, in coating data and tables of its own, so that a
    /// command computes what the grid shows without changing the loaded coatings.
    struct GridLoad {
        std::unique_ptr<CoatingData> data;
        std::unique_ptr<MaterialTables> tables;
        BoundedArray<double, 0, 30> thick{};
        int layerCount = 0;
    };
    /// The grid's coating loaded for `surface`; nothing (after a message) as gridCoating.
    std::optional<GridLoad> loadGridCoating(int surface);
    /// The optics of `surface` at every sample wavelength; nothing (after a message naming the
    /// wavelength) where the media or the layers have no index.
    std::optional<std::vector<CoatingOpticsAt>> sampleOptics(int surface, const CoatingData& data,
                                                             const MaterialTables& tables);
    OperandRows readOperandRows() const;
    void writeCurrents(const OperandRows& rows);
    void drawRTCurve(const RTCurveEntries& entries, const std::vector<SurfaceRT>& values);

    Workspace& m_ws;
    CoatingData& m_coatings;
    AppState& m_app;
    std::string m_programFolder;
    std::unique_ptr<MaterialTables> m_tables;
    BoundedArray<double, 0, 30> m_thick{};
    CoatingSamples m_samples;
    platform::EventPumpProgress* m_progress = nullptr;
};

} // namespace orvex::coating
