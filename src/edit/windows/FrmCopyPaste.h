#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/SurfaceBuffer.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Copy/Paste Surface/s": one window, two modes. With the paste frame disabled (as it loads) UPDATE
/// copies a block of surfaces into the surface buffer; the Paste command enables the paste frame and
/// disables the copy frame, and UPDATE then pastes the copied block after surface N or before surface 1.
class FrmCopyPaste : public QDialog {
    Q_OBJECT
  public:
    FrmCopyPaste(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer, QWidget* parent = nullptr);

    QGroupBox* const Frame1;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Label2;
    QLineEdit* const Text2;
    QGroupBox* const Frame2;
    QRadioButton* const Option1;
    QLabel* const Label3;
    QLineEdit* const Text3;
    QRadioButton* const Option2;
    QLabel* const Label4;
    QPushButton* const CmdUpdate;
    QPushButton* const CmdCancel;

    /// "UPDATE": the copy, or the paste when the paste frame is enabled.
    void CmdUpdate_Click();
    /// "CANCEL".
    void CmdCancel_Click();

  private:
    /// Runs the copy or paste; true when the window may close.
    bool copy();
    bool paste();

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    SurfaceBuffer& m_buffer;
};

} // namespace orvex::edit
