#pragma once
#include "core/Workspace.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::glass {

/// "Enter Direct Glass Index": the modal dialog in which the user types the index of the medium after
/// the surface in Scratch.EditSurface at each design wavelength. OK fits the dispersion formula through
/// the typed indices and makes the medium DIRECT; it does not run the update.
class FrmDirect : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDirect";

    /// Loads the dialog: centred, a wavelength of 0.54607 µm for a design without any, one box per
    /// wavelength holding the surface's present index.
    explicit FrmDirect(Workspace& ws, QWidget* parent = nullptr);

    /// OK: with fewer than three wavelengths a warning, then the dialog closes; indices that cannot be
    /// fitted are refused with a message and the dialog stays open; else the medium is stored and the
    /// dialog closes.
    void Command1_Click();
    void CmdCancel_Click();

    QLabel* Label7 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> RowLabels{}; // Label1 .. Label6
    std::array<QLabel*, 6> Label16{};   // wavelength k + 1
    std::array<QLineEdit*, 6> TextA{};  // index at wavelength k + 1
    QPushButton* Command1 = nullptr;
    QFrame* Shape1 = nullptr;
    QPushButton* CmdCancel = nullptr;

  private:
    void buildControls();
    void load();

    Workspace& m_ws;
};

} // namespace orvex::glass
