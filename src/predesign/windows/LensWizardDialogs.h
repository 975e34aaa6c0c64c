#pragma once
#include "predesign/LensWizardGlass.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvex::predesign {

/// What sets one lens wizard's wavelength dialog apart: its name ("FrmWLDopp", "FrmWLTripl"), caption
/// and instruction line.
struct LensWavelengthLook {
    QString name;
    QString caption;
    QString instruction;
};
LensWavelengthLook doubletWavelengthLook();
LensWavelengthLook tripletWavelengthLook();

/// The modal dialog in which a lens wizard's three wavelengths are chosen from 24 lines. It works on
/// the wizard's copy of its glasses: OK recomputes every lens's indices at the chosen wavelengths and
/// writes the copy only when all of them could be computed; CANCEL and closing change nothing but what
/// the load did (three wavelengths when fewer were in use).
class LensWavelengthDialog : public QDialog {
    Q_OBJECT
  public:
    LensWavelengthDialog(const LensWavelengthLook& look, LensWizardGlasses& glasses,
                         QWidget* parent = nullptr);

    /// The lists of WL1, WL2 and WL3, left to right.
    std::array<QListWidget*, 3> ListWL{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* Cmdcancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();

  private:
    LensWizardGlasses& m_glasses;
};

/// What sets one lens glass dialog apart: its name ("FrmLensADopp", …), caption, the lens (0 for
/// lens A, 1 for B, 2 for C) and the direct-entry hint.
struct LensGlassLook {
    QString name;
    QString caption;
    int lens = 0;
    QString directHint = QStringLiteral(" Enter the Indexes in to the text boxes -->");
};
/// The look of "FrmLensADopp", "FrmLensBDopp", "FrmLensATripl", "FrmLensBTripl" or "FrmLensCTripl";
/// an unknown name throws IndexOutOfRangeError.
LensGlassLook lensGlassLook(const QString& name);

/// The modal dialog in which the glass of one wizard lens is chosen: a catalog and one of its glasses
/// with the indices at the wizard's wavelengths, or "DIRECT" with three typed indices. OK checks the
/// choice and then writes the wizard's copy of that lens; CANCEL and closing leave it as it was.
class LensGlassDialog : public QDialog {
    Q_OBJECT
  public:
    LensGlassDialog(const LensGlassLook& look, LensWizardGlasses& glasses, QWidget* parent = nullptr);

    QLabel* Label14 = nullptr;
    QComboBox* ComboCatalog = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboGlass = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label15 = nullptr;
    std::array<QLineEdit*, 3> TextA{};
    QLabel* Label7 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* Command1 = nullptr;

    /// A catalog chosen: its glasses listed sorted, none chosen; "DIRECT" opens the index boxes.
    void ComboCatalog_Click();
    /// A glass chosen: its indices at the three wavelengths shown.
    void ComboGlass_Click();
    void CommandOK_Click();
    void Command1_Click();

    const GlassChoiceModel& choice() const { return *m_choice; }

  private:
    void showChoice();
    void setDirectMode(bool direct);

    LensGlassLook m_look;
    LensWizardGlasses& m_glasses;
    std::optional<GlassChoiceModel> m_choice;
};

} // namespace orvex::predesign
