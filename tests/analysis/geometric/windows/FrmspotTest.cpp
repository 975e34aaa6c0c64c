/*
 * Tests the detailed polychromatic spot-diagram window on the f/10 spherical mirror from the
 * fixture. Before each test the fixture builds the workspace, shows the window and activates it;
 * afterwards it unloads shell::Frmstampa. The tests cover the opening state, an update with two
 * wavelengths and a field with an X component, and background colours before and after a spot
 * exists. They also cover auto focus and its failure, empty zoom and distance boxes, printing to a
 * PDF, saving a bitmap and opening help.
 */
#include "analysis/geometric/windows/frmspot.h"

#include "SpotWindowFixture.h"
#include "base/NumberText.h"
#include "shell/windows/Frmstampa.h"
#include "shell/windows/ProcessState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

using namespace orvex;
using namespace orvex::geometric;
using namespace orvex::testing;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

class Frmspot : public ::testing::Test {
  protected:
    void SetUp() override {
        ws = mirrorWorkspace();
        window = std::make_unique<frmspot>(*ws);
        window->show();
        // Form_Activate runs after show, so every test starts from an activated window.
        window->Form_Activate();
    }
    // Frmstampa is unloaded after every test so no test leaves a loaded window for the next.
    void TearDown() override { shell::Frmstampa::unload(); }
    // Only message boxes are collected, not file dialogs, so prompts and errors can be compared as
    // plain text.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : shownOf(dialogs, ScriptedDialogs::Kind::Message))
            texts << shown.text;
        return texts;
    }
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<frmspot> window;
    // A fixture member is constructed before SetUp runs, so dialogs raised while the window opens
    // are captured too.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(Frmspot, OpensEmptyWithTheReferenceFocusAndOnlyTheFirstWavelength) {
    EXPECT_EQ(window->windowTitle(), "Detailed Polichromatic SPOT-DIAGRAM ");
    // -500.000 is the mirror's back focus at three decimals, shown both as the reference and as
    // the current value.
    EXPECT_EQ(window->Lbl_bflrif->text(), "-500.000");
    EXPECT_EQ(window->Txtbflattuale->text(), "-500.000");
    EXPECT_EQ(window->Label8->text(), "MIRROR.OTX");
    // 558 rays correspond to a grid half of 13; the smallest ray choice gives 6, as the update
    // case below checks.
    EXPECT_EQ(window->Comboraggi->currentText(), "558");
    EXPECT_EQ(window->gridHalf(), 13);
    EXPECT_EQ(window->ComboField->currentText(), "Field 1");
    EXPECT_EQ(window->Combo1->currentText(), "White");
    EXPECT_EQ(window->SpotDrawn, 0);
    EXPECT_TRUE(window->lbldiamspot->text().isEmpty());
    EXPECT_TRUE(window->Lblraggitot->text().isEmpty());
    // No black pixels means neither a scale bar nor any text has been drawn before the first
    // update.
    EXPECT_EQ(pixelsOf(*window->Picturespot, kBlack), 0);
    EXPECT_TRUE(window->wavelengthBoxes[0]->isChecked());
    for (int k = 1; k < 6; ++k) {
        EXPECT_FALSE(window->wavelengthBoxes[k]->isChecked());
        EXPECT_FALSE(window->wavelengthBoxes[k]->isEnabled()) << k;
    }
    EXPECT_EQ(window->wavelengthBoxes[0]->text(), "0.5876");
    EXPECT_EQ(window->wavelengthBoxes[0]->palette().color(QPalette::Window), kGreen);
    EXPECT_EQ(window->Label16->text(), "Angle");

    // A nonzero object distance makes activation treat the object as finite, so the label becomes
    // Object Height and shows the height with a leading space.
    ws->lens.ObjectDistance = 2000;
    ws->lens.ObjectHeight = 25;
    window->Form_Activate();
    EXPECT_EQ(window->Label16->text(), "Object Height");
    EXPECT_EQ(window->Lblangolo->text(), " 25");
}

TEST_F(Frmspot, UpdateDrawsTheSpotInItsColoursWithItsStatisticsAndLeavesTheDesignAlone) {
    // Wavelength 2 is given the colour value 0xFF0000, which the assertions below expect to appear
    // as blue pixels.
    test_designs::addWavelength(ws->lens, 2, 0.4861f, 0xFF0000);
    ws->lens.FieldX4 = 0.1;
    window->Form_Activate();
    ASSERT_TRUE(window->wavelengthBoxes[1]->isEnabled());
    window->wavelengthBoxes[1]->setChecked(true);
    // Index 3 is Field 4, the field that has just been given an X component.
    window->ComboField->setCurrentIndex(3);
    window->Comboraggi->setCurrentIndex(0);
    EXPECT_EQ(window->gridHalf(), 6);

    window->Cmdeseguispot_Click();

    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(window->SpotDrawn, 1);
    EXPECT_GT(pixelsOf(*window->Picturespot, kBlue), 0);  // wavelength 2 is drawn over wavelength 1
    EXPECT_GT(pixelsOf(*window->Picturespot, kBlack), 0); // scale bar, its number, the Airy circle
    // 0.300 is field 4's Y angle from the fixture, at three decimals.
    EXPECT_EQ(window->Lblangolo->text(), "0.300");
    EXPECT_EQ(window->Lbldiamairy->text(),
              QString::fromStdString(numtext::fixedText(2 * ws->paraxial.AiryRadius, 6)));
    EXPECT_FALSE(window->lbldiamrms->text().isEmpty());
    // The height label must carry exactly three digits after its decimal point.
    EXPECT_EQ(window->lblaltezza->text().size(), window->lblaltezza->text().indexOf('.') + 4);
    // A field with an X component traces the whole pupil and counts the chief ray once more.
    EXPECT_EQ(window->Lblraggivig->text(), " 0");
    // The update must not mark the design as uncentred even though the traced field has an X
    // component.
    EXPECT_EQ(ws->lens.Uncentred, 0);
    EXPECT_EQ(window->Label16->text(), "Angle");
}

