#pragma once
#include "predesign/windows/HoughtonCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic Aspheric  Houghton-Cassegrain type -Predesign": the corrector at a typed distance, with
/// a conic secondary or a conic primary; "Analyze  Aspher. Secondary  Design" and "Analyze  Aspher.
/// Primary  Design" hand each over.
class FrmHCassAsf : public HoughtonCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmHCassAsf";

    explicit FrmHCassAsf(QWidget* parent = nullptr);
};

} // namespace orvex::predesign
