#pragma once
#include "predesign/windows/SchmidtCassegrainFrame.h"

namespace orvex::predesign {

/// "Flat-field Schmidt-Cassegrain  (Baker-Schmidt type) - PREDESIGN": spherical primary and secondary
/// of equal radii, so that their field curvatures cancel, with the corrector at the third-order distance.
class FrmBaker : public CorrectorApertureFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmBaker";

    explicit FrmBaker(QWidget* parent = nullptr);
};

} // namespace orvex::predesign
