#pragma once
#include "predesign/LensWizardGlass.h"
#include "predesign/LensWizardOptics.h"
#include "predesign/windows/LensWizardDialogs.h"
#include "predesign/windows/WizardFrame.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

class QScrollBar;

namespace orvex::predesign {

/// What sets one lens wizard apart from the other: its window, the first surface of each lens, its
/// wavelength dialog and the names of its lenses' glass dialogs.
struct LensWizardLook {
    WizardLook frame;
    std::vector<int> lensSurfaces;
    LensWavelengthLook wavelengths;
    QStringList glassDialogs;
};

/// The frame of the lens wizards (doublet, triplet): three wavelengths and a glass per lens chosen in
/// modal dialogs on the window's own copy, index boxes the dialogs fill, adjustment bars with their
/// "Restore" buttons that stay disabled until a calculation succeeds, and the hand-over of the design
/// that the last calculation or bar left. The wizard opens on the e, F and C lines.
class LensWizardFrame : public WizardFrame {
    Q_OBJECT
  public:
    /// The wavelengths and glasses the window works with.
    const LensWizardGlasses& glasses() const { return m_glasses; }

    /// Shows the wavelength dialog modally.
    void CmdWLDopp_Click();

    platform::PictureBox* Picture2 = nullptr; // longitudinal aberration plot
    platform::PictureBox* Picture3 = nullptr; // OSC table

  protected:
    LensWizardFrame(const LensWizardLook& look, QWidget* parent = nullptr);

    /// A box showing a lens's index: filled by the dialogs only.
    QLineEdit* indexBox(const QString& name, int left, int top, int width, int height = 285);
    /// The controls that show each lens's glass: its three index boxes and its glass button (whose
    /// click opens the lens's glass dialog), lens A first.
    void setLensControls(std::vector<std::array<QLineEdit*, 3>> boxes, std::vector<QPushButton*> buttons);

    /// One adjustment bar with its caption and its "Restore" button, which sets the bar back to 0.
    struct BarRow {
        QScrollBar** bar;
        const char* name;
        const char* caption;
        const char* toolTip;
        QPushButton** restore;
        const char* restoreName;
        int minimum;
        int maximum;
        int largeChange;
    };
    /// Where a column of bars stands, in twips.
    struct BarPlace {
        int captionLeft;
        int captionWidth;
        int barLeft;
        int barWidth;
        int restoreLeft;
        int restoreWidth;
        int top;
        int step;
    };
    /// The bars, disabled until a calculation succeeds; a bar reports its changes when it is released.
    void adjustmentBars(std::span<const BarRow> rows, const BarPlace& place);
    /// Every bar back at 0, in the order given; a bar that moves runs its change.
    void resetBars(std::span<QScrollBar* const> order);
    /// Bars and "Restore" buttons usable or not.
    void enableTuning(bool on);

    /// The zonal check's table box (Picture3) and plot box (Picture2), white, at rectangles in twips.
    void zonalPictures(const QRect& tableTwips, const QRect& plotTwips);
    /// The zonal check of `lens` in the two boxes; a failed check clears them and says why.
    void drawZonalCheck(const WizardLens& lens);
    /// Both boxes emptied: no design to check.
    void clearZonalCheck();

    /// The calculation that succeeded was made of the present glasses: the hand-over names them.
    void designCalculated() { m_designGlasses = m_glasses; }
    /// Hands `lens` over with the glasses of its calculation; "ERROR!" when it cannot be built.
    void handOverLens(const WizardLens& lens);

    /// A design stands that the bars tune and OK hands over.
    virtual bool hasDesign() const = 0;

    /// Shows the glass dialog of lens `lens` (0 for lens A) modally.
    void openGlassDialog(int lens);

  private:
    /// The boxes and buttons from the glasses; the boxes of a lens without a glass stay as they are
    /// unless `lensesWithoutGlass`.
    void showGlasses(bool lensesWithoutGlass);
    /// After a dialog: an accepted choice shown; a design made of other glasses or wavelengths can no
    /// longer be tuned or handed over.
    void dialogClosed(bool accepted, const LensWizardGlasses& before, bool lensesWithoutGlass);

    LensWizardLook m_lensLook;
    LensWizardGlasses m_glasses;
    LensWizardGlasses m_designGlasses;
    std::vector<std::array<QLineEdit*, 3>> m_indexBoxes;
    std::vector<QPushButton*> m_lensButtons;
    QList<QWidget*> m_tuning;
};

} // namespace orvex::predesign
