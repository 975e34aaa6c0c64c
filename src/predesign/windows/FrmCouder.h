#pragma once
#include "predesign/CouderWizard.h"
#include "predesign/windows/TwoMirrorFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two-mirror Couder-Schwarschild type": the anastigmatic curved-field two-mirror telescope from its
/// focal length, largest obstruction and primary diameter.
class FrmCouder : public TwoMirrorFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmCouder";

    explicit FrmCouder(QWidget* parent = nullptr);

    /// "O.K.  ANALYZE": hands the last successful calculation to the lens data window.
    void CommandCouderanast_Click();

    // Entry boxes Text1 to Text3, top to bottom: EFL, obstruction in %, D1.
    QPushButton* CommandCouderanast = nullptr;
    QLabel* LblK1 = nullptr;
    QLabel* LblK2 = nullptr;

  protected:
    void calculate() override;
    void paintSketch(platform::PictureBox& box) override;

  private:
    std::optional<CouderResult> m_result;
};

} // namespace orvex::predesign
