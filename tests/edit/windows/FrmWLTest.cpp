/*
 * Tests the wavelength-selection window FrmWL on a single-lens design. Each test builds the
 * singlet, opens FrmWL on its workspace with a frame object, and works the window's controls
 * directly: Option radio buttons set how many rows are in use, ComboWL boxes hold the wavelengths,
 * Text1 boxes hold the weights and each row has a colour swatch. The tests check that edits stay
 * in the window until Cmdok_Click writes them to ws->lens, and that closing the window without OK
 * leaves the design unchanged. ScriptedDialogs, created before the action under test, records
 * every message box and answers colour dialogs in the order they are queued.
 */
#include "edit/EditFixture.h"
#include "support/QtTestSupport.h"

#include "edit/WavelengthPresets.h"
#include "edit/windows/FrmWL.h"
#include "glass/GlassCatalogs.h"
#include "platform/ColorRef.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmWL;
using orvex::platform::ScriptedDialogs;

namespace {

// An N-BK7 singlet after New Design: one wavelength, 0.54607 µm.
std::unique_ptr<Workspace> singlet() {
    // Two surfaces are typed as rows, and update must succeed so that the lens records hold them
    // before FrmWL reads the design. The second row's medium is left to typeRow.
    auto ws = newDesign(2);
    typeGlassRow(*ws, 1, "10", "50", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeRow(*ws, 2, "10", "-50", "0");
    ws->frmdati.Text1.setText("5");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

// Sends one KeyPress whose text is the character, with key code 0 and no release. Any filtering
// can therefore only be driven by the event's text.
void typeKey(QWidget* box, QChar c) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
}

// swatchColour returns a colour reference, so it is turned into a QColor to compare channels
// against thresholds.
QColor colourOf(const FrmWL& w, int row) {
    return platform::colorFromRef(w.swatchColour(row));
}

} // namespace

TEST(FrmWL, TheLoadShowsTheDesignsWavelengths) {
    auto ws = singlet();
    // The stored weight is 0, yet the weight box below reads "1". The stored colour, by contrast,
    // appears on the swatch unchanged.
    ws->lens.WLWeight[1] = 0;
    ws->lens.WLColour[1] = rgbColour(10, 20, 30);
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    EXPECT_EQ(w.windowTitle(), "WaveLength  Selection");
    EXPECT_EQ(ws->lens.KeepWLColours, "SI");
    // A design with one wavelength checks only the first radio button and shows only the first
    // combo box.
    EXPECT_EQ(w.count(), 1);
    EXPECT_TRUE(w.Option[0]->isChecked());
    EXPECT_FALSE(w.ComboWL[0]->isHidden());
    for (int r = 1; r < FrmWL::Rows; ++r)
        EXPECT_TRUE(w.ComboWL[r]->isHidden()) << r;
    EXPECT_EQ(w.ComboWL[0]->currentText(), "0.54607");
    EXPECT_EQ(w.Text1[0]->text(), "1");
    EXPECT_EQ(w.swatchColour(0), rgbColour(10, 20, 30));
    // Row 3 lies past the design's wavelength count, so its swatch shows a colour of the window's
    // own rather than a stored one.
    EXPECT_EQ(w.swatchColour(3), rgbColour(255, 128, 255));
    EXPECT_TRUE(w.CmdOK->isEnabled());
    // Every combo box offers 24 preset wavelengths. Their texts carry a trailing space, as "0.5875
    // " shows.
    EXPECT_EQ(w.ComboWL[5]->count(), 24);
    EXPECT_EQ(w.ComboWL[5]->itemText(9), "0.5875 ");
    // The list of standard wavelengths has 16 entries, each labelled with its spectral line.
    ASSERT_EQ(w.List1->count(), 16);
    EXPECT_EQ(w.List1->item(9)->text(), "0.5460 micr. (e  line)");

    // The separator lines frame the list of standard wavelengths and its heading; none crosses them.
    const QList<platform::LineControl*> lines = w.findChildren<platform::LineControl*>();
    // The geometry check below is only meaningful if the window creates at least one separator
    // line.
    ASSERT_FALSE(lines.isEmpty());
    for (const QWidget* text :
         {static_cast<QWidget*>(w.List1), static_cast<QWidget*>(w.findChild<QLabel*>("Label11"))})
        for (const platform::LineControl* line : lines)
            EXPECT_FALSE(line->geometry().intersects(text->geometry()))
                << text->objectName().toStdString() << " under a line at " << line->geometry().x();
}

TEST(FrmWL, TheVisiblePresetWithWeightsRecomputesEveryIndexAtCeAndF) {
    auto ws = singlet();
    RecordingFrame frame;
    FrmWL w(*ws, frame);
    w.show();
    // The visible preset fills three rows and shows the Shape2 marker in place of Shape3.
    w.CmdVis_Click();
    EXPECT_FALSE(w.Shape2->isHidden());
    EXPECT_TRUE(w.Shape3->isHidden());
    EXPECT_EQ(w.count(), 3);
    EXPECT_EQ(ws->lens.WLCount, 1); // nothing reaches the design before OK
    w.Text1[1]->setText("0.5");
    w.Text1[2]->setText("0.25");
    // Any message box raised by OK would be recorded here; an empty record shows OK accepted the
    // rows without complaint.
    ScriptedDialogs dialogs;
    w.Cmdok_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(w.isVisible());

    const LensSystem& lens = ws->lens;
    EXPECT_EQ(lens.WLCount, 3);
    // The first wavelength becomes the preset's 0.546, replacing the design's 0.54607.
    EXPECT_EQ(lens.WL[1], 0.546f);
    EXPECT_EQ(lens.WL[2], 0.4861f);
    EXPECT_EQ(lens.WL[3], 0.6562f);
    EXPECT_EQ(lens.WLWeight[3], 0.25f);
    // For each new wavelength, surface 1's index must equal the Schott formula for N-BK7 at that
    // wavelength, while surface 2's index stays at 1.
    for (int k = 1; k <= 3; ++k) {
        glass::GlassRegisters regs;
        regs.GlassKey = "N-BK7";
        regs.Wavelength = lens.WL[k];
        glass::GlassIndexSchott(regs);
        EXPECT_DOUBLE_EQ(indexArray(lens, k)[1], regs.Index);
        EXPECT_EQ(indexArray(lens, k)[2], 1);
    }
    // RecordingFrame counts enable calls, and after OK the count is exactly 1.
    EXPECT_EQ(frame.enabled, 1);
}

TEST(FrmWL, TheOtherPresetsChooseFiveWavelengthsAndTheirWeights) {
    auto ws = singlet();
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    // A pointer to a member function lets both preset buttons run through the same checks.
    struct Case {
        void (FrmWL::*click)();
        QStringList wavelengths;
        QStringList weights;
    };
    const Case cases[] = {
        {&FrmWL::CmdPhot_Click,
         {"0.5460 ", "0.5100 ", "0.6562 ", "0.6100 ", "0.4700 "},
         {"1", ".5", "0.1", ".5", "0.1"}},
        {&FrmWL::CmdScot_Click,
         {"0.5100 ", "0.5460 ", "0.5892 ", "0.4600 ", "0.4200 "},
         {"1", ".5", "0.12", ".52", "0.1"}},
    };
    for (const Case& c : cases) {
        (w.*c.click)();
        // Both presets use five rows, so the sixth combo box is hidden.
        EXPECT_EQ(w.count(), 5);
        EXPECT_TRUE(w.ComboWL[5]->isHidden());
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(w.ComboWL[r]->currentText(), c.wavelengths[r]);
            // Weights are compared as the texts the presets write, for example ".5" next to "0.1".
            EXPECT_EQ(w.Text1[r]->text(), c.weights[r]);
        }
    }
    // These markers reflect the last case run, the scotopic preset.
    EXPECT_FALSE(w.Shape4->isHidden());
    EXPECT_TRUE(w.Shape3->isHidden());
}

