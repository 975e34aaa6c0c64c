#pragma once
#include "predesign/CassegrainWizard.h"
#include "predesign/windows/TwoMirrorFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two Mirror Cassegrain type": the first-order layout, the conics of four variants (Cassegrain,
/// Dall-Kirkham, Ritchey-Chretien, Pressmann-Camichel) and the two light-shields of a Cassegrain
/// telescope; one OK button per variant.
class Frmcassegrain : public TwoMirrorFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmcassegrain";

    explicit Frmcassegrain(QWidget* parent = nullptr);

    // Results beside the layout's: the baffle's obstruction and the light-shields.
    QLabel* Label24 = nullptr; // baffle obstruction
    QLabel* Label52 = nullptr; // Ls
    QLabel* Label53 = nullptr; // Lp
    QLabel* Label54 = nullptr; // Ds
    QLabel* Label55 = nullptr; // Dp

  protected:
    void calculate() override;
    void paintSketch(platform::PictureBox& box) override;

  private:
    std::optional<CassegrainResult> m_result;
};

} // namespace orvex::predesign
