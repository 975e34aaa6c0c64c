#pragma once
#include "predesign/SchmidtCorrector.h"
#include "predesign/windows/WizardFrame.h"

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace orvex::predesign {

/// The wizard frame with the corrector plate's glass selection that every Schmidt-type wizard shares:
/// the design wavelength, the catalog, the glass (or a typed index for "DIRECT") and the index at the
/// design wavelength, which the calculation reads from TextInd.
class SchmidtFrame : public WizardFrame {
    Q_OBJECT
  public:
    QComboBox* ComboWL = nullptr;
    QComboBox* ComboCatalog = nullptr;
    QComboBox* ComboGlass = nullptr;
    QLineEdit* TextInd = nullptr;

    /// A line of the wavelength list chosen: LensSystem.WL(1) becomes its wavelength, then the glass
    /// choice runs again so that the index follows.
    void ComboWL_Click();
    /// A catalog chosen: the glass list is refilled and its default glass chosen; "DIRECT" opens
    /// TextInd for typing.
    void ComboCatalog_Click();
    /// A glass chosen: its indices at the wavelengths in use are stored for surface 1 and the first is
    /// shown in TextInd. A glass the catalog cannot give leaves TextInd empty and says so.
    void ComboGlass_Click();

    /// The design wavelengths of the list, micrometres, in list order.
    static const std::vector<float>& listWavelengths();

  protected:
    /// `secondGlassDefault`: "CORNING" and "HOYA" choose their second glass instead of the first.
    SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent = nullptr);

    /// Builds the glass selection with its top-left corner at (left, top) twips, `width` wide.
    void placeGlassSelection(int left, int top, int width);
    /// The opening's defaults: one wavelength, the e line, SCHOTT with N-BK7.
    void openGlassSelection();

    /// The corrector's medium as the selection holds it now (the typed index for "DIRECT").
    CorrectorGlass correctorGlass() const;

    /// The OK command: builds the design and hands it over; a design that cannot be built (no index for
    /// the chosen glass) is reported and nothing is handed over.
    void handOverCorrected(const std::function<std::optional<PredesignHandover>()>& build);

  private:
    bool m_secondGlassDefault = false;
    std::vector<double> m_indices; // of the chosen glass, wavelength 1 first
};

} // namespace orvex::predesign
