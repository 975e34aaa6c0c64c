/*
 * Dialog that inserts a number of surfaces after or before a given surface. APPLY parses the
 * position, direction and count against the current surface count, calls InsertSurfaces and shows
 * its messages. It runs the insertion followers only when surfaces were inserted. Only an invalid
 * entry keeps the window open; once parsing succeeds, the window closes whether or not the
 * insertion happened.
 */
#include "edit/windows/FrmInsert.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/SurfaceInsertion.h"
#include "edit/windows/EditWindows.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmInsert::FrmInsert(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), Option1(new QRadioButton(QStringLiteral("Insert after surface     N."), this)),
      Option2(new QRadioButton(QStringLiteral("Insert before surface N."), this)),
      Text1(new QLineEdit(QStringLiteral("1"), this)),
      Label1(new QLabel(QStringLiteral("How many surfaces?"), this)),
      Text2(new QLineEdit(QStringLiteral("1"), this)),
      Command1(new QPushButton(QStringLiteral("APPLY"), this)),
      Command2(new QPushButton(QStringLiteral("CANCEL"), this)), m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("Insert Surface/s"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(4530), platform::twipsToPixels(2625));
    const std::pair<QWidget*, const char*> names[] = {
        {Option1, "Option1"}, {Option2, "Option2"},   {Text1, "Text1"},      {Label1, "Label1"},
        {Text2, "Text2"},     {Command1, "Command1"}, {Command2, "Command2"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Option1, 120, 480, 2535, 255);
    placeTwips(Option2, 120, 840, 2535, 255);
    placeTwips(Text1, 3120, 680, 975, 285);
    placeTwips(Label1, 240, 1440, 2415, 255);
    placeTwips(Text2, 3120, 1440, 975, 285);
    placeTwips(Command1, 1800, 2040, 1215, 375);
    placeTwips(Command2, 3120, 2040, 975, 375);
    // Enter in a box runs APPLY, and insert-after is the initial choice.
    Command1->setDefault(true);
    Option1->setChecked(true);
    // The position box starts at the current surface count, and the count box at 1. With 8
    // surfaces, the default is one surface after surface 8.
    Text1->setText(QString::number(m_ws.lens.SurfaceCount));
    connect(Command1, &QPushButton::clicked, this, &FrmInsert::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmInsert::Command2_Click);
}

void FrmInsert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, 2, 2);
}

void FrmInsert::Command1_Click() {
    // A checked Option2 means before surface N. Text1 is the position and Text2 the count.
    const auto insertion = insertionFromDialog(Text1->text().toStdString(), Option2->isChecked(),
                                               Text2->text().toStdString(), m_ws.lens.SurfaceCount);
    if (!insertion) {
        platform::msgBox(QString::fromLatin1(kInvalidInsertEntry.data(), int(kInvalidInsertEntry.size())),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        return;
    }
    const InsertionResult result = InsertSurfaces(m_ws, m_frame, *insertion);
    showMessages(result.messages, this);
    // Followers get the same parsed insertion that InsertSurfaces received. A follower's exception
    // is shown in a message box and does not stop the close.
    if (result.inserted) {
        try {
            followInsertion(*insertion);
        } catch (const std::exception& e) {
            platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, QString(), this);
        }
    }
    // This is reached whether result.inserted is true or false.
    close();
}

void FrmInsert::Command2_Click() {
    close();
}

} // namespace orvex::edit
