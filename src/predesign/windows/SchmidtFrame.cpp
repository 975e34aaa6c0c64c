#include "predesign/windows/SchmidtFrame.h"

namespace orvex::predesign {

namespace {

CorrectorLook schmidtCorrector(bool secondGlassDefault) {
    CorrectorLook look;
    look.glass.secondGlassDefault = secondGlassDefault;
    return look;
}

} // namespace

SchmidtFrame::SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent)
    : CorrectorFrame(look, schmidtCorrector(secondGlassDefault), parent) {}

} // namespace orvex::predesign
