#pragma once
#include "core/Workspace.h"
#include "layout/Layout3D.h"
#include "layout/windows/LayoutPictureFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace orvex::layout {

/// "3D-Layout ": the design as a rotatable wire frame or filled solid with an on-axis and a
/// full-field fan of real rays.
class Frmlayout3D : public LayoutPictureFrame {
    Q_OBJECT
  public:
    explicit Frmlayout3D(Workspace& ws, QWidget* parent = nullptr);
    ~Frmlayout3D() override;

    QRadioButton* const Option1; // "Wire Frame"
    QRadioButton* const Option2; // "Solid model"
    QRadioButton* const Option3; // "Shaded model"
    QComboBox* const Combo1;     // arms
    QComboBox* const Combo4;     // rings
    QComboBox* const Combo2;     // background
    QComboBox* const Combo3;     // section
    QScrollBar* const HScrollX;  // rotations, 360 at the left end to 0 at the right end
    QScrollBar* const HScrollY;
    QScrollBar* const HScrollZ;
    QCheckBox* const CheckVIGN;
    QScrollBar* const HScroll3; // rays: m, 0 to 30
    QLabel* const Label14;
    QPushButton* const Command3; // "UN ZOOM"
    QLabel* const Label11;       // file title
    QLabel* const Label16;       // focal length
    QLabel* const Lbllunghmassima;
    platform::PictureBox* const Picture1;

    void Form_Activate() override;
    void MnuUpdate_Click();
    void Command3_Click();
    void Combo1_Click();
    void Combo4_Click();
    void Combo2_Click();
    void HScroll3_Change();

    /// Places the surfaces, fits the view (undoing any zoom) and draws.
    void Layout3DUpdate();
    /// Draws in the current view.
    void Layout3DRedraw();

    const Layout3DFit& fit() const { return m_fit; }

  protected:
    bool blackBackground() const override;
    void refit() override { Layout3DUpdate(); }
    void redraw() override { Layout3DRedraw(); }

  private:
    Layout3DSettings settings() const;

    Workspace& m_ws;
    int m_armCount = 24;
    int m_ringCount = 8;
    Layout3DFit m_fit;
};

} // namespace orvex::layout
