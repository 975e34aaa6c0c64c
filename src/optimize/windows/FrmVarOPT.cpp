#include "optimize/windows/FrmVarOPT.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/windows/EditWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::optimize {

using edit::placeTwips;

PickupMarkerDialog::PickupMarkerDialog(Workspace& ws, FrameDesignCommands& frame,
                                       OptimizerMarkerRecords& records, int surface, bool thickness,
                                       QWidget* parent)
    : QDialog(parent), m_ws(ws), m_frame(frame), m_records(records), m_surface(surface) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(5200), platform::twipsToPixels(thickness ? 3300 : 2900));
    Frame1 = new QGroupBox(this);
    placeTwips(Frame1, 120, 60, 4900, thickness ? 2600 : 2200);
    Option1 = new QRadioButton(QStringLiteral("Fixed"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Variable  [ V ]"), Frame1);
    Option3 = new QRadioButton(thickness ? QStringLiteral("Thickness Pickup  [ P ]")
                                         : QStringLiteral("Curvature Pickup  [ P ]"),
                               Frame1);
    Label1 = new QLabel(thickness ? QStringLiteral("Enter pickup source surface->")
                                  : QStringLiteral("Enter pickup source surface -->"),
                        Frame1);
    Text1 = new QLineEdit(Frame1);
    Label5 =
        new QLabel(thickness ? QStringLiteral("Scale Factor            (enter minus for thickn. reversing)")
                             : QStringLiteral("Scale Factor            (enter minus for  curv. reversing)"),
                   Frame1);
    Label5->setWordWrap(true);
    ScaleBox = new QLineEdit(QStringLiteral("1"), Frame1);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeTwips(Option1, 120, 200, 3000, 285);
    placeTwips(Option2, 120, 500, 3000, 285);
    placeTwips(Option3, 120, 800, 3000, 285);
    placeTwips(Label1, 120, 1200, 3000, 285);
    placeTwips(Text1, 3300, 1200, 800, 285);
    placeTwips(Label5, 120, 1560, 3000, 500);
    placeTwips(ScaleBox, 3300, 1600, 800, 285);
    if (thickness) {
        Label3 = new QLabel(QStringLiteral("Offset"), Frame1);
        Text3 = new QLineEdit(QStringLiteral("0"), Frame1);
        placeTwips(Label3, 120, 2150, 3000, 285);
        placeTwips(Text3, 3300, 2150, 800, 285);
    }
    placeTwips(Command1, 3900, thickness ? 2750 : 2350, 1100, 400);
    const std::pair<QWidget*, const char*> names[] = {
        {Frame1, "Frame1"}, {Option1, "Option1"}, {Option2, "Option2"}, {Option3, "Option3"},
        {Label1, "Label1"}, {Text1, "Text1"},     {Label5, "Label5"},   {Command1, "Command1"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    ScaleBox->setObjectName(thickness ? QStringLiteral("Text5") : QStringLiteral("Text2"));
    if (thickness) {
        Label3->setObjectName(QStringLiteral("Label3"));
        Text3->setObjectName(QStringLiteral("Text3"));
    }
    connect(Option1, &QRadioButton::clicked, this, &PickupMarkerDialog::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &PickupMarkerDialog::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &PickupMarkerDialog::Option3_Click);
    connect(Command1, &QPushButton::clicked, this, &PickupMarkerDialog::Command1_Click);
}

void PickupMarkerDialog::open(const PickupMarkerOpening& opening) {
    Text1->setText(QString::fromStdString(opening.source));
    ScaleBox->setText(QString::fromStdString(opening.scale));
    if (Text3)
        Text3->setText(QString::fromStdString(opening.offset));
    switch (opening.choice) {
    case MarkerChoice::Fixed:
        Option1->setChecked(true);
        Option1_Click();
        break;
    case MarkerChoice::Variable:
        Option2->setChecked(true);
        Option2_Click();
        break;
    case MarkerChoice::Pickup:
        Option3->setChecked(true);
        Option3_Click();
        break;
    default:
        showPickupEntries(false);
        break;
    }
}

void PickupMarkerDialog::showPickupEntries(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(ScaleBox)})
        w->setVisible(visible);
    if (Text3) {
        Label3->setVisible(visible);
        Text3->setVisible(visible);
    }
}

void PickupMarkerDialog::Option1_Click() {
    showPickupEntries(false);
}

void PickupMarkerDialog::Option2_Click() {
    showPickupEntries(false);
}

void PickupMarkerDialog::Option3_Click() {
    showPickupEntries(true);
}

MarkerChoice PickupMarkerDialog::choice() const {
    return Option1->isChecked()   ? MarkerChoice::Fixed
           : Option2->isChecked() ? MarkerChoice::Variable
           : Option3->isChecked() ? MarkerChoice::Pickup
                                  : MarkerChoice::None;
}

void PickupMarkerDialog::Command1_Click() {
    const MarkerResult result = apply(choice());
    showMessages(result.messages, this);
    if (!result.closes)
        return;
    close();
    if (result.focusOptimize)
        m_records.focusOptimize();
}

FrmVarOPT::FrmVarOPT(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records, int surface,
                     QWidget* parent)
    : PickupMarkerDialog(ws, frame, records, surface, false, parent) {
    setObjectName(QStringLiteral("FrmVarOPT"));
    setWindowTitle(QString::fromStdString(markerDialogCaption(surface, "Curv. Radius")));
    open(openCurvatureMarker(records, surface));
}

MarkerResult FrmVarOPT::apply(MarkerChoice choice) {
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
    return applyThicknessMarker(m_ws, m_frame, m_records, m_surface, choice, Text1->text().toStdString(),
                                Text3->text().toStdString(), ScaleBox->text().toStdString());
}

} // namespace orvex::optimize
