#pragma once
#include "predesign/SchmidtCassegrain.h"
#include "predesign/SchmidtCassegrainWizards.h"
#include "predesign/windows/SchmidtFrame.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

class QLabel;
class QPushButton;

namespace orvex::predesign {

/// The fixed sketch of a Schmidt-Cassegrain: corrector, primary, secondary, the light's path and the
/// dimensions, with the corrector and the secondary where the wizard puts them (x from 0 to 1000).
struct SchmidtCassegrainSketch {
    double correctorX = 300;
    double secondaryX = 380;
    QString secondaryName = QStringLiteral("Sec.Mirror");
    bool correctorDiameter = true; // "DC" is dimensioned; otherwise the corrector takes "D1"
    bool commonCentre = false;     // the mirrors' common centre of curvature, on the corrector
};

/// Draws the sketch on a box scaled 1000 x 700, y downwards.
void paintSchmidtCassegrainSketch(platform::PictureBox& box, const SchmidtCassegrainSketch& sketch);

/// The labels of a Schmidt-Cassegrain's layout.
struct LayoutResultLabels {
    QLabel* Label23 = nullptr; // primary radius
    QLabel* Label15 = nullptr; // secondary radius
    QLabel* Label16 = nullptr; // -S
    QLabel* Label17 = nullptr; // D2
    QLabel* Label18 = nullptr; // magnification
    QLabel* Label19 = nullptr; // back focal length
    QLabel* Label20 = nullptr; // obstruction
    QLabel* Label21 = nullptr; // aperture ratio
};

/// What sets one of the one-step Schmidt-Cassegrain windows apart.
struct SchmidtCassegrainLook {
    WizardLook frame;
    bool secondGlassDefault = false;
    QString title;             // the banner label
    QString calculationButton; // Command1Cass's caption
    QString okName;            // the OK button's control name
    QString okCaption = QStringLiteral("O.K. Analyze");
    QString pictureName = QStringLiteral("Picture1");
    QString glassHeading = QStringLiteral("GLASS    Selection");
    QString indexCaption = QStringLiteral("Refr.Index");
    const char* diameterLabel = "Label44"; // the label of D1
    const char* radiusCaption = "Curv.Rad";
    const char* a4Caption = "A4 coeff";
    const char* a6Caption = "A6 coeff";
    const char* highOrderCaption = "High-order surface parameters";
    SchmidtCassegrainSketch sketch;
};

/// The window of a Schmidt-Cassegrain designed by one calculation (spherical compact, Baker-Schmidt,
/// monocentric): entry boxes and the glass choice at the left, the sketch, the layout results, the
/// corrector power with its editable Actual box and the corrector's high-order face at the right. Its
/// OK button hands over the last successful calculation with the Actual power.
class SchmidtCassegrainFrame : public SchmidtFrame {
    Q_OBJECT
  public:
    /// The calculation: a success shows every result and enables OK; a failure shows the results it
    /// reached and its message, and disables OK.
    void Command1Cass_Click();
    /// The hand-over of the last successful calculation.
    void CommandOK_Click();

    QPushButton* Command1Cass = nullptr;
    QPushButton* CommandOK = nullptr; // named as the look says
    QLineEdit* Text10 = nullptr;      // the Actual power
    LayoutResultLabels layoutLabels;
    QLabel* LabelD1 = nullptr; // Label44 or Label45
    QLabel* Label42 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label35 = nullptr;

    /// The last successful calculation, or nothing.
    const std::optional<SchmidtCassegrainResult>& result() const { return m_result; }

  protected:
    SchmidtCassegrainFrame(const SchmidtCassegrainLook& look, QWidget* parent = nullptr);
    /// Builds the controls and makes the opening's choices; the wizard's entry boxes `before` stand above
    /// the glass choice, `after` below it. The wizard calls it once its own members stand.
    void buildWindow(std::span<const EntryRow> before, std::span<const EntryRow> after);

    /// The wizard's calculation from its entry boxes and TextInd.
    virtual SchmidtCassegrainResult compute() const = 0;

    void paintSketch(platform::PictureBox& box) override;

  private:
    SchmidtCassegrainLook m_look;
    std::optional<SchmidtCassegrainResult> m_result;
};

/// Shows the layout's labels in the order the wizards write them; an empty text leaves its label.
void showLayoutResults(const LayoutResultLabels& labels, const SchmidtCassegrainLabels& texts);

/// The captioned rows of the layout's results, for WizardFrame::resultColumn.
std::vector<WizardFrame::CaptionedRow<QLabel>> layoutResultRows(LayoutResultLabels& labels);

/// A one-step wizard whose aperture is the corrector (Baker-Schmidt, monocentric): EFL, DC, E and Df
/// above the glass choice, the corrector thickness and the neutral zone below it.
class CorrectorApertureFrame : public SchmidtCassegrainFrame {
    Q_OBJECT
  public:
    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text3 = nullptr; // DC
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text7 = nullptr; // corrector thickness
    QLineEdit* Text6 = nullptr; // neutral zone

  protected:
    using Calculation = SchmidtCassegrainResult (*)(const CorrectorApertureInputs&);
    CorrectorApertureFrame(const SchmidtCassegrainLook& look, Calculation calculation,
                           QWidget* parent = nullptr);

    SchmidtCassegrainResult compute() const override;

  private:
    Calculation m_calculation;
};

} // namespace orvex::predesign
