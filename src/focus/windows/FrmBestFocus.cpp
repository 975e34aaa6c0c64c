/*
 * Builds the Best Focus dialog from twip-based geometry and reads which of four radio buttons is
 * checked as the search criterion. Pressing the button runs the best-focus search on the
 * workspace's lens and paraxial data and prints the result text in a boxed label. Picking any
 * criterion clears that label. registerFocusWindows hands the window registry a factory that
 * builds the dialog on the program's workspace.
 */
#include "focus/windows/FrmBestFocus.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/WindowRegistry.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::focus {

using platform::twipsToPixels;

namespace {

// Converts a rectangle given in twips to pixels field by field, so every geometry below can be
// written in the form layout's twip figures.
QRect pixels(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace

FrmBestFocus::FrmBestFocus(Workspace& ws, QWidget* parent) : QDialog(parent), m_ws(ws) {
    setObjectName(Name);
    setWindowTitle("Best Focus Position");
    resize(twipsToPixels(7800), twipsToPixels(3300));

    Frame1 = new QGroupBox("Best  B.F.L  for .....", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(pixels(120, 120, 5400, 1980));
    const char* captions[] = {"Minumum on -axis  RMS  spot size (Monochromatic)",
                              "Minumum on -axis  RMS  spot size (Polichromatic)",
                              "Minumum Full-field  RMS  spot size (Monochromatic)",
                              "Minumum Full-field  RMS  spot size (Polichromatic)"};
    // Pointers to the four members let the loop store each new button in Option1..Option4 in turn.
    QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(captions[i], Frame1);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Rows step 390 twips, with tops at 330, 720, 1110 and 1500. The last row ends at 1800,
        // inside the 1980-twip group.
        option->setGeometry(pixels(180, 330 + i * 390, 5100, 300));
        connect(option, &QRadioButton::clicked, this, &FrmBestFocus::Option_Click);
        *options[i] = option;
    }
    Option1->setChecked(true);

    Command1 = new QPushButton("Best   Focus --->", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(pixels(120, 2280, 2400, 480));
    connect(Command1, &QPushButton::clicked, this, &FrmBestFocus::Command1_Click);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    // The box spans 2700..5520 by 2220..2820, and Label1 sits 60 twips inside it on every side.
    // Creating the frame first keeps the label drawn above it.
    Shape1->setGeometry(pixels(2700, 2220, 2820, 600));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(pixels(2760, 2280, 2700, 480));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    platform::CenterForm(this, 3, 3);
}

// When none of Option2..Option4 is checked, including when no button is checked at all, the first
// criterion is returned.
BestFocusCriterion FrmBestFocus::criterion() const {
    if (Option2->isChecked())
        return BestFocusCriterion::OnAxisPolychromatic;
    if (Option3->isChecked())
        return BestFocusCriterion::FullFieldMonochromatic;
    if (Option4->isChecked())
        return BestFocusCriterion::FullFieldPolychromatic;
    return BestFocusCriterion::OnAxisMonochromatic;
}

void FrmBestFocus::Option_Click() {
    Label1->clear();
}

void FrmBestFocus::Command1_Click() {
    BestFocusSettings settings;
    settings.criterion = criterion();
    SilentProgress progress;
    const BestFocusResult result = computeBestFocus(m_ws.lens, m_ws.paraxial, settings, progress);
    // A failed search returns before Label1 is touched, so the text of the last successful search
    // stays shown.
    if (!result.valid) {
        platform::msgBox(QString::fromStdString(result.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, {}, this);
        return;
    }
    Label1->setText(QString::fromStdString(result.text));
}

void registerFocusWindows() {
    platform::windows().registerWindow(
        FrmBestFocus::Name, [] { return new FrmBestFocus(workspace()); }, platform::WindowKind::TopLevel);
}

} // namespace orvex::focus
