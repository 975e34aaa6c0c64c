#pragma once
#include "predesign/windows/SchmidtCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic Monocentric  Schmidt-Cassegrain type": spherical primary and secondary about one
/// centre of curvature, with the corrector at that centre.
class FrmMonocentric : public SchmidtCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMonocentric";

    explicit FrmMonocentric(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text3 = nullptr; // DC
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text7 = nullptr; // corrector thickness
    QLineEdit* Text6 = nullptr; // neutral zone

  protected:
    SchmidtCassegrainResult compute() const override;
};

} // namespace orvex::predesign
