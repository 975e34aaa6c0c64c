#pragma once
#include "core/Workspace.h"
#include "focus/BestFocusSearch.h"

#include <QDialog>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvex::focus {

/// "Best Focus Position": finds the image distance behind the last surface of the smallest RMS spot on
/// axis or at the full field, at the primary wavelength or at all, and shows it with 6 decimals. It only
/// reports: the design and every shared result stay as they were.
class FrmBestFocus : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmBestFocus";

    /// Loads the window at one third of the free screen space, the first criterion chosen, no result.
    explicit FrmBestFocus(Workspace& ws, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Shape1 = nullptr;

    /// The chosen criterion.
    BestFocusCriterion criterion() const;
    /// Runs the search by the chosen criterion; a failure shows its message and leaves the result as it was.
    void Command1_Click();
    /// Choosing a criterion clears the result.
    void Option_Click();

  private:
    Workspace& m_ws;
};

/// Makes the Best Focus window known to the window registry as a window of its own on the program's design,
/// so that the frame's Tools menu shows it modally.
void registerFocusWindows();

} // namespace orvex::focus
