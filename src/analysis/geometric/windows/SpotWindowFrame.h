#pragma once
#include "analysis/geometric/SpotFieldPoints.h"
#include "core/Workspace.h"
#include "focus/FocusResult.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMdiSubWindow;
class QMenuBar;
class QPushButton;

namespace orvex::geometric {

/// Activation of six wavelength boxes: each captioned with its wavelength and coloured; boxes 2..6
/// enabled while their wavelength is not 0, otherwise disabled and unticked.
void showWavelengthBoxes(const LensSystem& lens, const std::array<QCheckBox*, 6>& boxes);

/// What the spot windows share: the menu bar (Exit, Print, Save as bmp file, Help, Windows), sizing and
/// placing on load, the rays-per-colour and back-colour lists, the wavelength boxes, the B.F.L. boxes,
/// AutoFocus, resizing with the window, and closing. Controls are laid out in twips and carry their names,
/// so that the resizer can follow the window's size.
class SpotWindowFrame : public QWidget {
    Q_OBJECT
  public:
    ~SpotWindowFrame() override;

    QMenuBar* const menuBar;
    QAction* const Exit;
    QAction* const Print;
    QAction* const SaveImage;
    QAction* const Help;
    QMenu* const MnuWindows;

    virtual void Print_Click() = 0;
    /// Captures the whole window, then asks where to write it as a bitmap.
    void SaveImage_Click();
    virtual void Help_Click() = 0;
    void Exit_Click();
    /// Runs every time the window becomes the active one.
    virtual void Form_Activate() {}

    /// The window's design.
    Workspace& workspace() const { return m_ws; }

  protected:
    /// Loads the window `name` captioned `caption` at the size given in twips; when first shown it is placed
    /// at free space / placementDivisor (2 centres it).
    SpotWindowFrame(Workspace& ws, const QString& name, const QString& caption, double widthTwips,
                    double heightTwips, int placementDivisor, QWidget* parent);

    // Controls, placed in twips inside `parent` (the window when none).
    QLabel* addLabel(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QPushButton* addButton(const QString& name, const QString& text, QRect twips);
    /// A text box that selects its whole text when it receives the focus.
    QLineEdit* addTextBox(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QComboBox* addList(const QString& name, QRect twips);
    QCheckBox* addCheckBox(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QGroupBox* addFrame(const QString& name, const QString& caption, QRect twips);

    /// Fills a "Rays per color" list and selects "558" (its handler runs).
    static void fillRaysPerColour(QComboBox* list);
    /// Fills a back-colour list and selects "White" (its handler runs).
    static void fillBackColours(QComboBox* list);
    /// The grid steps of the list's text; `current` when the text matches no entry.
    static std::int16_t gridHalfOfList(const QComboBox* list, std::int16_t current);

    /// Six wavelength boxes in a frame, `columns` to a row, each beside its number " 1" .. " 6"; only the
    /// first is ticked.
    std::array<QCheckBox*, 6> addWavelengthBoxes(QGroupBox* frame, const std::array<const char*, 6>& names,
                                                 const std::array<const char*, 6>& labelNames, int columns);
    /// Activation: each box captioned with its wavelength and coloured; boxes 2..6 enabled while their
    /// wavelength is not 0, otherwise disabled and unticked.
    void showWavelengthBoxes(const std::array<QCheckBox*, 6>& boxes) const;
    static std::array<bool, 6> tickedWavelengths(const std::array<QCheckBox*, 6>& boxes);

    /// The geometric best focus over the flagged wavelengths: on success writes the new image distance with 4
    /// decimals into `box` and returns true; a failure shows its message and leaves the box as it was.
    bool autoFocus(const std::array<bool, 6>& wavelengths, QLineEdit* box);

    /// The field boxes of the lens data window, as the spot windows' field labels read them.
    LensDataFieldTexts lensDataFieldTexts() const;

    /// The number in a text box by the program's reading rule (empty reads 0). Throws OverflowError.
    static double numberIn(const QLineEdit* box);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    Workspace& m_ws;
    int m_placementDivisor;
    bool m_placed = false;
    QPointer<QMdiSubWindow> m_subWindow;
    std::unique_ptr<FocusResult> m_focus;
};

} // namespace orvex::geometric
