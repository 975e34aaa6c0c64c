#pragma once
#include "predesign/GlassChoice.h"
#include "predesign/windows/GlassChoiceGroup.h"
#include "predesign/windows/WizardFrame.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QComboBox;

namespace orvex::predesign {

/// What sets one corrector wizard's glass choice apart.
struct CorrectorLook {
    GlassChoiceLook glass;
    GlassChoiceGroup::Captions captions;
    /// The surfaces made of the corrector glass: the choice stores its name and indices there.
    std::vector<int> glassSurfaces = {1};
    /// The opening chooses the catalog before the wavelengths (the wavelengths first otherwise).
    bool catalogFirst = false;
    /// What an OK command that cannot build its design says; empty: the reason itself.
    QString handOverFailure;
};

/// A corrector wizard's help: `first` (step 1), the steps that choose the wavelength, the glass and the
/// corrector's parameters, `calculation` (step 5), the OK step, then `rest`.
QStringList correctorHelp(const QString& first, const QString& calculation,
                          std::initializer_list<QString> rest);

/// The wizard frame of every wizard with a refracting corrector: the design wavelength (or three), the
/// catalog, the glass (or a typed index for "DIRECT") and the indices, which the calculation reads from
/// TextInd. The choice is stored at the glass surfaces as it is made, and any change of it disables the
/// OK buttons until the next calculation, so that a hand-over never names one glass with another's
/// index and profile.
class CorrectorFrame : public WizardFrame {
    Q_OBJECT
  public:
    // The glass choice's controls; ComboWL2, ComboWL3, TextInd2 and TextInd3 only with three lists.
    QComboBox* ComboWL = nullptr;
    QComboBox* ComboWL2 = nullptr;
    QComboBox* ComboWL3 = nullptr;
    QComboBox* ComboCatalog = nullptr;
    QComboBox* ComboGlass = nullptr;
    QLineEdit* TextInd = nullptr;
    QLineEdit* TextInd2 = nullptr;
    QLineEdit* TextInd3 = nullptr;

    /// A line of the design wavelength list chosen: LensSystem.WL(1) becomes its wavelength, then the
    /// glass choice runs again so that the indices follow.
    void ComboWL_Click();
    /// A catalog chosen: the glass list is refilled and its default glass chosen; "DIRECT" opens the
    /// index boxes for typing.
    void ComboCatalog_Click();
    /// A glass chosen: its indices at the wavelengths in use are stored at the glass surfaces and shown.
    /// A glass the catalog cannot give leaves the index boxes empty and says so.
    void ComboGlass_Click();

  protected:
    CorrectorFrame(const WizardLook& look, const CorrectorLook& corrector, QWidget* parent = nullptr);

    /// The glass choice's heading and the caption of TextInd, where the wizard words them its own way.
    void setGlassCaptions(const QString& heading, const QString& indexCaption);
    /// Places the glass choice with its top-left corner at (left, top) twips, `width` wide.
    void placeGlassSelection(int left, int top, int width);
    /// The opening: as many wavelengths in use as lists (the design wavelength the e line), SCHOTT
    /// with N-BK7, the indices stored at the glass surfaces.
    void openGlassSelection();

    /// An entry box with its caption at the left, the caption wrapped within `height` twips.
    struct EntryRow {
        QLineEdit** box;
        const char* name;
        const char* caption;
        const char* text; // the box's first text
        int height = 315;
        bool selectOnFocus = true;
    };
    /// Places the rows from `top` down, captions at `left` and `captionDrop` below their box's top, boxes
    /// at boxLeft, each next row `gap` below the last caption; returns the top below them.
    int entryRows(std::span<const EntryRow> rows, int left, int boxLeft, int boxWidth, int top,
                  int captionDrop = 30, int gap = 45);

    /// The corrector's medium as the choice holds it now (the typed index for "DIRECT").
    CorrectorGlass correctorGlass() const;

    /// The OK command: builds the whole design first and hands it over; a design that cannot be built
    /// is reported and nothing is written.
    void handOverCorrected(const std::function<std::optional<PredesignHandover>()>& build);

  private:
    CorrectorLook m_corrector;
    GlassChoiceGroup* m_glass = nullptr;
};

} // namespace orvex::predesign
