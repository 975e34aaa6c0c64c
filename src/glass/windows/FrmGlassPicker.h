#pragma once
#include "core/Workspace.h"
#include "glass/GlassPicker.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex::glass {

/// Runs the lens data window's update and shows its messages; true when it succeeded.
using DesignUpdate = std::function<bool()>;

/// A glass picker: FrmSchott, FrmOh, FrmCorning, FrmHoya, FrmLZOS, FrmSPECIAL or FrmChengdu, one class
/// configured by its GlassPickerSettings. Shown modally for the surface in Scratch.EditSurface; the user picks
/// a glass of the catalog, sees its indices at the design's wavelengths, nd and Vd, and stores it with
/// "O.K. +" or "O.K. -", which writes the design and the surface's lens grid row, runs the update and
/// closes the window. CANCEL (and the close box of the sizable pickers) closes it without storing.
class FrmGlassPicker : public QWidget {
    Q_OBJECT
  public:
    /// Loads the picker: centred, a wavelength of 0.54607 µm for a design without any, the list filled,
    /// the surface's glass of this catalog (or the first entry) selected and shown.
    FrmGlassPicker(const GlassPickerSettings& spec, Workspace& ws, DesignUpdate update,
                   QWidget* parent = nullptr);

    const GlassPickerSettings& spec() const { return m_spec; }
    /// The glass shown, or nothing when no entry is selected or its lookup failed.
    const std::optional<PickerSelection>& selection() const { return m_selection; }

    /// The list's Click: looks the selected entry up and shows its indices, nd and Vd.
    void List_Click();
    void CmdPos_Click();
    void CmdNeg_Click();
    void CmdCancel_Click();

    QLabel* Label11 = nullptr;
    QPushButton* CmdCancel = nullptr;
    /// ComboSchott, ComboOhara, ... by catalog.
    QComboBox* List = nullptr;
    QLabel* Label14 = nullptr;
    QPushButton* CmdPos = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* CmdNeg = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> RowLabels{}; // Label1 .. Label6
    std::array<QLabel*, 6> Label16{};   // wavelength k + 1
    std::array<QLabel*, 6> LblInd{};    // index at wavelength k + 1
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr; // Vd
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr; // nd

  private:
    void buildControls();
    void load();
    void clearSelection();
    void store(IndexSign sign);

    const GlassPickerSettings& m_spec;
    Workspace& m_ws;
    DesignUpdate m_update;
    std::optional<PickerSelection> m_selection;
};

} // namespace orvex::glass
