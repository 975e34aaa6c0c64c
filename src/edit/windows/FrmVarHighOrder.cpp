#include "edit/windows/FrmVarHighOrder.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/windows/EditWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmVarHighOrder::FrmVarHighOrder(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                                 QWidget* parent)
    : QDialog(parent), Option1(new QRadioButton(QStringLiteral("Fixed"), this)),
      Option2(new QRadioButton(QStringLiteral("Variable  [ V ]"), this)),
      Option3(new QRadioButton(QStringLiteral("High-Order Pickup  "), this)), Text1(new QLineEdit(this)),
      Text2(new QLineEdit(this)), Text3(new QLineEdit(this)), Check1(new QCheckBox(this)),
      Check2(new QCheckBox(this)), Check3(new QCheckBox(this)),
      Label1(new QLabel(QStringLiteral("4th order aspheric coeff."), this)),
      Label2(new QLabel(QStringLiteral("6th order aspheric coeff."), this)),
      Label3(new QLabel(QStringLiteral("8th order aspheric coeff."), this)),
      Label4(new QLabel(QStringLiteral("Enter pickup source surface->"), this)), Text4(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)), m_ws(ws), m_frame(frame), m_records(records),
      m_surface(records.dialogRow(MarkerDialog::HighOrder) + 1) {
    setWindowTitle(QStringLiteral("High-Order Coefficients"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(5400), platform::twipsToPixels(3600));
    const std::pair<QWidget*, const char*> names[] = {
        {Option1, "Option1"}, {Option2, "Option2"}, {Option3, "Option3"},  {Text1, "Text1"},
        {Text2, "Text2"},     {Text3, "Text3"},     {Check1, "Check1"},    {Check2, "Check2"},
        {Check3, "Check3"},   {Label1, "Label1"},   {Label2, "Label2"},    {Label3, "Label3"},
        {Label4, "Label4"},   {Text4, "Text4"},     {Command1, "Command1"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Option1, 240, 240, 2175, 285);
    placeTwips(Option2, 240, 600, 2175, 285);
    placeTwips(Option3, 240, 960, 2175, 285);
    QCheckBox* checks[] = {Check1, Check2, Check3};
    QLabel* labels[] = {Label1, Label2, Label3};
    QLineEdit* values[] = {Text1, Text2, Text3};
    for (int k = 0; k < 3; ++k) {
        const int top = 1440 + 360 * k;
        placeTwips(checks[k], 240, top, 255, 255);
        placeTwips(labels[k], 600, top, 2295, 285);
        placeTwips(values[k], 3000, top, 2055, 285);
        values[k]->setEnabled(false);
    }
    placeTwips(Label4, 240, 2640, 2655, 285);
    placeTwips(Text4, 3000, 2640, 735, 285);
    placeTwips(Command1, 3960, 3000, 1095, 375);
    Option1->setChecked(true);

    MarkerChoice choice = MarkerChoice::Fixed;
    try {
        const HighOrderMarkerOpening opening = openHighOrderMarker(m_ws.lens, m_records, m_surface);
        setWindowTitle(QString::fromStdString(markerDialogCaption(m_surface, "High-Order Coefficients")));
        for (int k = 0; k < 3; ++k) {
            values[k]->setText(QString::fromStdString(opening.coefficients[static_cast<std::size_t>(k)]));
            checks[k]->setChecked(opening.terms[static_cast<std::size_t>(k)]);
        }
        choice = opening.choice;
        Text4->setText(QString::fromStdString(opening.source));
    } catch (const std::exception&) {
        // A surface the records or the design do not hold: OK refuses it.
    }
    switch (choice) {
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
    connect(Option1, &QRadioButton::clicked, this, &FrmVarHighOrder::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmVarHighOrder::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FrmVarHighOrder::Option3_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmVarHighOrder::Command1_Click);
}

void FrmVarHighOrder::showTermControls(bool enabled, bool pickup) {
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, Label3, Check1, Check2, Check3})
        control->setEnabled(enabled);
    Label4->setVisible(pickup);
    Text4->setVisible(pickup);
}

void FrmVarHighOrder::Option1_Click() {
    showTermControls(false, false);
}

void FrmVarHighOrder::Option2_Click() {
    showTermControls(true, false);
}

void FrmVarHighOrder::Option3_Click() {
    showTermControls(false, true);
}

void FrmVarHighOrder::Command1_Click() {
    const MarkerChoice choice = Option1->isChecked()   ? MarkerChoice::Fixed
                                : Option2->isChecked() ? MarkerChoice::Variable
                                : Option3->isChecked() ? MarkerChoice::Pickup
                                                       : MarkerChoice::None;
    const MarkerResult result = applyHighOrderMarker(
        m_ws, m_frame, m_records, m_surface, choice,
        {Check1->isChecked(), Check2->isChecked(), Check3->isChecked()}, Text4->text().toStdString());
    showMessages(result.messages, this);
    if (!result.closes)
        return;
    close();
    if (result.focusOptimize)
        m_records.focusOptimize();
}

} // namespace orvex::edit
