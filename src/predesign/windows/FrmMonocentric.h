#pragma once
#include "predesign/windows/SchmidtCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic Monocentric  Schmidt-Cassegrain type": spherical primary and secondary about one
/// centre of curvature, with the corrector at that centre.
class FrmMonocentric : public CorrectorApertureFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMonocentric";

    explicit FrmMonocentric(QWidget* parent = nullptr);
};

} // namespace orvex::predesign
