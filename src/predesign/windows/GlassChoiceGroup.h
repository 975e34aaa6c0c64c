#pragma once
#include "predesign/GlassChoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvex::predesign {

/// The controls of a wizard's glass choice, placed on the wizard's own window: the wavelength lists,
/// the catalog and glass lists and the index boxes, a view of one GlassChoiceModel. A wizard adds one
/// and gives it hooks; the group never writes the design itself, it hands each choice to the hooks.
class GlassChoiceGroup : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        /// The wavelengths in use, µm, wavelength 1 first; the glass selection computes an index at each.
        std::function<std::vector<float>()> wavelengthsInUse;
        /// A line of wavelength list `list` (1-based) was chosen.
        std::function<void(int list, float um)> storeWavelength;
        /// The glass selection computed the indices of a catalog glass.
        std::function<void(const CorrectorGlass&)> storeGlass;
        /// Any change of wavelength, catalog, glass or typed index: a calculation made before no longer
        /// describes the glass the hand-over would name.
        std::function<void()> changed;
    };
    struct Captions {
        QString group = QStringLiteral("GLASS    Selection");
        QStringList wavelengths = {QStringLiteral("WaveL.Select.-->")}; // one per wavelength list
        QStringList indices = {QStringLiteral("Refr.Index")};           // one per index box
    };

    GlassChoiceGroup(QWidget* window, const GlassChoiceLook& look, Captions captions, Hooks hooks);

    QComboBox* ComboCatalog = nullptr;
    QComboBox* ComboGlass = nullptr;
    /// ComboWL, ComboWL2, ComboWL3 (as many as the look has lists).
    std::array<QComboBox*, 3> ComboWLs{};
    /// TextInd, TextInd2, TextInd3.
    std::array<QLineEdit*, 3> TextInds{};

    /// Places the group with its top-left corner at (left, top) twips, `width` wide: the heading, the
    /// catalog and glass lists side by side, then a row per wavelength list and per index box.
    void place(int left, int top, int width);
    /// Replaces the captions of the heading, the wavelength lists and the index boxes.
    void setCaptions(const Captions& captions);
    /// The opening's first choices: the wavelength lines of the look, then the first catalog; with
    /// `catalogFirst` the catalog, then the wavelengths.
    void open(bool catalogFirst = false);

    /// A line of wavelength list `list` (1-based) chosen: it is stored, then the glass selection runs.
    void ComboWL_Click(int list);
    /// A catalog chosen: the glass list is refilled and its default glass chosen; "DIRECT" opens the
    /// index boxes for typing.
    void ComboCatalog_Click();
    /// A glass chosen: its indices at the wavelengths in use are computed, shown and stored. A glass the
    /// catalog cannot give leaves the index boxes empty and says so.
    void ComboGlass_Click();

    const GlassChoiceModel& model() const { return m_model; }
    /// The medium as it stands now, for a hand-over.
    CorrectorGlass choice() const { return m_model.choice(); }

  private:
    void selectGlass();
    void showIndices();

    QWidget* m_window;
    GlassChoiceModel m_model;
    Captions m_captions;
    Hooks m_hooks;
    std::vector<QLabel*> m_labels; // the heading, then the captions of the rows
};

} // namespace orvex::predesign
