#pragma once
#include "core/Workspace.h"
#include "layout/Layout2D.h"
#include "layout/windows/LayoutPictureFrame.h"
#include "shell/AppState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace orvex::layout {

/// "2D- LAYOUT": the meridional section of the design with fans of real rays, a chosen range of
/// surfaces, and zoom by dragging a rectangle over the picture.
class Frmlayout : public LayoutPictureFrame {
    Q_OBJECT
  public:
    Frmlayout(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~Frmlayout() override;

    QLabel* const Label12;      // "Field " or "Obj. Height"
    QScrollBar* const HScroll5; // field, 0 (full field) to 20
    QLabel* const Label13;      // the field in use
    QScrollBar* const HScroll4; // m, 0 to 200
    QLabel* const Label14;      // rays per fan
    QComboBox* const Combo1;    // background
    QLineEdit* const Text1;     // first surface drawn
    QLineEdit* const Text2;     // last surface drawn
    QCheckBox* const CheckVIGN;
    QCheckBox* const CheckFullField;
    QCheckBox* const CheckDummy;
    QPushButton* const Command1;   // "UPDATE"
    QPushButton* const CmdZoomOut; // "Zoom Out"
    QPushButton* const Command3;   // "UNZOOM"
    QLabel* const Label11;         // file title
    QLabel* const Label16;         // focal length
    QLabel* const Lbllunghmassima; // total track
    platform::PictureBox* const Picture1;

    void Form_Activate() override;
    void Command1_Click();
    void CmdZoomOut_Click();
    void Command3_Click();
    void Combo1_Click();
    void HScroll4_Change();
    void HScroll5_Change();
    void MnuUpdate_Click();
    void Help_Click();

    /// Places the surfaces, fits the view to the drawn range and draws.
    void FitLayoutView();
    /// Draws in the view the window holds.
    void DrawLayout();

    const Layout2DFit& fit() const { return m_fit; }

  protected:
    bool blackBackground() const override;
    void refit() override { FitLayoutView(); }
    void redraw() override { DrawLayout(); }

  private:
    Layout2DSettings settings() const;
    double fullField() const;

    Workspace& m_ws;
    AppState& m_app;
    int m_firstSurface = 1;
    int m_lastSurface = 0;
    Layout2DFit m_fit;
};

} // namespace orvex::layout
