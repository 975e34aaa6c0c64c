/*
 * Builds the telescope pre-design tree window: a top frame of three radio buttons for the
 * reflecting, catadioptric and refracting families, five frames of design buttons below it, and
 * connector lines between them, all laid out in twips and converted with twipsToPixels. Clicking
 * an option calls enableFamilies, which enables only that family's frames and buttons. Each design
 * button forwards to a MDIForm1 member function through runOnFrame. Buttons in an indexed group
 * pass their position in the group, which selects an entry in a member-function table.
 */
#include "predesign/windows/FrmTelDes.h"

#include "platform/LineControl.h"
#include "platform/Twips.h"
#include "shell/windows/MDIForm1.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::predesign {

using platform::twipsToPixels;
using shell::MDIForm1;

namespace {

// Converts each of the four twip values on its own, so any rounding in twipsToPixels applies to
// each edge and size separately.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The new group box is a child of parent, so Qt parenting owns and destroys it.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    place(box, left, top, width, height);
    return box;
}

// A column of buttons inside a frame, 540 twips apart.
QList<QPushButton*> buttonColumn(QGroupBox* frame, const QString& name, const QStringList& captions,
                                 int width, bool array) {
    QList<QPushButton*> buttons;
    // The first button's top sits 330 twips into the frame and each later one 540 lower, leaving a
    // 90-twip gap between 450-high buttons; for example Command3's five tops are 330, 870, 1410,
    // 1950 and 2490, so the last ends at 2940, inside Frame4's 3060 height.
    int top = 330;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], frame);
        // With array set, names take the form "Command2_0", "Command2_1" and so on; without it
        // every button gets the same name, which is why the constructor renames the second lens
        // button.
        b->setObjectName(array ? QStringLiteral("%1_%2").arg(name).arg(i) : name);
        place(b, 120, top, width, 450);
        buttons.append(b);
        top += 540;
    }
    return buttons;
}

// Runs a pre-design command of the frame; without a frame there is nothing to design into.
void runOnFrame(void (MDIForm1::*command)()) {
    // When MDIForm1::instance() returns null, the click is dropped silently.
    if (MDIForm1* frame = MDIForm1::instance())
        (frame->*command)();
}

} // namespace

