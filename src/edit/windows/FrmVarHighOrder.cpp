/*
 * A high-order marker dialog is built on MarkerDialogFrame with three options. It shows three rows
 * (4th, 6th and 8th order), each with a check box, a label and a coefficient box, plus a
 * pickup-source box. The constructor fills the coefficients, term flags, source and choice from
 * openHighOrderMarker, which, unlike the other marker openings, also reads m_ws.lens. showOption
 * enables the term rows only for Variable and shows the source only for Pickup. apply sends the
 * three flags and the raw source text to applyHighOrderMarker.
 */
#include "edit/windows/FrmVarHighOrder.h"

#include "edit/windows/EditWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace orvex::edit {

FrmVarHighOrder::FrmVarHighOrder(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                 QWidget* parent)
    : MarkerDialogFrame(
          ws, frame, records, records.dialogRow(MarkerDialog::HighOrder) + 1, 5400, 3600, OptionsIn::Dialog,
          {QStringLiteral("Fixed"), QStringLiteral("Variable  [ V ]"), QStringLiteral("High-Order Pickup  ")},
          parent),
      Text1(new QLineEdit(this)), Text2(new QLineEdit(this)), Text3(new QLineEdit(this)),
      Check1(new QCheckBox(this)), Check2(new QCheckBox(this)), Check3(new QCheckBox(this)),
      Label1(new QLabel(QStringLiteral("4th order aspheric coeff."), this)),
      Label2(new QLabel(QStringLiteral("6th order aspheric coeff."), this)),
      Label3(new QLabel(QStringLiteral("8th order aspheric coeff."), this)),
      Label4(new QLabel(QStringLiteral("Enter pickup source surface->"), this)), Text4(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("High-Order Coefficients"));
    nameControls({{Text1, "Text1"},
                  {Text2, "Text2"},
                  {Text3, "Text3"},
                  {Check1, "Check1"},
                  {Check2, "Check2"},
                  {Check3, "Check3"},
                  {Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Label4, "Label4"},
                  {Text4, "Text4"}});
    placeOptions(240, 240, 360, 2175);
    QCheckBox* checks[] = {Check1, Check2, Check3};
    QLabel* labels[] = {Label1, Label2, Label3};
    QLineEdit* values[] = {Text1, Text2, Text3};
    for (int k = 0; k < 3; ++k) {
        // The rows sit at tops 1440, 1800 and 2160 twips.
        const int top = 1440 + 360 * k;
        placeTwips(checks[k], 240, top, 255, 255);
        placeTwips(labels[k], 600, top, 2295, 285);
        placeTwips(values[k], 3000, top, 2055, 285);
        // Nothing in this dialog enables the coefficient boxes again, and apply does not read
        // them, so they only display the stored values.
        values[k]->setEnabled(false);
    }
    placeTwips(Label4, 240, 2640, 2655, 285);
    placeTwips(Text4, 3000, 2640, 735, 285);
    addOk(3960, 3000, 1095, 375);

    const HighOrderMarkerOpening opening = opened(
        [this] { return openHighOrderMarker(m_ws.lens, m_records, m_surface); }, "High-Order Coefficients");
    for (int k = 0; k < 3; ++k) {
        // Index 0, 1 and 2 stand for the 4th, 6th and 8th order terms, matching the rows built
        // above.
        values[k]->setText(QString::fromStdString(opening.coefficients[static_cast<std::size_t>(k)]));
        checks[k]->setChecked(opening.terms[static_cast<std::size_t>(k)]);
    }
    Text4->setText(QString::fromStdString(opening.source));
    showChoice(opening.choice);
}

void FrmVarHighOrder::showOption(MarkerChoice choice) {
    // The terms to vary are chosen only for a variable mark; the source only for a pickup.
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, Label3, Check1, Check2, Check3})
        control->setEnabled(choice == MarkerChoice::Variable);
    // The source controls are hidden, while the term rows stay visible and are only greyed out.
    Label4->setVisible(choice == MarkerChoice::Pickup);
    Text4->setVisible(choice == MarkerChoice::Pickup);
}

MarkerResult FrmVarHighOrder::apply(MarkerChoice choice) {
    // The flags go in 4th, 6th, 8th order and are sent for every choice, even when the rows are
    // disabled.
    return applyHighOrderMarker(m_ws, m_frame, m_records, m_surface, choice,
                                {Check1->isChecked(), Check2->isChecked(), Check3->isChecked()},
                                Text4->text().toStdString());
}

} // namespace orvex::edit
