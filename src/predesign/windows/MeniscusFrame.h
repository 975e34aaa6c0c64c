#pragma once
#include "predesign/windows/CorrectorFrame.h"

#include <QString>

#include <utility>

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

    /// The left column of a wizard with a two-lens Houghton corrector (Lurie-Houghton,
    /// Houghton-Cassegrain), 120 to 3450 twips: the title `titleWidth` wide, "DATA INPUT ", the
    /// requirement rows, the glass choice, the boxes of the positive lens's edge thickness (Text7) and
    /// the negative lens's (Text8, captioned `negativeCaption`) `thicknessGap` below the glass choice's
    /// top, and the calculation button `buttonGap` below them.
    struct TwoLensColumn {
        const char* title;
        int titleWidth;
        std::span<const EntryRow> requirements;
        QLineEdit** positiveEdge;
        QLineEdit** negative;
        const char* negativeCaption;
        int thicknessGap;
        const char* calculationName;
        const char* calculation;
        int buttonGap;
    };
    /// Places the column; returns the calculation button and the top below the thickness boxes.
    std::pair<QPushButton*, int> twoLensColumn(const TwoLensColumn& column);
    /// The sketch from 3600 twips to `pictureRight` and "RESULTS" under it at resultsTop.
    void twoLensResults(int pictureRight, int pictureHeight, int resultsTop);

    static constexpr int kTwoLensLeft = 120;
    static constexpr int kTwoLensWidth = 3330;
    static constexpr int kTwoLensRight = 3600;
};

/// The fixed sketch of a Lurie-Houghton: the two-lens corrector, the mirror, the diagonal and the
/// focal plane beside the tube, on a box scaled 1000 x 700, y downwards.
void paintLurieHoughtonSketch(platform::PictureBox& box, const QString& mirrorName);

} // namespace orvex::predesign