FrmTelDes::FrmTelDes(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Telescope Pre-Design tree"));
    // Fixed at 10155 x 6180 twips, so the hand-placed frames and lines cannot be pushed out of
    // position by resizing.
    setFixedSize(twipsToPixels(10155), twipsToPixels(6180));
    // Children take the window font, so every control is shown at 8 points.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    Frame1 =
        frame(this, QStringLiteral("Frame1"), QStringLiteral("DESIGN TYPE SELECTION"), 120, 60, 9900, 760);
    Option1 = new QRadioButton(QStringLiteral("Reflecting"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Catadioptric"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("Refracting"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    place(Option1, 600, 330, 1800, 330);
    place(Option2, 3950, 330, 1800, 330);
    place(Option3, 7500, 330, 1800, 330);

    Frame6 =
        frame(this, QStringLiteral("Frame6"), QStringLiteral("Single-Mirror type"), 120, 1500, 1750, 930);
    // The caption list has one entry, so first() returns the Newton button.
    Command1 =
        buttonColumn(Frame6, QStringLiteral("Command1"), {QStringLiteral("Newton")}, 1510, false).first();
    Frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("Two-Mirrors type"), 120, 2700, 1750, 1980);
    Command2 = buttonColumn(
        Frame2, QStringLiteral("Command2"),
        {QStringLiteral("Cassegrain "), QStringLiteral("Gregorian"), QStringLiteral("Couder")}, 1510, true);
    // Frame6 and Frame2 belong to the reflecting family, Frame4 and Frame3 to the catadioptric
    // family, and Frame5 to the refracting family.
    Frame4 =
        frame(this, QStringLiteral("Frame4"), QStringLiteral("Single-Mirror type"), 2000, 1500, 2700, 3060);
    Command3 = buttonColumn(Frame4, QStringLiteral("Command3"),
                            {QStringLiteral("Schmidt"), QStringLiteral("Wright"), QStringLiteral("Maksutov"),
                             QStringLiteral("Lurie-Houghton (spherical)"),
                             QStringLiteral("Lurie-Houghton (aspherical)")},
                            2460, true);
    Frame3 =
        frame(this, QStringLiteral("Frame3"), QStringLiteral("Two-Mirrors type"), 4800, 1500, 4000, 4140);
    Command4 = buttonColumn(Frame3, QStringLiteral("Command4"),
                            {QStringLiteral("Compact Schmidt-Cass. (spherical mirrors)"),
                             QStringLiteral("Compact Schmidt-Cass. (aspherical mirrors)"),
                             QStringLiteral("Non-compact S-Cass. (Baker-Schmidt)"),
                             QStringLiteral("Non-compact S-Cass. (Monocentric)"),
                             QStringLiteral("Maksutov-Cassegrain"),
                             QStringLiteral("Houghton-Cassegrain (spherical)"),
                             QStringLiteral("Houghton-Cassegrain (aspherical)")},
                            3760, true);
    Frame5 = frame(this, QStringLiteral("Frame5"), QStringLiteral("Lens System"), 8900, 1500, 1150, 1470);
    const QList<QPushButton*> lenses =
        buttonColumn(Frame5, QStringLiteral("Command5"),
                     {QStringLiteral("Doublet"), QStringLiteral("Triplet")}, 910, false);
    // Command5 is Doublet and Command6 is Triplet, in caption order.
    Command5 = lenses[0];
    Command6 = lenses[1];
    Command6->setObjectName(QStringLiteral("Command6"));

    // The tree from each family's option down to its frames.
    const QLine tree[] = {
        {1000, 820, 1000, 1500}, {1000, 1150, 60, 1150},   {60, 1150, 60, 3600},     {60, 3600, 120, 3600},
        {4450, 820, 4450, 1150}, {3350, 1150, 6800, 1150}, {3350, 1150, 3350, 1500}, {6800, 1150, 6800, 1500},
        {8000, 820, 8000, 1150}, {8000, 1150, 9470, 1150}, {9470, 1150, 9470, 1500},
    };
    // Lines are named Line1 to Line11 in array order. For example, Option1's branch drops from
    // Frame1's bottom (60 + 760 = 820) at x 1000 to y 1500, which is the top of Frame6. Another
    // branch runs left to x 60, down to y 3600, then right to x 120, which is Frame2's left edge
    // at the height of its 2700–4680 span.
    int number = 1;
    for (const QLine& t : tree) {
        auto* line = new platform::LineControl(this);
        line->setObjectName(QStringLiteral("Line%1").arg(number++));
        line->setLine({twipsToPixels(t.x1()), twipsToPixels(t.y1())},
                      {twipsToPixels(t.x2()), twipsToPixels(t.y2())});
        lines.append(line);
    }

    // setChecked does not emit clicked, so the matching enableFamilies call is needed for the
    // starting state to agree with the checked option.
    Option1->setChecked(true);
    enableFamilies(true, false, false);

    // Wired to clicked rather than toggled, so each option runs its handler once per click and
    // never when it is unchecked.
    connect(Option1, &QRadioButton::clicked, this, &FrmTelDes::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmTelDes::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FrmTelDes::Option3_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmTelDes::Command1_Click);
    // Each lambda captures its own i by value, so a button passes its position in the group.
    for (int i = 0; i < Command2.size(); ++i)
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    for (int i = 0; i < Command3.size(); ++i)
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    for (int i = 0; i < Command4.size(); ++i)
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(Command5, &QPushButton::clicked, this, &FrmTelDes::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmTelDes::Command6_Click);
}

// Each caller passes one true flag. Frame1 and its options are never disabled, so the user can
// always switch family.
void FrmTelDes::enableFamilies(bool reflecting, bool catadioptric, bool refracting) {
    Frame6->setEnabled(reflecting);
    Frame2->setEnabled(reflecting);
    Command1->setEnabled(reflecting);
    for (QPushButton* b : std::as_const(Command2))
        b->setEnabled(reflecting);
    Frame4->setEnabled(catadioptric);
    Frame3->setEnabled(catadioptric);
    for (QPushButton* b : std::as_const(Command3))
        b->setEnabled(catadioptric);
    for (QPushButton* b : std::as_const(Command4))
        b->setEnabled(catadioptric);
    Frame5->setEnabled(refracting);
    Command5->setEnabled(refracting);
    Command6->setEnabled(refracting);
}

void FrmTelDes::Option1_Click() {
    enableFamilies(true, false, false);
}

void FrmTelDes::Option2_Click() {
    enableFamilies(false, true, false);
}

void FrmTelDes::Option3_Click() {
    enableFamilies(false, false, true);
}

void FrmTelDes::Command1_Click() {
    runOnFrame(&MDIForm1::MnuTelDesNewton_Click);
}

// The table follows the button captions: Cassegrain, Gregorian, Couder. An index outside the table
// is ignored.
void FrmTelDes::Command2_Click(int index) {
    static constexpr void (MDIForm1::*kCommands[])() = {
        &MDIForm1::MnuTelDesCass_Click, &MDIForm1::MnuTelDesGreg_Click, &MDIForm1::MnuTelDesCouder_Click};
    if (index >= 0 && index < int(std::size(kCommands)))
        runOnFrame(kCommands[index]);
}

// Entries follow the captions in order: Schmidt, Wright, Maksutov, then spherical and aspherical
// Lurie-Houghton.
void FrmTelDes::Command3_Click(int index) {
    static constexpr void (MDIForm1::*kCommands[])() = {
        &MDIForm1::MnuTelDesClassicSchmidt_Click, &MDIForm1::MnuTelDesWright_Click,
        &MDIForm1::MnuTelDesMaksutov_Click, &MDIForm1::MnuTelDesLurieSpher_Click,
        &MDIForm1::MnuTelDesLurieAspheric_Click};
    if (index >= 0 && index < int(std::size(kCommands)))
        runOnFrame(kCommands[index]);
}

// Entries follow the seven Frame3 captions in order, from compact spherical Schmidt-Cassegrain to
// aspherical Houghton-Cassegrain.
void FrmTelDes::Command4_Click(int index) {
    static constexpr void (MDIForm1::*kCommands[])() = {&MDIForm1::MnuTelDesCompactSCspherical_Click,
                                                        &MDIForm1::MnuTelDesCompactSC_Click,
                                                        &MDIForm1::MnuTelDesBaker_Click,
                                                        &MDIForm1::MnuTelDesMonocentric_Click,
                                                        &MDIForm1::MnuTelDesMakCass_Click,
                                                        &MDIForm1::MnuTelDesHCassSpher_Click,
                                                        &MDIForm1::MnuTelDesHCassAspher_Click};
    if (index >= 0 && index < int(std::size(kCommands)))
        runOnFrame(kCommands[index]);
}

void FrmTelDes::Command5_Click() {
    runOnFrame(&MDIForm1::MnuTelDesDoubl_Click);
}

void FrmTelDes::Command6_Click() {
    runOnFrame(&MDIForm1::MnuTelDesTripl_Click);
}

} // namespace orvex::predesign
