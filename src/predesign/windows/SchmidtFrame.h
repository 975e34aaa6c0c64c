#pragma once
#include "predesign/SchmidtCorrector.h"
#include "predesign/windows/CorrectorFrame.h"

#include <QRect>

#include <utility>

namespace orvex::predesign {

/// The frame of the Schmidt-type wizards: a corrector plate of one glass as surface 1, designed for one
/// wavelength. The single-mirror cameras (Schmidt, Wright) lay out their window through it: the
/// requirements, the glass choice, the calculation button Command1 and the OK button CommandOK at the
/// left, the sketch and two columns of results at the right.
class SchmidtFrame : public CorrectorFrame {
    Q_OBJECT
  protected:
    /// A camera's look: `caption` on a window 10700 twips wide and clearing the tilts to surface 21, and the
    /// camera's help under "Schmidt Camera Predesign", which names the camera in its first and fifth step.
    static WizardLook cameraLook(const QString& caption, double heightTwips, bool placedAtThird,
                                 const QString& firstStep, const QString& calculationStep);

    /// `secondGlassDefault`: "CORNING" and "HOYA" choose their second glass instead of the first.
    SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent = nullptr);

    /// Where a camera's left column stands, in twips, from its left at 240 to the boxes' right at 3700.
    struct CameraInputsPlace {
        int dataTop;  // the "DATA INPUT " heading
        int rowsTop;  // the first entry row
        int rowGap;   // between a row's caption and the next row
        int glassTop; // the glass choice
        int calculationTop;
        int calculationHeight;
        int okTop;
        int okHeight;
    };
    /// The camera's title, its entry rows (each caption level with its box), the glass choice, and the
    /// buttons it returns: Command1 captioned `calculation` and the OK button CommandOK ("O.K. ANALYZE").
    std::pair<QPushButton*, QPushButton*> cameraInputs(const QString& title, std::span<const EntryRow> rows,
                                                       const QString& calculation,
                                                       const CameraInputsPlace& place);

    /// The camera's boxes read into `Inputs`: F, DC, Df, the corrector's thickness and neutral zone, and
    /// TextInd.
    template <class Inputs>
    Inputs cameraRequirements(const QLineEdit* focalLength, const QLineEdit* correctorDiameter,
                              const QLineEdit* fieldDiameter, const QLineEdit* thickness,
                              const QLineEdit* neutralZone) const {
        Inputs in;
        in.focalLength = readBox(focalLength);
        in.correctorDiameter = readBox(correctorDiameter);
        in.fieldDiameter = readBox(fieldDiameter);
        in.correctorThickness = readBox(thickness);
        in.neutralZone = readBox(neutralZone);
        in.index = readBox(TextInd);
        return in;
    }

    /// The sketch at `pictureTwips`, "RESULTS" under it at resultsTop, the caption of the corrector's
    /// high-order face at `highOrderTwips`, and the two columns of results.
    void cameraResults(const QRect& pictureTwips, int resultsTop, const QString& highOrder,
                       const QPoint& highOrderTwips, std::span<const CaptionedRow<QLabel>> first,
                       const ColumnPlace& firstPlace, std::span<const CaptionedRow<QLabel>> second,
                       const ColumnPlace& secondPlace);
};

} // namespace orvex::predesign
