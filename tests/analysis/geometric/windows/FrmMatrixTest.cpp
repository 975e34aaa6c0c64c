/*
 * Tests the matrix spot-diagram window FrmMatrix on a mirror design with two added wavelengths.
 * The fixture builds the window, shows it and activates it. CmdEsMatrix_Click then traces the
 * matrix into Picture6, with one column per wavelength, each in that wavelength's colour, and its
 * labels. cellPixels locates a cell through Picture6's user coordinates and counts one colour in
 * it. messages() keeps only the message boxes out of everything ScriptedDialogs recorded.
 */
#include "analysis/geometric/windows/FrmMatrix.h"

#include "SpotWindowFixture.h"
#include "base/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace orvex;
using namespace orvex::geometric;
using namespace orvex::testing;
using orvex::platform::MsgIcon;
using orvex::platform::ScriptedDialogs;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

class FrmMatrixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ws = mirrorWorkspace();
        // The added wavelengths take slots 2 and 3, while the design's own wavelength stays in
        // slot 1.
        test_designs::addWavelength(ws->lens, 2, 0.6563f, 0x0000FF); // red
        test_designs::addWavelength(ws->lens, 3, 0.4861f, 0xFF0000); // blue
        window = std::make_unique<FrmMatrix>(*ws);
        window->show();
        window->Form_Activate();
    }
    QList<ScriptedDialogs::Shown> messages() const {
        return shownOf(dialogs, ScriptedDialogs::Kind::Message);
    }
    // Pixels of the colour within 60 units of the cell centre (x, y).
    int cellPixels(double x, double y, const QColor& colour) const {
        const platform::PictureBox& p = *window->Picture6;
        const QRect cell(QPoint(int(p.toPixelX(x - 60)), int(p.toPixelY(y + 60))),
                         QPoint(int(p.toPixelX(x + 60)), int(p.toPixelY(y - 60))));
        return countPixels(p.image().copy(cell), colour);
    }
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<FrmMatrix> window;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FrmMatrixTest, OpensEmptyWithTheDesignsTitleAndTheReferenceFocus) {
    EXPECT_EQ(window->windowTitle(), "MATRIX  Spot-Diagram (Individual SpotDiagram for each  wavelength)");
    EXPECT_EQ(window->Label8->text(), "MIRROR.OTX");
    EXPECT_EQ(window->Lbl_bflriferimento->text(), "-500.000");
    EXPECT_EQ(window->Txtattualematrix->text(), "-500.000");
    EXPECT_EQ(window->Combo2->currentText(), "Automatic BAR");
    // Before any run, the grid half-size is 13 and Picture6 has no black pixels.
    EXPECT_EQ(window->gridHalf(), 13);
    EXPECT_EQ(window->heightLabels[0]->text(), "0");
    EXPECT_EQ(pixelsOf(*window->Picture6, kBlack), 0);
}

TEST_F(FrmMatrixTest, ColumnsRunByWavelengthEachInItsColourWithItsLabels) {
    window->Txtattualematrix->setText("0");
    window->Comboraggi->setCurrentIndex(0);
    window->CmdEsMatrix_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(window->Txtattualematrix->text(), "0"); // traced to the paraxial focus, the box keeps its text
    // Columns run by ascending wavelength, not by slot: .4861 from slot 3 comes first and .5876
    // from slot 1 second.
    EXPECT_EQ(window->Label4[0]->text(), " .4861");
    EXPECT_EQ(window->Label4[1]->text(), " .5876");
    EXPECT_EQ(window->Label4[2]->text(), " .6563");
    EXPECT_TRUE(window->Label4[3]->text().isEmpty());
    // 2.44 * 0.5876 * 10 / 1000 = 0.01433744, shown as "0.0143".
    EXPECT_EQ(window->Label31[1]->text(),
              QString::fromStdString(numtext::fixedText(2.44 * 0.5876f * 10 / 1000, 4)));
    // The blue, green and red columns sit at x -350, -210 and -70, and no red appears in the green
    // column.
    EXPECT_GT(cellPixels(-350, 450, kBlue), 0);
    EXPECT_GT(cellPixels(-210, 450, kGreen), 0);
    EXPECT_GT(cellPixels(-70, 0, kRed), 0);
    EXPECT_EQ(cellPixels(-210, 0, kRed), 0);
    EXPECT_EQ(window->kindLabels[3]->text(), "Angle");
    EXPECT_EQ(window->valueLabels[3]->text(), " .3");
    EXPECT_EQ(window->heightLabels[3]->text(), "2.62");
    EXPECT_EQ(window->heightLabels[1]->objectName(), "Label12");

    // The back colour acts at once and the matrix waits for the next update.
    window->Combo1->setCurrentIndex(1);
    EXPECT_EQ(pixelsOf(*window->Picture6, kGreen), 0);
    EXPECT_EQ(window->Picture6->backColor(), kBlack);
}

TEST_F(FrmMatrixTest, ATiltedDesignKeepsItsUncentredFlag) {
    // A tilt with Uncentred set to 1 must still trace and leave the flag unchanged.
    ws->lens.WorkTiltA[1] = 0.001;
    ws->lens.Uncentred = 1;
    window->CmdEsMatrix_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(ws->lens.Uncentred, 1);
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);
}

TEST_F(FrmMatrixTest, ZoomAutoFocusAndHelp) {
    // An empty scale box is filled with "1" by auto focus.
    window->Txtscalamatrix->clear();
    window->Command1_Click();
    EXPECT_EQ(window->Txtscalamatrix->text(), "1");
    const QString focused = window->Txtattualematrix->text();
    // The focused BFL is written with exactly four digits after its point.
    EXPECT_EQ(focused.size(), focused.indexOf('.') + 5);
    EXPECT_GT(pixelsOf(*window->Picture6, kGreen), 0);

    window->Help_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Matrix Spot-Diagram");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(
        messages()[0].text.startsWith(" The matrix spot diagram representation is a convenient way of \n"));
    EXPECT_TRUE(messages()[0].text.endsWith("(box,circle, \n Airy disk size)."));
}

TEST_F(FrmMatrixTest, AFiniteObjectWithoutNumericalApertureFailsWithTheMessage) {
    // A finite object distance with NA 0 fails with one message and leaves the kind label of
    // column 3 empty.
    ws->lens.ObjectDistance = 5000;
    ws->paraxial.NA = 0;
    window->CmdEsMatrix_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "ERROR! check data");
    EXPECT_EQ(window->kindLabels[3]->text(), "");
}
