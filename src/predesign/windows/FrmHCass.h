#pragma once
#include "predesign/windows/HoughtonCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic All Spherical Houghton-Cassegrain type - Predesign": the corrector distance from a
/// quadratic, its two roots shown as the compact and the non-compact design, "Analyze COMPACT Design"
/// and " Analyze NON COMPACT Design" handing each over.
class FrmHCass : public HoughtonCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmHCass";

    explicit FrmHCass(QWidget* parent = nullptr);
};

} // namespace orvex::predesign
