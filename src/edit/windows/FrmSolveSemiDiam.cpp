/*
 * A dialog sets one surface's semi-diameter to fixed, or to automatic with a margin. The surface
 * number is taken from Label2's text, which is empty at construction and is filled in by the
 * opener before the dialog shows. The first show runs Form_Load, which presets the option and the
 * margin from semiDiameterSolveOpening without touching the design. UPDATE passes the surface, the
 * Automatic state and the raw margin text to SolveSemiDiameter, shows its messages, and closes
 * when the change was applied or nothing was reported.
 */
#include "edit/windows/FrmSolveSemiDiam.h"

#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "edit/SemiDiameterSolve.h"
#include "edit/windows/EditWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

FrmSolveSemiDiam::FrmSolveSemiDiam(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("Solve on Surface:"), this)),
      Label2(new QLabel(this)), Frame1(new QGroupBox(this)),
      Option1(new QRadioButton(QStringLiteral("Fixed"), Frame1)),
      Option2(new QRadioButton(QStringLiteral("Automatic"), Frame1)),
      Label3(new QLabel(QStringLiteral("Add margin (mm)"), Frame1)),
      Text1(new QLineEdit(QStringLiteral("0"), Frame1)),
      Command1(new QPushButton(QStringLiteral("UPDATE"), this)),
      Command2(new QPushButton(QStringLiteral("CANCEL"), this)), m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("Semi-Diameter Solve "));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(4260), platform::twipsToPixels(3000));
    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},   {Label2, "Label2"},     {Frame1, "Frame1"},
        {Option1, "Option1"}, {Option2, "Option2"},   {Label3, "Label3"},
        {Text1, "Text1"},     {Command1, "Command1"}, {Command2, "Command2"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    placeTwips(Label1, 240, 240, 1695, 285);
    placeTwips(Label2, 2040, 240, 735, 285);
    placeTwips(Frame1, 240, 600, 3735, 1335);
    placeTwips(Option1, 120, 240, 1455, 285);
    placeTwips(Option2, 120, 600, 1455, 285);
    placeTwips(Label3, 1680, 600, 1335, 285);
    placeTwips(Text1, 3000, 600, 615, 285);
    placeTwips(Command1, 360, 2160, 1455, 435);
    placeTwips(Command2, 2280, 2160, 1455, 435);
    Option1->setChecked(true);
    connect(Command1, &QPushButton::clicked, this, &FrmSolveSemiDiam::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSolveSemiDiam::Command2_Click);
}

// Label2 is read as a number. Unreadable text, a negative value or a value above
// lens_grid::MaxSurfaces gives -1. Any other value is rounded half to even: "7" gives 7, "2.5"
// gives 2 and "3.5" gives 4. The range test uses the unrounded value, so MaxSurfaces itself
// passes.
int FrmSolveSemiDiam::surface() const {
    try {
        const double row = numtext::readNumber(Label2->text().toStdString());
        return row >= 0 && row <= lens_grid::MaxSurfaces ? static_cast<int>(numtext::roundHalfEven(row)) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

void FrmSolveSemiDiam::showEvent(QShowEvent* event) {
    // Form_Load cannot run in the constructor because Label2 is still empty there. Running it only
    // on the first show means a later re-show keeps what the user has changed since.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void FrmSolveSemiDiam::Form_Load() {
    const SemiDiameterSolveOpening opening = semiDiameterSolveOpening(m_ws, surface());
    (opening.automatic ? Option2 : Option1)->setChecked(true);
    // The stored margin text replaces the "0" set in the constructor.
    Text1->setText(QString::fromStdString(opening.margin));
}

void FrmSolveSemiDiam::Command1_Click() {
    const SemiDiameterSolveResult result =
        SolveSemiDiameter(m_ws, m_frame, surface(), Option2->isChecked(), Text1->text().toStdString());
    showMessages(result.messages, this);
    // A refused margin leaves the dialog open to correct it.
    if (result.applied || result.messages.empty())
        close();
}

void FrmSolveSemiDiam::Command2_Click() {
    close();
}

} // namespace orvex::edit