TEST(FrmWL, ClosingWithoutOKLeavesTheDesignAsItWas) {
    auto ws = singlet();
    // The index is captured before the window opens. The inner block ends the window's life before
    // the design is checked.
    const double index = ws->lens.IndexWL1[1];
    NoFrameDesignCommands frame;
    {
        FrmWL w(*ws, frame);
        w.show();
        // Checking the fourth radio button raises the row count to 4 and shows the fourth combo
        // box.
        w.Option[3]->setChecked(true);
        EXPECT_EQ(w.count(), 4);
        EXPECT_FALSE(w.ComboWL[3]->isHidden());
        // A wavelength edit and automatic pen colours change only the window. Closing without OK
        // must discard both.
        w.ComboWL[0]->setEditText("0.6562");
        w.CmdAutoPen_Click();
        w.close();
    }
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_EQ(ws->lens.IndexWL1[1], index);
}

TEST(FrmWL, AutomaticPenColoursComeFromTheSpectrumAtTheBoxesWavelengths) {
    auto ws = singlet();
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    // The sixth radio button puts all six rows in use, so every box below is read.
    w.Option[5]->setChecked(true);
    const char* wavelengths[] = {"0.5460", "0.6562", "0.4861", "0.3650", "0.7682", "1.0139"};
    for (int r = 0; r < 6; ++r)
        w.ComboWL[r]->setEditText(wavelengths[r]);
    // Pen colours are taken from each box's typed wavelength, not from the design.
    w.CmdAutoPen_Click();

    const QColor green = colourOf(w, 0);
    EXPECT_LE(green.red(), 10);
    EXPECT_GE(green.green(), 250);
    EXPECT_LE(green.blue(), 10);
    const QColor red = colourOf(w, 1);
    EXPECT_GE(red.red(), 150);
    EXPECT_LE(red.green(), 10);
    EXPECT_LE(red.blue(), 10);
    const QColor blue = colourOf(w, 2);
    EXPECT_GE(blue.blue(), 200);
    EXPECT_GE(blue.green(), 100);
    // Rows 3 to 5 hold 0.365, 0.7682 and 1.0139 µm, which lie outside the visible band, so each
    // must come out near black.
    for (int r = 3; r < 6; ++r) {
        const QColor dark = colourOf(w, r);
        EXPECT_LE(dark.red() + dark.green() + dark.blue(), 30) << wavelengths[r];
    }
    EXPECT_EQ(ws->lens.WL[1], 0.54607f); // the boxes are read, the design is not written
    EXPECT_EQ(ws->lens.WLCount, 1);
}

