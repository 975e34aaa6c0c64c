/*
 * Tests the Zernike analysis window. Its grid has 40 rows: a header, then terms 0 to 38 with their
 * descriptions. show() fills the focus box, CmdZernike_Click writes coefficients with six decimals
 * for the typed focus, and a failed command empties the coefficient column and puts its reason in
 * LabelStatus.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/windows/FrmZernike.h"
#include "base/NumberText.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;

TEST(FrmZernike, GridListsTheTermsAndTheBoxesTheFocus) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmZernike w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Zernike Analysis of WaveFront");
    EXPECT_EQ(w.MSFlexGrid1->model().rows(), 40);
    EXPECT_EQ(w.cell(0, 0), "Zernike");
    EXPECT_EQ(w.cell(0, 1), "    Coefficient");
    EXPECT_EQ(w.cell(0, 2), "    Description");
    // Row r holds term r - 1, so row 39 is term 38.
    EXPECT_EQ(w.cell(1, 0), "0");
    EXPECT_EQ(w.cell(39, 0), "38");
    EXPECT_EQ(w.cell(1, 2), "  Piston (Bias) ");
    EXPECT_EQ(w.cell(9, 2), "  Primary Spherical Aberration");
    EXPECT_EQ(w.cell(37, 2), "  Eleventh-order Spherical");
    // Row 38 has no description.
    EXPECT_TRUE(w.cell(38, 2).isEmpty());
    // Row 5 of the first column has its own back colour.
    EXPECT_EQ(w.MSFlexGrid1->model().backColor(5, 0), GridModel::rgb(0, 240, 255));
    w.show();
    EXPECT_EQ(w.Text1->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    EXPECT_TRUE(w.wavelengths.options[0]->isChecked());
}

TEST(FrmZernike, CoefficientsWithSixDecimalsForTheChosenFocus) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmZernike w(*ws, app);
    w.show();
    // The focus is set 0.05 mm past the paraxial one, written with four decimals.
    w.Text1->setText(QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl + 0.05, 4)));
    w.CmdZernike_Click();
    ASSERT_TRUE(w.LabelStatus->text().isEmpty()) << w.LabelStatus->text().toStdString();
    // Rows 1 to 37 each get a coefficient with six decimals; row 38 stays empty.
    for (int r = 1; r <= 37; ++r) {
        const QString text = w.cell(r, 1);
        ASSERT_FALSE(text.isEmpty()) << r;
        EXPECT_EQ(text.size() - text.indexOf('.') - 1, 6) << r;
    }
    EXPECT_TRUE(w.cell(38, 1).isEmpty());
    // Half a tenth of a millimetre of defocus at f/5 dominates the power term.
    const double power = std::abs(w.cell(4, 1).toDouble());
    EXPECT_GT(power, 0.1);
    // Row 4 holds term 3 and row 9 the primary spherical term; the defocus term must be the larger
    // of the two.
    EXPECT_GT(power, std::abs(w.cell(9, 1).toDouble()));
}

TEST(FrmZernike, AFailedCommandEmptiesTheColumnAndSaysWhy) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmZernike w(*ws, app);
    w.show();
    w.CmdZernike_Click();
    ASSERT_FALSE(w.cell(1, 1).isEmpty());
    // An option selected before the design lost that wavelength: its indices are 0.
    w.wavelengths.options[4]->setChecked(true);
    w.CmdZernike_Click();
    EXPECT_FALSE(w.LabelStatus->text().isEmpty());
    // All 39 term rows are emptied, including those the first good run filled.
    for (int r = 1; r <= 39; ++r)
        EXPECT_TRUE(w.cell(r, 1).isEmpty()) << r;
}
