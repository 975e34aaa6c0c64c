/*
 * Dialog that copies a block of surfaces into the shared surface buffer or pastes the buffer back
 * into the design. CmdUpdate_Click picks the mode from whether the paste frame is enabled, parses
 * the boxes, and hands the work to CopySurfaces or PasteSurfaces, showing their messages. An entry
 * that fails to parse shows the invalid-entry box and keeps the window open. A paste that reports
 * an insertion also runs the insertion followers.
 */
#include "edit/windows/FrmCopyPaste.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/CopyPaste.h"
#include "edit/windows/EditWindows.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

namespace {

void refuse(QWidget* parent) {
    // The text is built from data() and size(), so it ends at its stated size.
    platform::msgBox(QString::fromLatin1(kInvalidCopyPasteEntry.data(), int(kInvalidCopyPasteEntry.size())),
                     platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), parent);
}

} // namespace

FrmCopyPaste::FrmCopyPaste(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer, QWidget* parent)
    : QDialog(parent), Frame1(new QGroupBox(QStringLiteral("COPY PARAMETERS"), this)),
      Label1(new QLabel(QStringLiteral(" from Surface"), Frame1)), Text1(new QLineEdit(Frame1)),
      Label2(new QLabel(QStringLiteral("to Surface"), Frame1)), Text2(new QLineEdit(Frame1)),
      Frame2(new QGroupBox(QStringLiteral("PASTE PARAMETERS"), this)), Option1(new QRadioButton(Frame2)),
      Label3(new QLabel(QStringLiteral(" after Surface N:"), Frame2)), Text3(new QLineEdit(Frame2)),
      Option2(new QRadioButton(Frame2)), Label4(new QLabel(QStringLiteral(" before Surface     1"), Frame2)),
      CmdUpdate(new QPushButton(QStringLiteral("UPDATE"), this)),
      CmdCancel(new QPushButton(QStringLiteral("CANCEL"), this)), m_ws(ws), m_frame(frame), m_buffer(buffer) {
    setWindowTitle(QStringLiteral("Copy/Paste Surface/s"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(5460), platform::twipsToPixels(3840));
    const std::pair<QWidget*, const char*> names[] = {
        {Frame1, "Frame1"},      {Label1, "Label1"},   {Text1, "Text1"},     {Label2, "Label2"},
        {Text2, "Text2"},        {Frame2, "Frame2"},   {Option1, "Option1"}, {Label3, "Label3"},
        {Text3, "Text3"},        {Option2, "Option2"}, {Label4, "Label4"},   {CmdUpdate, "CmdUpdate"},
        {CmdCancel, "CmdCancel"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Frame1, 120, 120, 5175, 975);
    placeTwips(Label1, 120, 420, 1215, 285);
    placeTwips(Text1, 1380, 420, 735, 285);
    placeTwips(Label2, 2400, 420, 1095, 285);
    placeTwips(Text2, 3540, 420, 735, 285);
    placeTwips(Frame2, 120, 1200, 5175, 1455);
    // Controls inside a group box are placed in its coordinates. Option1 at 120,420 sits 120 twips
    // from Frame2's left edge, not the dialog's.
    placeTwips(Option1, 120, 420, 255, 255);
    placeTwips(Label3, 420, 420, 1695, 285);
    placeTwips(Text3, 2160, 420, 735, 285);
    placeTwips(Option2, 120, 900, 255, 255);
    placeTwips(Label4, 420, 900, 2415, 285);
    placeTwips(CmdUpdate, 1920, 2880, 1335, 435);
    placeTwips(CmdCancel, 3480, 2880, 1335, 435);
    Option1->setChecked(true);
    // Disabled on load, so UPDATE copies until the paste frame is enabled.
    Frame2->setEnabled(false);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmCopyPaste::CmdUpdate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmCopyPaste::CmdCancel_Click);
}

void FrmCopyPaste::CmdUpdate_Click() {
    bool done = false;
    {
        // When the guard does not allow the command, nothing runs and the window stays open. The
        // guard's scope ends before close(), so closing happens after it is released.
        platform::CommandGuard guard(this);
        if (!guard)
            return;
        // isEnabledTo(this) reads Frame2's state relative to the dialog, so the dialog's own
        // enabled state does not affect the choice.
        done = Frame2->isEnabledTo(this) ? paste() : copy();
    }
    if (done)
        close();
}

bool FrmCopyPaste::copy() {
    const auto block =
        copyBlockFromDialog(Text1->text().toStdString(), Text2->text().toStdString(), m_ws.lens.SurfaceCount);
    // An entry that does not parse against the current surface count leaves the window open after
    // the message.
    if (!block) {
        refuse(this);
        return false;
    }
    platform::EventPumpProgress progress;
    const CopyPasteResult result = CopySurfaces(m_ws, m_frame, m_buffer, *block, progress);
    showMessages(result.messages, this);
    return result.done;
}

bool FrmCopyPaste::paste() {
    const auto position = pastePositionFromDialog(Text3->text().toStdString(), Option2->isChecked(),
                                                  m_ws.lens.SurfaceCount, m_buffer.Count);
    if (!position) {
        refuse(this);
        return false;
    }
    platform::EventPumpProgress progress;
    const CopyPasteResult result = PasteSurfaces(m_ws, m_frame, m_buffer, *position, progress);
    showMessages(result.messages, this);
    // Followers run only for a completed paste that reports an insertion. A follower's exception
    // is shown, but the window still closes when the paste was done.
    if (result.done && result.insertion) {
        try {
            followInsertion(*result.insertion);
        } catch (const std::exception& e) {
            platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, QString(), this);
        }
    }
    return result.done;
}

void FrmCopyPaste::CmdCancel_Click() {
    close();
}

} // namespace orvex::edit
