/*
 * Drives the standard and multi spot-diagram windows on a mirror workspace as a user would. Each
 * test opens and activates a window, presses its buttons and changes its combo boxes. It then
 * checks the labels, the picture through pixel counts of chosen colours, the message boxes, PDF
 * printing and the help topic. ScriptedDialogs records every message box and supplies scripted
 * answers, so a test can assert that an update showed no message or exactly one error text.
 */
#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/geometric/windows/Frmmultispot.h"

#include "SpotWindowFixture.h"
#include "shell/windows/Frmstampa.h"
#include "shell/windows/ProcessState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using namespace orvex;
using namespace orvex::geometric;
using namespace orvex::testing;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;

namespace {

// Green is used for the spot dots, black for the bar on white, white for the overlay on black, and
// the light grey for the ruling overlay.
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRuling(222, 222, 222);

// Returns the texts of the recorded message boxes in the order they were shown.
QStringList messagesOf(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& shown : shownOf(dialogs, ScriptedDialogs::Kind::Message))
        texts << shown.text;
    return texts;
}

// Constructs the window on the workspace, shows it and runs Form_Activate, so each test starts
// from the activated state.
template <class W> std::unique_ptr<W> opened(Workspace& ws) {
    auto window = std::make_unique<W>(ws);
    window->show();
    window->Form_Activate();
    return window;
}

} // namespace

TEST(FrmSpotStandard, OpensWithTheDefaultChoicesAndDrawsNothing) {
    auto ws = mirrorWorkspace();
    auto window = opened<FrmSpotStandard>(*ws);
    EXPECT_EQ(window->windowTitle(), "Standard Spot Diagram");
    EXPECT_EQ(window->Combo2->currentText(), "Automatic BAR");
    EXPECT_EQ(window->Combo2->count(), 10);
    EXPECT_EQ(window->Comboraggi->currentText(), "558");
    // The "558" pupil choice gives a grid half of 13.
    EXPECT_EQ(window->gridHalf(), 13);
    EXPECT_EQ(window->Combo1->currentText(), "White");
    // The reference back focus is the mirror's Bfl of -500, and the current focus starts there
    // too.
    EXPECT_EQ(window->Lbl_bflriferimento->text(), "-500.000");
    EXPECT_EQ(window->Txtattualemultispot->text(), "-500.000");
    EXPECT_EQ(window->kindLabels[3]->text(), "Angle");
    EXPECT_EQ(window->heightLabels[0]->text(), "0");
    EXPECT_EQ(window->heightLabels[0]->objectName(), "Label29");
    // Nothing is drawn until Cmdmultispot_Click.
    EXPECT_EQ(pixelsOf(*window->Picture6, kBlack), 0);
    EXPECT_FALSE(window->wavelengthBoxes[1]->isEnabled());
}

TEST(FrmSpotStandard, UpdateDrawsFourSpotsWithLabelsAndLeavesTheDesignsSymmetryFlag) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    ws->lens.FieldX4 = 0.1;
    auto window = opened<FrmSpotStandard>(*ws);
    window->Cmdmultispot_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    // FieldX4 of 0.1 puts the field off the Y axis, yet the design's Uncentred flag stays 0 after
    // the update.
    EXPECT_EQ(ws->lens.Uncentred, 0);
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);
    EXPECT_GT(pixelsOf(*window->Picture6, kBlack), 0); // the bar and its length
    EXPECT_EQ(window->valueLabels[0]->text(), " 0");
    EXPECT_EQ(window->valueLabels[3]->text(), " .3");
    EXPECT_EQ(window->valueLabels[3]->objectName(), "Label15");
    EXPECT_EQ(window->heightLabels[0]->text(), "0.000");
    EXPECT_FALSE(window->heightLabels[3]->text().isEmpty());

    // Black redraws at once, white overlay on black; the overlay choice too.
    window->Combo1->setCurrentIndex(1);
    EXPECT_EQ(window->Picture6->backColor(), kBlack);
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);
    EXPECT_GT(pixelsOf(*window->Picture6, kWhite), 0);
    window->Combo2->setCurrentIndex(1);
    EXPECT_GT(pixelsOf(*window->Picture6, kRuling), 0);
    window->Combo1->setCurrentIndex(2);
    EXPECT_EQ(window->Picture6->backColor(), QColor(225, 225, 225));
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);
}

