/*
 * Builds the optimiser's two pickup marker dialogs on one shared frame. The base constructor lays
 * out the Fixed, Variable and Pickup options with the source and scale boxes, and adds an offset
 * row only for a thickness. Each dialog's constructor titles itself for its surface and fills the
 * boxes from the records through open(). While the dialog is shown, showOption() shows the pickup
 * boxes only when Pickup is chosen. apply() hands the chosen option and the boxes' texts to the
 * curvature or thickness marker function.
 */
#include "optimize/windows/FrmVarOPT.h"

#include "edit/windows/EditWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace orvex::optimize {

using edit::placeTwips;

// The thickness variant is 400 twips taller (3300 against 2900) to hold its offset row below the
// scale factor, and its third option names the thickness instead of the curvature.
PickupMarkerDialog::PickupMarkerDialog(Workspace& ws, FrameDesignCommands& frame,
                                       OptimizerMarkerRecords& records, int surface, bool thickness,
                                       QWidget* parent)
    : MarkerDialogFrame(
          ws, frame, records, surface, 5200, thickness ? 3300 : 2900, OptionsIn::GroupBox,
          {QStringLiteral("Fixed"), QStringLiteral("Variable  [ V ]"),
           thickness ? QStringLiteral("Thickness Pickup  [ P ]") : QStringLiteral("Curvature Pickup  [ P ]")},
          parent) {
    placeTwips(Frame1, 120, 60, 4900, thickness ? 2600 : 2200);
    Label1 = new QLabel(thickness ? QStringLiteral("Enter pickup source surface->")
                                  : QStringLiteral("Enter pickup source surface -->"),
                        Frame1);
    Text1 = new QLineEdit(Frame1);
    Label5 =
        new QLabel(thickness ? QStringLiteral("Scale Factor            (enter minus for thickn. reversing)")
                             : QStringLiteral("Scale Factor            (enter minus for  curv. reversing)"),
                   Frame1);
    Label5->setWordWrap(true);
    // The scale starts at 1 and the offset at 0, but open() overwrites both with the recorded
    // texts.
    ScaleBox = new QLineEdit(QStringLiteral("1"), Frame1);
    addOk(3900, thickness ? 2750 : 2350, 1100, 400);
    placeOptions(120, 200, 300, 3000);
    placeTwips(Label1, 120, 1200, 3000, 285);
    placeTwips(Text1, 3300, 1200, 800, 285);
    placeTwips(Label5, 120, 1560, 3000, 500);
    placeTwips(ScaleBox, 3300, 1600, 800, 285);
    // Only a thickness gets Label3 and Text3; for a curvature they stay null, which open() and
    // showOption() test before touching them.
    if (thickness) {
        Label3 = new QLabel(QStringLiteral("Offset"), Frame1);
        Text3 = new QLineEdit(QStringLiteral("0"), Frame1);
        placeTwips(Label3, 120, 2150, 3000, 285);
        placeTwips(Text3, 3300, 2150, 800, 285);
        nameControls({{Label3, "Label3"}, {Text3, "Text3"}});
    }
    nameControls({{Label1, "Label1"}, {Text1, "Text1"}, {Label5, "Label5"}});
    // The same scale box takes the object name Text2 in the curvature dialog and Text5 in the
    // thickness dialog.
    ScaleBox->setObjectName(thickness ? QStringLiteral("Text5") : QStringLiteral("Text2"));
}

void PickupMarkerDialog::open(const PickupMarkerOpening& opening) {
    Text1->setText(QString::fromStdString(opening.source));
    ScaleBox->setText(QString::fromStdString(opening.scale));
    // Text3 exists only in the thickness dialog, so a curvature opening's offset is ignored.
    if (Text3)
        Text3->setText(QString::fromStdString(opening.offset));
    showChoice(opening.choice);
}

void PickupMarkerDialog::showOption(MarkerChoice choice) {
    // Fixed and Variable hide the source, scale and offset boxes without clearing them, so
    // returning to Pickup shows the earlier entries.
    const bool visible = choice == MarkerChoice::Pickup;
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(ScaleBox)})
        w->setVisible(visible);
    if (Text3) {
        Label3->setVisible(visible);
        Text3->setVisible(visible);
    }
}

FrmVarOPT::FrmVarOPT(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records, int surface,
                     QWidget* parent)
    : PickupMarkerDialog(ws, frame, records, surface, false, parent) {
    setObjectName(QStringLiteral("FrmVarOPT"));
    setWindowTitle(QString::fromStdString(markerDialogCaption(surface, "Curv. Radius")));
    // The boxes and the chosen option come from what the records hold for this surface.
    open(openCurvatureMarker(records, surface));
}

MarkerResult FrmVarOPT::apply(MarkerChoice choice) {
    // The boxes' texts go over as typed; a curvature pickup takes no offset.
    return applyCurvatureMarker(m_ws, m_frame, m_records, m_surface, choice, Text1->text().toStdString(),
                                ScaleBox->text().toStdString());
}

FrmVarOPTthick::FrmVarOPTthick(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                               int surface, QWidget* parent)
    : PickupMarkerDialog(ws, frame, records, surface, true, parent) {
    setObjectName(QStringLiteral("FrmVarOPTthick"));
    setWindowTitle(QString::fromStdString(markerDialogCaption(surface, "Ax. Thickness")));
    open(openThicknessMarker(records, surface));
}

MarkerResult FrmVarOPTthick::apply(MarkerChoice choice) {
    // Text3 is never null here, since this dialog's base was built with thickness set.
    return applyThicknessMarker(m_ws, m_frame, m_records, m_surface, choice, Text1->text().toStdString(),
                                Text3->text().toStdString(), ScaleBox->text().toStdString());
}

} // namespace orvex::optimize
