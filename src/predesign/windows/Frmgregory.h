#pragma once
#include "predesign/GregorianWizard.h"
#include "predesign/windows/TwoMirrorFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two-Mirror Gregory type": the layout of a Gregorian telescope and the conics of four variants, one
/// OK button each.
class Frmgregory : public TwoMirrorFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmgregory";

    explicit Frmgregory(QWidget* parent = nullptr);

    QLabel* LblFocusDistance = nullptr; // A, from the primary's focus to the secondary

  protected:
    void calculate() override;
    void paintSketch(platform::PictureBox& box) override;

  private:
    std::optional<GregorianResult> m_result;
};

} // namespace orvex::predesign
