/*
 * Covers the P-versus-P, dispersion-versus-wavelength and transmission windows, and the registry
 * that opens all five glass diagram windows. Each test builds windows on a fresh Workspace and
 * drives them through their click and mouse handlers. It then checks the PictureBox images by
 * pixel colour, the stored plot values, and the messages collected by ScriptedDialogs. A failing
 * update is expected to raise one message and leave a wholly white picture. The dispersion and
 * transmission windows both take the Workspace's lens, and constructing either leaves it with one
 * wavelength.
 */
#include "core/Workspace.h"
#include "glass/GlassCatalogs.h"
#include "glassplots/windows/FrmDispVsWL.h"
#include "glassplots/windows/FrmPvsP.h"
#include "glassplots/windows/FrmTransmVSWL.h"
#include "glassplots/windows/GlassDiagramWindows.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"
#include "platform/QtTestApp.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace orvex::glassplots {
namespace {

using testing::countPixels;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

// True when every pixel is white, the state each failed update here is checked to leave.
bool allWhite(const platform::PictureBox* picture) {
    const QImage image = picture->image();
    return countPixels(image, kWhite) == image.width() * image.height();
}

class GlassPlotWindowTest : public ::testing::Test {
  protected:
    // A fresh Workspace per test, so the wavelength preset check starts from WLCount 0.
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    platform::ScriptedDialogs dialogs;
};

TEST_F(GlassPlotWindowTest, PvsPPlotsZoomsDrawsALineAndNamesTheGlass) {
    FrmPvsP window(ws->glassRegisters);
    // The wavelength combos hold 24 entries, each text ending in a blank.
    EXPECT_EQ(window.ComboPX1->currentText(), QStringLiteral("0.4358 "));
    EXPECT_EQ(window.ComboPY2->currentText(), QStringLiteral("0.6562 "));
    EXPECT_EQ(window.ComboPX1->count(), 24);

    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    EXPECT_GT(countPixels(window.Picture1->image(), kBlue), 300);
    // values()[c] holds the P1 and P2 arrays of catalog c. Index 0 filled and index 1 still zero
    // show that only the ticked SCHOTT was computed.
    EXPECT_NE(window.values()[0].P1[0], 0.0f);
    EXPECT_EQ(window.values()[1].P1[0], 0.0f) << "OHARA was not ticked";

    // Finds N-BK7's position in the SCHOTT table, which is also its index in values()[0].
    std::size_t bk7 = 0;
    while (glass::schottTable().glasses[bk7].name != "N-BK7")
        ++bk7;
    const double x = window.values()[0].P2[bk7];
    const double y = window.values()[0].P1[bk7];
    const double fullWidth = window.Picture1->scaleWidth();
    // Three left clicks on the same point. The expected 0.421875 is 0.75 cubed, so each zoom keeps
    // three quarters of the width around the click.
    for (int i = 0; i < 3; ++i)
        window.Picture1_MouseDown(Qt::LeftButton, x, y);
    EXPECT_NEAR(window.Picture1->scaleWidth() / fullWidth, 0.421875, 1e-6);
    EXPECT_EQ(window.Picture1->point(x, y), kBlue);

    window.Picture1_MouseMove({}, x, y);
    // The obsolete BK7 has N-BK7's data and the lower catalog position.
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Schott: BK7"));
    EXPECT_TRUE(window.Label2->text().startsWith(QStringLiteral("Abbe(Ve): 64.")));
    EXPECT_FALSE(window.Label8->text().isEmpty());
    // Moving over the form clears Label8 and Label10 but keeps the glass name in Label1.
    window.Form_MouseMove();
    EXPECT_TRUE(window.Label8->text().isEmpty());
    EXPECT_TRUE(window.Label10->text().isEmpty());
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Schott: BK7"));

    // A right-button press then a right-button drag shows Line1 from the press point to x + 0.001,
    // with its second end further right in pixels.
    window.Picture1_MouseDown(Qt::RightButton, x, y);
    window.Picture1_MouseMove(Qt::RightButton, x + 0.001, y);
    EXPECT_FALSE(window.Line1->isHidden());
    EXPECT_DOUBLE_EQ(window.referenceLine().x2, x + 0.001);
    EXPECT_GT(window.Line1->p2().x(), window.Line1->p1().x());

    // An update hides the line and restores the full scale width.
    window.Command1_Click();
    EXPECT_TRUE(window.Line1->isHidden());
    EXPECT_NEAR(window.Picture1->scaleWidth(), fullWidth, 1e-9);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(GlassPlotWindowTest, PvsPFaultLeavesNoStalePictureAndKeepsTheStoredValues) {
    FrmPvsP window(ws->glassRegisters);
    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    const float before = window.values()[0].P1[0];
    // Wavelength 0, with CORNING now ticked too, makes the update fail. The SCHOTT values from the
    // first update must survive, and the old plot must not stay on screen.
    window.ComboPX1->setEditText(QStringLiteral("0"));
    window.CheckCorning->setChecked(true);
    window.Command1_Click();
    EXPECT_EQ(dialogs.shown().size(), 1) << "a wavelength no formula can take";
    EXPECT_TRUE(allWhite(window.Picture1));
    EXPECT_EQ(window.values()[0].P1[0], before);
}

TEST_F(GlassPlotWindowTest, DispersionWindowDrawsTheTickedCurvesAndPresetsAWavelength) {
    // Constructing the window adds one wavelength, 0.54607, to an empty lens; the WL array counts
    // from 1.
    ASSERT_EQ(ws->lens.WLCount, 0);
    FrmDispVsWL window(ws->lens, ws->glassRegisters);
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_FLOAT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_EQ(window.ComboGlass[0]->currentText(), QStringLiteral("AF32ECO"));
    EXPECT_TRUE(window.Check[0]->isChecked());
    EXPECT_FALSE(window.ComboCat[1]->isEnabled());

    window.Command1_Click();
    const int withCurve = countPixels(window.Picture1->image(), kBlack);
    // The test calls the handlers itself, so Check_Click follows setChecked. Fewer black pixels
    // then show that curve 1 is gone.
    window.Check[0]->setChecked(false);
    window.Check_Click(0);
    window.Command1_Click();
    EXPECT_LT(countPixels(window.Picture1->image(), kBlack), withCurve) << "curve 1 is black";
    EXPECT_EQ(countPixels(window.Picture1->image(), kRed), 0);

    // Ticking curve 2 enables its catalog combo. Choosing entry 1, OHARA, loads 420 glasses, and
    // curve 2 draws in red.
    window.Check[1]->setChecked(true);
    window.Check_Click(1);
    EXPECT_TRUE(window.ComboCat[1]->isEnabled());
    window.ComboCat[1]->setCurrentIndex(1);
    window.ComboCat_Click(1);
    EXPECT_EQ(window.ComboCat[1]->currentText(), QStringLiteral("OHARA"));
    EXPECT_EQ(window.ComboGlass[1]->count(), 420);
    window.Command1_Click();
    EXPECT_GT(countPixels(window.Picture1->image(), kRed), 50);

    // 0.4 in Text2 makes the update fail with one message and a white picture.
    window.Text2->setText(QStringLiteral("0.4"));
    window.Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(allWhite(window.Picture1));

    // Help adds an information box whose text has four line breaks, so five lines.
    window.Help_Click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Dispersion vs Wavelength"));
    EXPECT_EQ(dialogs.shown().back().icon, platform::MsgIcon::Information);
    EXPECT_EQ(dialogs.shown().back().text.count(QLatin1Char('\n')), 4);
}

TEST_F(GlassPlotWindowTest, TransmissionWindowPlotsTheTableAndReportsAGlassWithoutOne) {
    // Reads transmission tables from files under the given directory; the glass combo offers 357
    // names.
    FrmTransmVSWL window(ws->lens, ORVEX_PROGRAM_DIR);
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_EQ(window.ComboGlass1->count(), 357);
    window.ComboGlass1->setCurrentText(QStringLiteral("N-BK7"));
    window.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_GT(countPixels(window.Picture1->image(), kRed), 200);
    EXPECT_GT(countPixels(window.Picture1->image(), kGrey), 200);
    // 0.9958 at 0.546 µm for 25 mm: the curve passes through that point.
    EXPECT_EQ(window.Picture1->point(0.546, 0.996), kRed);

    // A glass with no table gives a message naming it and a white picture.
    window.ComboGlass1->setCurrentText(QStringLiteral("SF57HHT"));
    window.Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("No transmission data for SF57HHT"));
    EXPECT_TRUE(allWhite(window.Picture1));

    // A directory without the transmission file raises a second message on update.
    FrmTransmVSWL lost(ws->lens, std::string(ORVEX_PROGRAM_DIR) + "/missing");
    lost.Command1_Click();
    EXPECT_EQ(dialogs.shown().size(), 2) << "a missing transmission file";
    EXPECT_TRUE(allWhite(lost.Picture1));
}

TEST_F(GlassPlotWindowTest, TheFiveWindowsOpenFromTheRegistryAndPlotOnShowing) {
    // Registers the five windows with the workspace and program directory. unloadAndShow opens
    // each by name, and showing runs its update.
    registerGlassDiagramWindows(*ws, ORVEX_PROGRAM_DIR);
    for (const char* name : {"FrmGlassNdVd", "FrmGlassPFE", "FrmPvsP", "FrmDispVsWL", "FrmTransmVSWL"}) {
        SCOPED_TRACE(name);
        QWidget* window = platform::windows().unloadAndShow(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
        auto* picture = window->findChild<platform::PictureBox*>(QStringLiteral("Picture1"));
        ASSERT_NE(picture, nullptr);
        // The P-P diagram starts with no catalog ticked and plots nothing.
        if (QString::fromLatin1(name) != QStringLiteral("FrmPvsP")) {
            EXPECT_FALSE(allWhite(picture)) << "showing the window runs its update";
        }
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Closes the windows and runs pending deletions inside the test, before the fixture's
    // Workspace is destroyed.
    platform::windows().unloadAll();
    test::flushDeletes();
}

} // namespace
} // namespace orvex::glassplots
