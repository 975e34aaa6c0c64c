#pragma once
#include "predesign/SchmidtCorrector.h"
#include "predesign/windows/CorrectorFrame.h"

namespace orvex::predesign {

/// The frame of the Schmidt-type wizards: a corrector plate of one glass as surface 1, designed for one
/// wavelength.
class SchmidtFrame : public CorrectorFrame {
    Q_OBJECT
  protected:
    /// `secondGlassDefault`: "CORNING" and "HOYA" choose their second glass instead of the first.
    SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent = nullptr);
};

} // namespace orvex::predesign
