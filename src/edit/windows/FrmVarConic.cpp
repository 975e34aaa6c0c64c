#include "edit/windows/FrmVarConic.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/windows/EditWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmVarConic::FrmVarConic(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                         QWidget* parent)
    : QDialog(parent), Option1(new QRadioButton(QStringLiteral("Fixed"), this)),
      Option2(new QRadioButton(QStringLiteral("Variable  [ V ]"), this)),
      Option3(new QRadioButton(QStringLiteral("Conic Constant Pickup  "), this)),
      Label1(new QLabel(QStringLiteral("Enter pickup source surface->"), this)), Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)), m_ws(ws), m_frame(frame), m_records(records),
      m_surface(records.dialogRow(MarkerDialog::Conic) + 1) {
    setWindowTitle(QStringLiteral("Conic Constant"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(4800), platform::twipsToPixels(2400));
    const std::pair<QWidget*, const char*> names[] = {{Option1, "Option1"}, {Option2, "Option2"},
                                                      {Option3, "Option3"}, {Label1, "Label1"},
                                                      {Text1, "Text1"},     {Command1, "Command1"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Option1, 240, 240, 2415, 285);
    placeTwips(Option2, 240, 600, 2415, 285);
    placeTwips(Option3, 240, 960, 2415, 285);
    placeTwips(Label1, 240, 1440, 2655, 285);
    placeTwips(Text1, 3000, 1440, 735, 285);
    placeTwips(Command1, 3480, 1860, 1095, 375);

    ConicMarkerOpening opening;
    try {
        opening = openConicMarker(m_records, m_surface);
        setWindowTitle(QString::fromStdString(markerDialogCaption(m_surface, "Conic Constant")));
        Text1->setText(QString::fromStdString(opening.source));
    } catch (const std::exception&) {
        // A surface the records do not hold: OK refuses it.
    }
    switch (opening.choice) {
    case MarkerChoice::Variable:
        Option2->setChecked(true);
        Option2_Click();
        break;
    case MarkerChoice::Pickup:
        Option3->setChecked(true);
        Option3_Click();
        break;
    default:
        Option1->setChecked(true);
        Option1_Click();
        break;
    }
    connect(Option1, &QRadioButton::clicked, this, &FrmVarConic::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmVarConic::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FrmVarConic::Option3_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmVarConic::Command1_Click);
}

void FrmVarConic::Option1_Click() {
    Label1->setVisible(false);
    Text1->setVisible(false);
}

void FrmVarConic::Option2_Click() {
    Label1->setVisible(false);
    Text1->setVisible(false);
}

void FrmVarConic::Option3_Click() {
    Label1->setVisible(true);
    Text1->setVisible(true);
}

void FrmVarConic::Command1_Click() {
    const MarkerChoice choice = Option1->isChecked()   ? MarkerChoice::Fixed
                                : Option2->isChecked() ? MarkerChoice::Variable
                                : Option3->isChecked() ? MarkerChoice::Pickup
                                                       : MarkerChoice::None;
    const MarkerResult result =
        applyConicMarker(m_ws, m_frame, m_records, m_surface, choice, Text1->text().toStdString());
    showMessages(result.messages, this);
    if (!result.closes)
        return;
    close();
    if (result.focusOptimize)
        m_records.focusOptimize();
}

} // namespace orvex::edit
