#pragma once
#include "predesign/windows/CorrectorFrame.h"

#include <QString>

namespace orvex::predesign {

/// What sets one meniscus or Houghton wizard apart: its frame, its glass surfaces and wavelength lists,
/// the order of its first choices and the captions of its glass choice. `name` is the window's name
/// ("FrmLurie", "FrmLurieAspheric", "FrmMak", "FrmMakCass", "FrmHCass", "FrmHCassAsf"); an unknown name
/// throws IndexOutOfRangeError.
struct MeniscusLook {
    WizardLook frame;
    CorrectorLook corrector;
};
MeniscusLook meniscusLook(const QString& name);

/// The frame of the meniscus and Houghton wizards: the corrector glass at its glass surfaces, one or
/// three wavelengths, and an OK command that says "ERROR!" when its design cannot be built.
class MeniscusFrame : public CorrectorFrame {
    Q_OBJECT
  protected:
    MeniscusFrame(const QString& name, QWidget* parent = nullptr);
};

/// The fixed sketch of a Lurie-Houghton: the two-lens corrector, the mirror, the diagonal and the
/// focal plane beside the tube, on a box scaled 1000 x 700, y downwards.
void paintLurieHoughtonSketch(platform::PictureBox& box, const QString& mirrorName);

} // namespace orvex::predesign
