#pragma once
#include "predesign/windows/SchmidtCassegrainFrame.h"

namespace orvex::predesign {

/// "Flat-field Schmidt-Cassegrain  (Baker-Schmidt type) - PREDESIGN": spherical primary and secondary
/// of equal radii, so that their field curvatures cancel, with the corrector at the third-order distance.
class FrmBaker : public SchmidtCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmBaker";

    explicit FrmBaker(QWidget* parent = nullptr);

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