TEST_F(Frmspot, BackColourRedrawsTheSpotOnceUpdatedAndOnlyRecoloursBefore) {
    // Before any update a background change only recolours the picture: no green spot appears.
    window->Combo1->setCurrentIndex(1);
    EXPECT_EQ(pixelsOf(*window->Picturespot, kGreen), 0);
    EXPECT_EQ(window->Picturespot->backColor(), kBlack);

    window->Cmdeseguispot_Click();
    // Once a spot exists, a background change redraws it: green spot and black text on the (230,
    // 230, 230) background.
    window->Combo1->setCurrentIndex(2);
    EXPECT_EQ(window->Picturespot->backColor(), QColor(230, 230, 230));
    EXPECT_GT(pixelsOf(*window->Picturespot, kGreen), 0);
    EXPECT_GT(pixelsOf(*window->Picturespot, kBlack), 0);

    // Switching back to the black background redraws the spot, and the frame shows up in white.
    window->Combo1->setCurrentIndex(1);
    EXPECT_GT(pixelsOf(*window->Picturespot, kGreen), 0);
    EXPECT_GT(pixelsOf(*window->Picturespot, kWhite), 0); // the frame in white on black
}

TEST_F(Frmspot, AutoFocusWritesFourDecimalsAndAFailureLeavesBoxAndPlotAsTheyWere) {
    // Auto focus writes a value with four decimals that differs from the starting focus, and draws
    // the spot, so SpotDrawn becomes 1.
    window->Command1_Click();
    EXPECT_TRUE(messages().isEmpty());
    const QString focused = window->Txtbflattuale->text();
    EXPECT_EQ(focused.size(), focused.indexOf('.') + 5);
    EXPECT_NE(focused, "-500.0000");
    EXPECT_EQ(window->SpotDrawn, 1);
    const QImage plot = window->Picturespot->image();

    // With no wavelength checked, auto focus fails with a single message and leaves both the focus
    // box and the picture unchanged.
    window->wavelengthBoxes[0]->setChecked(false);
    window->Command1_Click();
    EXPECT_EQ(messages(), QStringList{"ERROR! check data"});
    EXPECT_EQ(window->Txtbflattuale->text(), focused);
    EXPECT_EQ(window->Picturespot->image(), plot);
}

TEST_F(Frmspot, ZoomBoxEmptyBecomesOneAndAnEmptyDistancePutsTheImageOnTheMirror) {
    window->Txtscala->setText("");
    window->Txtbflattuale->setText("");
    window->Cmdeseguispot_Click();
    // An empty zoom box is rewritten as 1 before the spot is drawn.
    EXPECT_EQ(window->Txtscala->text(), "1");
    // On the mirror the spot is the beam itself: far larger than the picture, and nothing fails.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Frmspot, PrintComputesTheSpotAgainOnLightGreyEvenBeforeTheFirstUpdate) {
    QTemporaryDir dir;
    PdfPrinter printer(dir.filePath("spot.pdf"));
    // The print prompt is answered Yes, and PdfPrinter routes the printout into the temporary PDF
    // file.
    dialogs.answerMessage(MsgResult::Yes);
    window->Print_Click();
    EXPECT_EQ(messages(), QStringList{"Do you want to print this window?"});
    EXPECT_GT(QFileInfo(dir.filePath("spot.pdf")).size(), 0);
    // After printing, the window background reads (192, 192, 192).
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_GT(pixelsOf(*window->Picturespot, kGreen), 0);
    // Printing computes and draws a spot without counting as an update, so SpotDrawn stays 0.
    EXPECT_EQ(window->SpotDrawn, 0);

    // Answering No skips the redraw, so the cleared picture keeps no green pixels.
    dialogs.answerMessage(MsgResult::No);
    window->Picturespot->cls();
    window->Print_Click();
    EXPECT_EQ(pixelsOf(*window->Picturespot, kGreen), 0);
}

TEST_F(Frmspot, SaveAsBitmapAndHelp) {
    QTemporaryDir dir;
    const QString path = dir.filePath("spot.bmp");
    // The scripted file dialog answers with this path; the saved file must read back as a BMP.
    dialogs.answerFile(path);
    window->SaveImage_Click();
    const auto files = shownOf(dialogs, ScriptedDialogs::Kind::File);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].file.title, "Save Screen as Bitmap");
    EXPECT_EQ(QImageReader(path).format(), "bmp");

    bool shown = false;
    // closeNextModal queues a zero-delay timer that closes the help window once its modal loop is
    // running.
    closeNextModal(shown);
    window->Help_Click();
    EXPECT_EQ(shell::appState().HelpTopic, "SpotDiagram");
    EXPECT_TRUE(shown);
}
