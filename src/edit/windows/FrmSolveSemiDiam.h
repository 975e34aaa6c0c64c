#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Semi-Diameter Solve ": the semi-diameter of one surface fixed, or automatic (recomputed by every
/// update from the full-field rim rays) with a margin. The lens grid's right click on a "Half-Diam."
/// cell loads it, writes the row number into Label2 and shows it; the options are preset for that row
/// when the dialog shows.
class FrmSolveSemiDiam : public QDialog {
    Q_OBJECT
  public:
    FrmSolveSemiDiam(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    QLabel* const Label1;
    QLabel* const Label2;
    QGroupBox* const Frame1;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QLabel* const Label3;
    QLineEdit* const Text1;
    QPushButton* const Command1;
    QPushButton* const Command2;

    /// Presets the options and the margin for the surface of Label2; changes nothing in the design.
    void Form_Load();
    /// "UPDATE".
    void Command1_Click();
    /// "CANCEL".
    void Command2_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int surface() const;

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    bool m_loaded = false;
};

} // namespace orvex::edit
