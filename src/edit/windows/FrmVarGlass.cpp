#include "edit/windows/FrmVarGlass.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/windows/EditWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmVarGlass::FrmVarGlass(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                         QWidget* parent)
    : QDialog(parent), Option1(new QRadioButton(QStringLiteral("Fixed"), this)),
      Option2(new QRadioButton(QStringLiteral("Variable"), this)),
      Option3(new QRadioButton(QStringLiteral("Glass Pickup [+]"), this)),
      Option4(new QRadioButton(QStringLiteral("Minus Glass Pickup [-]"), this)),
      Label1(new QLabel(QStringLiteral("Search into catalog/s :"), this)),
      CheckSchott(new QCheckBox(QStringLiteral("SCHOTT"), this)),
      CheckOhara(new QCheckBox(QStringLiteral("OHARA"), this)),
      CheckCorning(new QCheckBox(QStringLiteral("CORNING"), this)),
      CheckHoya(new QCheckBox(QStringLiteral("HOYA"), this)),
      CheckLzos(new QCheckBox(QStringLiteral("LZOS"), this)),
      CheckChengdu(new QCheckBox(QStringLiteral("CHENGDU"), this)),
      Checkspecial(new QCheckBox(QStringLiteral("SPECIAL"), this)),
      Label2(new QLabel(QStringLiteral("From Surface"), this)), Text1(new QLineEdit(this)),
      Label3(new QLabel(QStringLiteral("From Surface"), this)), Text2(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)), m_ws(ws), m_frame(frame), m_records(records),
      m_surface(records.dialogRow(MarkerDialog::Glass) + 1) {
    setWindowTitle(QStringLiteral("Medium"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(5400), platform::twipsToPixels(4200));
    const std::pair<QWidget*, const char*> names[] = {{Option1, "Option1"},
                                                      {Option2, "Option2"},
                                                      {Option3, "Option3"},
                                                      {Option4, "Option4"},
                                                      {Label1, "Label1"},
                                                      {CheckSchott, "CheckSchott"},
                                                      {CheckOhara, "CheckOhara"},
                                                      {CheckCorning, "CheckCorning"},
                                                      {CheckHoya, "CheckHoya"},
                                                      {CheckLzos, "CheckLzos"},
                                                      {CheckChengdu, "CheckChengdu"},
                                                      {Checkspecial, "Checkspecial"},
                                                      {Label2, "Label2"},
                                                      {Text1, "Text1"},
                                                      {Label3, "Label3"},
                                                      {Text2, "Text2"},
                                                      {Command1, "Command1"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Option1, 240, 240, 2415, 285);
    placeTwips(Option2, 240, 600, 2415, 285);
    placeTwips(Option3, 240, 960, 2415, 285);
    placeTwips(Option4, 240, 1320, 2415, 285);
    placeTwips(Label1, 2880, 240, 2295, 285);
    const auto boxes = catalogBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        placeTwips(boxes[k], 3000, 600 + 360 * static_cast<int>(k), 1695, 285);
    placeTwips(Label2, 240, 1920, 1335, 285);
    placeTwips(Text1, 1680, 1920, 735, 285);
    placeTwips(Label3, 240, 2400, 1335, 285);
    placeTwips(Text2, 1680, 2400, 735, 285);
    placeTwips(Command1, 3960, 3360, 1095, 375);

    GlassMarkerOpening opening;
    try {
        opening = openGlassMarker(m_records, m_surface);
        setWindowTitle(QString::fromStdString(markerDialogCaption(m_surface, "Glass")));
    } catch (const std::exception&) {
        // A surface the records do not hold: OK refuses it.
    }
    for (std::size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(opening.catalogs[k]);
    switch (opening.choice) {
    case MarkerChoice::Variable:
        Option2->setChecked(true);
        Option2_Click();
        break;
    case MarkerChoice::Pickup:
        Option3->setChecked(true);
        Option3_Click();
        Text1->setText(QString::fromStdString(opening.plusSource));
        break;
    case MarkerChoice::MinusPickup:
        Option4->setChecked(true);
        Option4_Click();
        Text2->setText(QString::fromStdString(opening.minusSource));
        break;
    default:
        Option1->setChecked(true);
        Option1_Click();
        break;
    }
    connect(Option1, &QRadioButton::clicked, this, &FrmVarGlass::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmVarGlass::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FrmVarGlass::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &FrmVarGlass::Option4_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmVarGlass::Command1_Click);
}

std::array<QCheckBox*, 7> FrmVarGlass::catalogBoxes() const {
    return {CheckSchott, CheckOhara, CheckCorning, CheckHoya, CheckLzos, CheckChengdu, Checkspecial};
}

void FrmVarGlass::showControls(bool catalogs, bool plus, bool minus) {
    Label1->setVisible(catalogs);
    for (QCheckBox* box : catalogBoxes())
        box->setVisible(catalogs);
    Label2->setVisible(plus);
    Text1->setVisible(plus);
    Label3->setVisible(minus);
    Text2->setVisible(minus);
}

void FrmVarGlass::Option1_Click() {
    showControls(false, false, false);
}

void FrmVarGlass::Option2_Click() {
    // The boxes show the flags as stored, whatever was ticked before.
    const auto boxes = catalogBoxes();
    try {
        for (std::size_t k = 0; k < boxes.size(); ++k)
            boxes[k]->setChecked(m_records.catalogSearched(m_surface, kMarkerCatalogs[k]));
    } catch (const std::exception&) {
    }
    showControls(true, false, false);
}

void FrmVarGlass::Option3_Click() {
    showControls(false, true, false);
}

void FrmVarGlass::Option4_Click() {
    showControls(false, false, true);
}

void FrmVarGlass::Command1_Click() {
    const MarkerChoice choice = Option1->isChecked()   ? MarkerChoice::Fixed
                                : Option2->isChecked() ? MarkerChoice::Variable
                                : Option3->isChecked() ? MarkerChoice::Pickup
                                : Option4->isChecked() ? MarkerChoice::MinusPickup
                                                       : MarkerChoice::None;
    std::array<bool, 7> catalogs{};
    const auto boxes = catalogBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        catalogs[k] = boxes[k]->isChecked();
    const MarkerResult result = applyGlassMarker(m_ws, m_frame, m_records, m_surface, choice, catalogs,
                                                 Text1->text().toStdString(), Text2->text().toStdString());
    showMessages(result.messages, this);
    if (result.closes)
        close();
}

} // namespace orvex::edit
