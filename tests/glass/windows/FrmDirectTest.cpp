/*
 * Tests FrmDirect, the dialog that turns typed per-wavelength indices into a DIRECT medium for the
 * surface being edited. The fixture supplies the workspace ws, load and loaded for windows, the
 * captured messages and an update counter. setWavelengths fills the lens's 1-based wavelength list
 * from kLines before the dialog opens, since the dialog shows one box per wavelength. The tests
 * cover the accepted case, too few wavelengths, a zero index, and a design that has no wavelengths
 * at all.
 */
#include "GlassWindowsFixture.h"

#include "glass/windows/FrmDirect.h"

#include <QLabel>
#include <QLineEdit>

using namespace orvex;
using namespace orvex::glass;

namespace {

using DirectTest = orvex::test::GlassWindowsTest;

// The first value is the one the dialog assigns to a design without wavelengths.
const float kLines[] = {0.54607f, 0.4861327f, 0.6562725f, 0.5875618f};

// Fills WL[1] to WL[count] and leaves WL[0] untouched.
void setWavelengths(LensSystem& lens, int count) {
    lens.WLCount = static_cast<std::int16_t>(count);
    for (int k = 1; k <= count; ++k)
        lens.WL[k] = kLines[k - 1];
}

} // namespace

TEST_F(DirectTest, TypedIndicesBecomeADirectMediumThatReproducesThem) {
    setWavelengths(ws->lens, 3);
    ws->scratch.EditSurface = 2;
    ws->frmdati.MSFlexGrid1.setRow(2);
    auto* direct = load<FrmDirect>(FrmDirect::Name);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->windowTitle(), "Enter Direct Glass Index");
    EXPECT_EQ(direct->TextA[0]->text(), " 1");
    EXPECT_FALSE(direct->TextA[2]->isHidden());
    // With three wavelengths, the fourth box is hidden.
    EXPECT_TRUE(direct->TextA[3]->isHidden());
    EXPECT_EQ(direct->Label16[1]->text(), ".4861327");

    // Negative indices are accepted, and the sign carries into the grid and into IndexWL.
    direct->TextA[0]->setText(QStringLiteral("-1.51872218"));
    direct->TextA[1]->setText(QStringLiteral("-1.52237629"));
    direct->TextA[2]->setText(QStringLiteral("-1.51432235"));
    direct->Command1_Click();
    // Processes pending deletions so that loaded() sees the dialog as closed.
    test::flushDeletes();

    EXPECT_FALSE(loaded(FrmDirect::Name));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(ws->lens.Medium[2], MediumCode::Direct);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::Medium), "DIRECT");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::GlassIndex), "-1.51872218");
    EXPECT_NEAR(ws->lens.IndexWL1[2], -1.51872218, 1e-8);
    EXPECT_NEAR(ws->lens.IndexWL2[2], -1.52237629, 1e-8);
    EXPECT_NEAR(ws->lens.IndexWL3[2], -1.51432235, 1e-8);
    // With three wavelengths the fourth index stays zero.
    EXPECT_EQ(ws->lens.IndexWL4[2], 0.0);

    // Opened again, the boxes show the recomputed indices.
    auto* again = load<FrmDirect>(FrmDirect::Name);
    EXPECT_EQ(again->TextA[1]->text(), "-1.52237629");
}

TEST_F(DirectTest, TooFewWavelengthsWarnsAndCloses) {
    setWavelengths(ws->lens, 2);
    ws->scratch.EditSurface = 1;
    auto* direct = load<FrmDirect>(FrmDirect::Name);
    direct->TextA[0]->setText(QStringLiteral("1.5"));
    direct->TextA[1]->setText(QStringLiteral("1.6"));
    direct->Command1_Click();
    test::flushDeletes();

    // With two wavelengths OK warns once, closes the dialog and leaves surface 1 as air with index
    // 1.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              "Warning: Min. 3  Refr. Indexes are needed for computing dispersion coefficients.\n"
              "Please Select (at least) three wavelengths in the WaveLengths windows and \n"
              "then enter three refraction indexes .");
    EXPECT_FALSE(loaded(FrmDirect::Name));
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::AirPositive);
    EXPECT_EQ(ws->lens.IndexWL1[1], 1.0);
    EXPECT_NE(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Medium), "DIRECT");
}

TEST_F(DirectTest, AnIndexOfZeroIsRefusedAndTheDialogStaysOpen) {
    setWavelengths(ws->lens, 4);
    ws->scratch.EditSurface = 1;
    auto* direct = load<FrmDirect>(FrmDirect::Name);
    direct->TextA[0]->setText(QStringLiteral("1.5"));
    direct->TextA[1]->setText(QStringLiteral("1.51"));
    direct->TextA[2]->setText(QStringLiteral("0"));
    direct->TextA[3]->setText(QStringLiteral("1.49"));
    direct->Command1_Click();
    test::flushDeletes();

    ASSERT_EQ(messages().size(), 1);
    // The message names the position of the zero entry, and nothing is written to the lens,
    // including the direct coefficient.
    EXPECT_TRUE(messages()[0].contains("wavelength 3"));
    EXPECT_TRUE(loaded(FrmDirect::Name));
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::AirPositive);
    EXPECT_EQ(ws->lens.IndexWL1[1], 1.0);
    EXPECT_EQ(ws->lens.DirectCoef(1, 1), 0.0);
}

TEST_F(DirectTest, ADesignWithoutWavelengthsGetsOneThenOKWarns) {
    useWorkspace(test::loadedWorkspace());
    ws->lens.WLCount = 0;
    ws->scratch.EditSurface = 1;
    auto* direct = load<FrmDirect>(FrmDirect::Name);
    // Opening the dialog gives the design one wavelength, the first value of kLines.
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_FALSE(direct->TextA[0]->isHidden());
    EXPECT_TRUE(direct->TextA[1]->isHidden());
    direct->Command1_Click();
    // One index is fewer than three, so OK warns and the medium stays air.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::AirPositive);
}
