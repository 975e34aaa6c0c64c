/*
 * Dialog that deletes one surface or a range of surfaces. The radio buttons switch which boxes are
 * enabled. APPLY parses the boxes against the surface count, calls RemoveSurfaces and shows its
 * messages. Only when something was deleted does it run the deletion followers and close. An
 * invalid entry or a deletion that did not happen keeps the window open.
 */
#include "edit/windows/FrmDelete.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/SurfaceDeletion.h"
#include "edit/windows/EditToolWindows.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmDelete::FrmDelete(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), Option1(new QRadioButton(QStringLiteral("DeleteSurface N."), this)),
      Text3(new QLineEdit(QStringLiteral("1"), this)),
      Option2(new QRadioButton(QStringLiteral("Delete from surface"), this)),
      Text1(new QLineEdit(QStringLiteral("1"), this)),
      Label2(new QLabel(QStringLiteral("To surface N."), this)),
      Text2(new QLineEdit(QStringLiteral("1"), this)),
      Command1(new QPushButton(QStringLiteral("APPLY"), this)),
      Command2(new QPushButton(QStringLiteral("CANCEL"), this)), m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("Delete Surface/s"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(4800), platform::twipsToPixels(2700));
    const std::pair<QWidget*, const char*> names[] = {
        {Option1, "Option1"}, {Text3, "Text3"}, {Option2, "Option2"},   {Text1, "Text1"},
        {Label2, "Label2"},   {Text2, "Text2"}, {Command1, "Command1"}, {Command2, "Command2"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Option1, 240, 240, 2415, 285);
    placeTwips(Text3, 2760, 240, 735, 285);
    placeTwips(Option2, 240, 840, 2415, 285);
    placeTwips(Text1, 2760, 840, 735, 285);
    placeTwips(Label2, 1200, 1260, 1455, 285);
    placeTwips(Text2, 2760, 1260, 735, 285);
    placeTwips(Command1, 1560, 1920, 1215, 375);
    placeTwips(Command2, 3000, 1920, 1215, 375);
    // As the default button, it lets Enter in a box run APPLY.
    Command1->setDefault(true);
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the initial enabled state of the boxes is set by
    // calling the handler directly, before the connections are made.
    Option1_Click();
    connect(Option1, &QRadioButton::clicked, this, &FrmDelete::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmDelete::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmDelete::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmDelete::Command2_Click);
}

void FrmDelete::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show centres the window; later shows leave its position alone.
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, 2, 2);
}

void FrmDelete::Option1_Click() {
    Text3->setEnabled(true);
    Text1->setEnabled(false);
    Text2->setEnabled(false);
}

void FrmDelete::Option2_Click() {
    Text1->setEnabled(true);
    Text2->setEnabled(true);
    Text3->setEnabled(false);
}

void FrmDelete::Command1_Click() {
    const auto deletion =
        deletionFromDialog(Option2->isChecked(), Text3->text().toStdString(), Text1->text().toStdString(),
                           Text2->text().toStdString(), m_ws.lens.SurfaceCount);
    if (!deletion) {
        platform::msgBox(QString::fromLatin1(kInvalidDeleteEntry.data(), int(kInvalidDeleteEntry.size())),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        return;
    }
    const DeletionResult result = RemoveSurfaces(m_ws, m_frame, *deletion);
    showMessages(result.messages, this);
    // A deletion that did not happen leaves the window open, with the messages shown.
    if (!result.deleted)
        return;
    try {
        // Followers get the same parsed deletion that RemoveSurfaces received. A follower's
        // exception is shown, and the window still closes.
        followDeletion(*deletion);
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
    close();
}

void FrmDelete::Command2_Click() {
    close();
}

} // namespace orvex::edit
