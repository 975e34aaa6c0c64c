#pragma once
#include "core/Workspace.h"
#include "layout/Footprint.h"
#include "layout/windows/LayoutWindowFrame.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex::layout {

/// "FOOT PRINT  Diagram": where the rays of a grid over the entrance beam of one field point cross one
/// surface, coloured by whether they pass, are stopped there or were stopped before, over the clear
/// aperture, with the share of rays stopped up to that surface.
class FrmFootPrint : public LayoutWindowFrame {
    Q_OBJECT
  public:
    explicit FrmFootPrint(Workspace& ws, QWidget* parent = nullptr);
    ~FrmFootPrint() override;

    QComboBox* const ComboSurface;
    QComboBox* const ComboField;
    QLabel* const Label4; // vignetting percentage
    QPushButton* const Command1;
    platform::PictureBox* const Picture1;

    /// "Plot   Foot Print": traces the grid and draws the footprint.
    void Command1_Click();
    void Form_Activate() override;
    void MnuPrint_Click();
    void MnuSaveImage_Click();
    void MnuHelp_Click();

    /// What the last plot computed.
    const FootprintResult& result() const { return m_result; }

  protected:
    void Form_Resize() override;

  private:
    void fillSurfaces();
    void drawFootprint();

    Workspace& m_ws;
    FootprintResult m_result;
};

} // namespace orvex::layout
