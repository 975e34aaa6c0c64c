/*
 * A small dialog has one button that passes the two surface-number boxes, as raw text, to
 * SolveEdgeContact. It shows the returned messages and closes only when the result reports solved.
 */
#include "edit/windows/FrmSolve.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/EdgeContact.h"
#include "edit/windows/EditWindows.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvex::edit {

FrmSolve::FrmSolve(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), Text1(new QLineEdit(this)), Text2(new QLineEdit(this)),
      Command1(new QPushButton(QString::fromUtf8("Solve for edge contact between surfaces N°:"), this)),
      m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("Solve for edge contact between....."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setBackColour(this, QColor(192, 192, 255));
    setFixedSize(platform::twipsToPixels(4380), platform::twipsToPixels(2160));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    // The long button caption stands to the left of the two boxes (3240 twips), so it also serves
    // as their label.
    placeTwips(Command1, 720, 720, 2175, 495);
    placeTwips(Text1, 3240, 660, 495, 285);
    placeTwips(Text2, 3240, 960, 495, 285);
    connect(Command1, &QPushButton::clicked, this, &FrmSolve::Command1_Click);
}

void FrmSolve::Command1_Click() {
    // The dialog does no checking of its own. Whatever SolveEdgeContact reports is shown, and an
    // unsolved result keeps the dialog open so the numbers can be corrected.
    const EdgeContactResult result =
        SolveEdgeContact(m_ws, m_frame, Text1->text().toStdString(), Text2->text().toStdString());
    showMessages(result.messages, this);
    if (result.solved)
        close();
}

} // namespace orvex::edit
