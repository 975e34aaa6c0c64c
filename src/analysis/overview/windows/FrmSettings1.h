#pragma once
#include "core/Workspace.h"

#include <QDialog>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::overview {

class FrmMultiAnl;

/// "Multi-Analisys Settings": the back focal length, the wavelength and the spot scale of the
/// multi-analysis window, optionally with the focus found first by the least RMS spot over the
/// wavelengths in use or the least RMS wavefront error at the chosen wavelength. UPDATE redraws the
/// window with them and closes; the close box changes nothing.
class FrmSettings1 : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSettings1";

    /// Form_Load: the paraxial BFL (3 decimals) as reference and in "Actual        BFL", scale 1,
    /// "WL  1" and "No AutoFocus" ticked.
    FrmSettings1(Workspace& ws, FrmMultiAnl& window, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr; // the reference BFL
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;      // the BFL handed over
    QRadioButton* Option7 = nullptr; // spot-size autofocus
    QRadioButton* Option8 = nullptr; // wavefront autofocus
    QRadioButton* Option9 = nullptr; // no autofocus
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 6> Option{}; // "WL  1" .. "WL  6" (Option1 .. Option6)
    std::array<QLabel*, 6> Label9{};       // Label9 .. Label14, empty
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;      // the spot scale
    QPushButton* Command1 = nullptr; // "UPDATE"
    QFrame* Shape1 = nullptr;

    /// The ticked wavelength option, 1..6.
    int chosenWavelength() const;
    /// Ticks the wavelength option k; any other number ticks none of them anew.
    void tickWavelength(int k);

    /// UPDATE: the autofocus when one is ticked (a failure shows its message and changes nothing), then
    /// the hand-over to the window and the close. A number beyond the range of the settings is refused
    /// with a message.
    void Command1_Click();

  private:
    bool autofocus();

    Workspace& m_ws;
    FrmMultiAnl& m_window;
};

} // namespace orvex::overview
