#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/WavelengthCommit.h"
#include "edit/WavelengthPresets.h"
#include "platform/CommonDialog.h"

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::edit {

/// "WaveLength  Selection": how many wavelengths the design uses, each with its weight and pen colour,
/// three ready-made sets, automatic pen colours from a spectrum picture, and the OK button that stores
/// them all and recomputes every index. Nothing reaches the design before OK, the count included.
class FrmWL : public QDialog {
    Q_OBJECT
  public:
    static constexpr int Rows = kMaxWavelengths;

    /// The load: the rows filled from the design's wavelengths, weights and colours.
    FrmWL(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    std::array<QRadioButton*, Rows> Option{};
    std::array<QPushButton*, Rows> Cmd1{};
    std::array<QLabel*, Rows> Label1{};
    std::array<QComboBox*, Rows> ComboWL{};
    std::array<QLineEdit*, Rows> Text1{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* CmdVis = nullptr;
    QPushButton* CmdPhot = nullptr;
    QPushButton* CmdScot = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape4 = nullptr;
    QPushButton* CmdAutoPen = nullptr;
    QPushButton* CmdOK = nullptr;
    QListWidget* List1 = nullptr;
    platform::PictureBox* Picture5 = nullptr;
    QLabel* Label2 = nullptr;
    platform::clsCommonDialog CommonDialog1;

    /// The number of wavelengths chosen in the window.
    int count() const { return m_count; }
    /// What the rows hold now, as the commit reads them.
    WavelengthChoice choice() const;
    /// The pen colour of a row (RGB).
    std::int32_t swatchColour(int row) const;

    /// Count option N (1..6) chosen: rows 0..N-1 shown, the others hidden.
    void Option_Click(int count);
    void CmdVis_Click();
    void CmdPhot_Click();
    void CmdScot_Click();
    /// "Select" of a row: the colour dialog, starting at the row's colour.
    void Cmd1_Click(int row);
    /// Pen colours of the rows in use sampled from the spectrum picture at their wavelengths.
    void CmdAutoPen_Click();
    void ComboWL_Change(int row);
    /// "O.K.  Store  WaveLengths": the commit; closes the window when it succeeded.
    void Cmdok_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void buildRows();
    void drawSpectrum();
    void Form_Load();
    void choosePreset(const PresetSet& preset, QFrame* shape);
    void selectCount(int count);
    void setSwatchColour(int row, std::int32_t colour);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    int m_count = 1;
    bool m_placed = false;
};

} // namespace orvex::edit