TEST(FrmWL, TheColourDialogStartsAtTheSwatchAndCancelKeepsIt) {
    auto ws = singlet();
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    w.Option[1]->setChecked(true);
    ScriptedDialogs dialogs;
    // Two answers are queued: the first dialog returns (1,2,3), and the second is cancelled.
    dialogs.answerColor(QColor(1, 2, 3));
    dialogs.answerColor(std::nullopt);
    w.Cmd1_Click(1);
    // The dialog opens at row 1's current swatch colour.
    EXPECT_EQ(dialogs.shown().at(0).initialColor, QColor(0, 0, 255));
    EXPECT_EQ(w.swatchColour(1), rgbColour(1, 2, 3));
    w.Cmd1_Click(1);
    EXPECT_EQ(w.swatchColour(1), rgbColour(1, 2, 3));

    // Row 1 needs a valid wavelength, or OK would refuse the rows. Its colour then lands in
    // WLColour[2] because the design's arrays count from 1.
    w.ComboWL[1]->setEditText("0.4861");
    w.Cmdok_Click();
    EXPECT_EQ(ws->lens.WLColour[2], rgbColour(1, 2, 3));
}

TEST(FrmWL, OnlyDigitsAndThePointCanBeTyped) {
    auto ws = singlet();
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    // Starting from an empty box makes the accepted keys readable as "2.5". The '-' and the '/'
    // each raise one " Invalid entry !" and leave their box unchanged.
    w.Text1[0]->setText("");
    ScriptedDialogs dialogs;
    typeKey(w.Text1[0], QLatin1Char('2'));
    typeKey(w.Text1[0], QLatin1Char('.'));
    typeKey(w.Text1[0], QLatin1Char('-'));
    typeKey(w.ComboWL[0]->lineEdit(), QLatin1Char('/'));
    typeKey(w.Text1[0], QLatin1Char('5'));
    EXPECT_EQ(w.Text1[0]->text(), "2.5");
    EXPECT_EQ(dialogs.texts(), QStringList({" Invalid entry !", " Invalid entry !"}));
    EXPECT_EQ(w.ComboWL[0]->currentText(), "0.54607");
}

TEST(FrmWL, ABadWavelengthKeepsTheWindowOpen) {
    auto ws = singlet();
    NoFrameDesignCommands frame;
    FrmWL w(*ws, frame);
    w.show();
    w.Option[1]->setChecked(true); // the second box is still empty
    ScriptedDialogs dialogs;
    // The empty second box makes OK show the wavelength message, keep the window visible and leave
    // WLCount at 1.
    w.Cmdok_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({" Invalid wavelenght value! "}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ws->lens.WLCount, 1);
}
