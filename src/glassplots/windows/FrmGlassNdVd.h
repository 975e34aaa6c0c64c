#pragma once
#include "glassplots/NdVdMap.h"
#include "glassplots/windows/GlassMapWindow.h"

class QLineEdit;

namespace orvex::glassplots {

/// "Nd-Vd Diagram": every glass of the ticked catalogs at its Abbe number (Vd falling to the right)
/// and its index nd, within the limits typed beside the map. Hovering names the glass under the
/// cursor; a press zooms around the pressed point and writes the glasses' names beside their points.
class FrmGlassNdVd : public GlassMapWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmGlassNdVd";

    /// Loads the window (12850 x 8000 twips); nothing is drawn until it is shown. Indices are taken at
    /// the temperature and pressure of `environment`.
    explicit FrmGlassNdVd(const glass::GlassRegisters& environment, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // Max Abbe (Vd)
    QLineEdit* Text2 = nullptr; // Min Abbe (Vd)
    QLineEdit* Text3 = nullptr; // Max Index (Nd)
    QLineEdit* Text4 = nullptr; // Min Index (Nd)

    void Command1_Click() override;
    /// Any button zooms around (x, y).
    void Picture1_MouseDown(Qt::MouseButton button, double x, double y) override;

    /// The limits as the boxes read now.
    NdVdLimits limits() const;
};

} // namespace orvex::glassplots