TEST(FrmSpotStandard, AutoFocusZoomAndPrint) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<FrmSpotStandard>(*ws);
    window->Txtscalamultispot->setText("0");
    window->Command1_Click();
    // A zoom of 0 is reset to 1 by the automatic focus.
    EXPECT_EQ(window->Txtscalamultispot->text(), "1");
    const QString focused = window->Txtattualemultispot->text();
    // The found focus is written with four decimals after the point.
    EXPECT_EQ(focused.size(), focused.indexOf('.') + 5);
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);

    QTemporaryDir dir;
    PdfPrinter printer(dir.filePath("standard.pdf"));
    const QImage before = window->Picture6->image();
    // The Yes answer lets Print_Click send the page to the PDF printer. Afterwards the picture
    // must be unchanged and the window back to its grey background.
    dialogs.answerMessage(MsgResult::Yes);
    window->Print_Click();
    EXPECT_GT(QFileInfo(dir.filePath("standard.pdf")).size(), 0);
    EXPECT_EQ(window->Picture6->image(), before);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    // Unloading the print window keeps it from carrying over into later tests.
    shell::Frmstampa::unload();

    bool shown = false;
    // closeNextModal sets shown when the help dialog opens and closes it, so Help_Click does not
    // block.
    closeNextModal(shown);
    window->Help_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(shell::appState().HelpTopic, "StandardSpotDiagram");
}

TEST(FrmSpotStandard, ImageHeightModeShowsTheDerivedAnglesAndAMissShowsTheMessage) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    ws->frmdati.OptionImgHeight.setValue(true);
    auto window = opened<FrmSpotStandard>(*ws);
    window->Cmdmultispot_Click();
    // In image-height mode the field label shows the height as "0.300" rather than the angle text
    // " .3".
    EXPECT_EQ(window->valueLabels[3]->text(), "0.300");

    // A steep sphere that the beam of the 30 degree field partly misses.
    ws->lens.Radius[1] = -60;
    ws->lens.SemiDiam[1] = 100;
    ws->lens.BeamHalfDiam = 40;
    ws->lens.FieldY4 = 30;
    ws->frmdati.OptionImgHeight.setValue(false);
    window->Cmdmultispot_Click();
    EXPECT_EQ(messagesOf(dialogs), QStringList{"ERROR! check data"});
    EXPECT_EQ(window->valueLabels[3]->text(), "0.300");
    EXPECT_EQ(window->valueLabels[2]->text(), " .2");
}

TEST(Frmmultispot, HeadingsRowsAndTheOverlayOverTheSpots) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<Frmmultispot>(*ws);
    EXPECT_EQ(window->windowTitle(), "Multi Spot-Diagram   (through Focus/Field)");
    EXPECT_EQ(window->Label20->text(), "MIRROR.OTX");
    EXPECT_EQ(window->Txtscostamento->text(), "0.100");
    window->Cmdmultispot_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty());
    const QStringList headings = {window->headings[0]->text(), window->headings[1]->text(),
                                  window->headings[2]->text(), window->headings[3]->text(),
                                  window->headings[4]->text()};
    // The columns step by half the 0.100 shift about -500. The outer headings take one decimal and
    // the inner ones three.
    EXPECT_EQ(headings, (QStringList{"-500.1", "-500.050", "-500", "-499.950", "-499.9"}));
    EXPECT_EQ(window->headings[1]->objectName(), "Label13");
    EXPECT_EQ(window->kindLabels[3]->objectName(), "Label21");
    EXPECT_EQ(window->valueLabels[3]->text(), " .3");
    EXPECT_EQ(window->valueLabels[1]->objectName(), "Label39");
    EXPECT_EQ(window->valueLabels[1]->text(), " .1");
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);

    window->Txtscostamento->setText("-0.2");
    // The new shift is read on this redraw; no button press is needed.
    window->Combo1->setCurrentIndex(1); // redraws at once
    EXPECT_EQ(window->headings[0]->text(), "-500.2");
    const int barOnly = pixelsOf(*window->Picture6, kWhite);
    EXPECT_GT(barOnly, 0);
    window->Combo2->setCurrentIndex(1);
    EXPECT_GT(pixelsOf(*window->Picture6, kWhite), barOnly); // twenty boxes
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);

    bool shown = false;
    closeNextModal(shown);
    window->Help_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(shell::appState().HelpTopic, "MultiSpotDiagram");
}
