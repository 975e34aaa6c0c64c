/*
 * A conic-constant marker dialog is built on MarkerDialogFrame with three options and a
 * pickup-source box. The constructor reads the surface's current mark through openConicMarker,
 * puts the stored source in the box and shows the matching choice. showOption shows the source
 * label and box only for Pickup. apply passes the choice and the raw source text to
 * applyConicMarker, which does all the checking.
 */
#include "edit/windows/FrmVarConic.h"

#include "edit/windows/EditWindows.h"

#include <QLabel>
#include <QLineEdit>

namespace orvex::edit {

FrmVarConic::FrmVarConic(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                         QWidget* parent)
    : MarkerDialogFrame(ws, frame, records, records.dialogRow(MarkerDialog::Conic) + 1, 4800, 2400,
                        OptionsIn::Dialog,
                        {QStringLiteral("Fixed"), QStringLiteral("Variable  [ V ]"),
                         QStringLiteral("Conic Constant Pickup  ")},
                        parent),
      Label1(new QLabel(QStringLiteral("Enter pickup source surface->"), this)), Text1(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Conic Constant"));
    nameControls({{Label1, "Label1"}, {Text1, "Text1"}});
    placeOptions(240, 240, 360, 2415);
    placeTwips(Label1, 240, 1440, 2655, 285);
    placeTwips(Text1, 3000, 1440, 735, 285);
    addOk(3480, 1860, 1095, 375);

    const ConicMarkerOpening opening =
        opened([this] { return openConicMarker(m_records, m_surface); }, "Conic Constant");
    Text1->setText(QString::fromStdString(opening.source));
    showChoice(opening.choice);
}

void FrmVarConic::showOption(MarkerChoice choice) {
    // The source controls are hidden for Fixed and Variable, but the box keeps its text, and apply
    // passes it along whatever the choice.
    Label1->setVisible(choice == MarkerChoice::Pickup);
    Text1->setVisible(choice == MarkerChoice::Pickup);
}

MarkerResult FrmVarConic::apply(MarkerChoice choice) {
    return applyConicMarker(m_ws, m_frame, m_records, m_surface, choice, Text1->text().toStdString());
}

} // namespace orvex::edit
