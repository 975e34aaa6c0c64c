/*
 * A fixed-size dialog takes a block of surfaces as two numbers and either inverts or reverses that
 * block in the design. UPDATE first checks the two boxes through reverseBlockFromDialog against
 * the current surface count; a refused entry shows the invalid-entry message and keeps the dialog
 * open. An accepted block goes to InvertSurfaces or ReverseSurfaces while a command guard and an
 * event-pump progress object are alive. The result's messages are shown next, and the dialog
 * closes only when the result reports it done. HELP only shows the help text and touches neither
 * the workspace nor the frame.
 */
#include "edit/windows/FrmReverse.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/ReverseInvert.h"
#include "edit/windows/EditWindows.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmReverse::FrmReverse(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), Frame1(new QGroupBox(QStringLiteral(" "), this)),
      Label1(new QLabel(QStringLiteral(" from Surface"), Frame1)), Text1(new QLineEdit(Frame1)),
      Label2(new QLabel(QStringLiteral("to Surface"), Frame1)), Text2(new QLineEdit(Frame1)),
      Option1(new QRadioButton(QStringLiteral("INVERT (all )"), Frame1)),
      Option2(new QRadioButton(QStringLiteral("REVERSE Elements"), Frame1)),
      CmdUpdate(new QPushButton(QStringLiteral("UPDATE"), this)),
      CmdCancel(new QPushButton(QStringLiteral("CANCEL"), this)),
      Command2(new QPushButton(QStringLiteral("HELP"), this)), m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("Reverse/Invert"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog size and every placeTwips rectangle below are given in twips as left, top, width
    // and height, and the platform layer converts them to pixels.
    setFixedSize(platform::twipsToPixels(5400), platform::twipsToPixels(3240));
    const std::pair<QWidget*, const char*> names[] = {
        {Frame1, "Frame1"},       {Label1, "Label1"},    {Text1, "Text1"},     {Label2, "Label2"},
        {Text2, "Text2"},         {Option1, "Option1"},  {Option2, "Option2"}, {CmdUpdate, "CmdUpdate"},
        {CmdCancel, "CmdCancel"}, {Command2, "Command2"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Frame1, 120, 120, 5115, 2055);
    placeTwips(Label1, 240, 360, 1215, 285);
    placeTwips(Text1, 1500, 360, 735, 285);
    placeTwips(Label2, 2640, 360, 975, 285);
    placeTwips(Text2, 3660, 360, 735, 285);
    placeTwips(Option1, 240, 960, 2415, 285);
    placeTwips(Option2, 240, 1440, 2415, 285);
    placeTwips(CmdUpdate, 240, 2400, 1335, 435);
    placeTwips(CmdCancel, 1920, 2400, 1335, 435);
    placeTwips(Command2, 3720, 2400, 1335, 435);
    // REVERSE is preset. Both radio buttons have Frame1 as parent, so Qt's auto-exclusivity keeps
    // exactly one checked, and UPDATE only has to test Option1.
    Option2->setChecked(true);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmReverse::CmdUpdate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmReverse::CmdCancel_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmReverse::Command2_Click);
}

void FrmReverse::CmdUpdate_Click() {
    // The surface count lets the helper check the numbers against the design. An empty result
    // means the entry is refused, and nothing has been changed yet at that point.
    const auto block = reverseBlockFromDialog(Text1->text().toStdString(), Text2->text().toStdString(),
                                              m_ws.lens.SurfaceCount);
    if (!block) {
        // The constant is converted as Latin-1 with its explicit length, so it needs no
        // terminating null.
        platform::msgBox(QString::fromLatin1(kInvalidReverseEntry.data(), int(kInvalidReverseEntry.size())),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        return;
    }
    ReverseResult result;
    {
        // The braces limit the guard and the progress object to the operation itself, so both are
        // destroyed before any message box opens or the dialog closes. When the guard refuses, the
        // dialog returns silently.
        platform::CommandGuard guard(this);
        if (!guard)
            return;
        platform::EventPumpProgress progress;
        // A checked Option1 means INVERT, and anything else means REVERSE Elements.
        result = Option1->isChecked() ? InvertSurfaces(m_ws, m_frame, *block, progress)
                                      : ReverseSurfaces(m_ws, m_frame, *block, progress);
    }
    // Messages are shown whether or not the operation finished, and only a finished one closes the
    // dialog.
    showMessages(result.messages, this);
    if (result.done)
        close();
}

void FrmReverse::CmdCancel_Click() {
    close();
}

void FrmReverse::Command2_Click() {
    platform::msgBox(QString::fromStdString(reverseInvertHelpText()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information,
                     QString::fromLatin1(kReverseHelpTitle.data(), int(kReverseHelpTitle.size())), this);
}

} // namespace orvex::edit
