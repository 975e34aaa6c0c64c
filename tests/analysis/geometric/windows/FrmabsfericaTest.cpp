#include "analysis/geometric/AberrationDesigns.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/ZonalTrace.h"
#include "analysis/geometric/windows/Frmabsferica.h"
#include "analysis/geometric/windows/SphericalFieldDistortionWindows.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmUniv.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;
using orvex::analysis::Frmabsferica;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

const QColor kGreen(0, 255, 0); // the default colour of wavelength 1
const QColor kWhite(255, 255, 255);

// Pixels drawn on a white picture: text is smoothed, so it is counted by what is not background.
int inkPixels(const QImage& image) {
    return image.width() * image.height() - countPixels(image, kWhite);
}

} // namespace

TEST(Frmabsferica, OpensAtTheParaxialFocusAndDrawsEveryPicture) {
    auto ws = concaveMirror("-1000", 0, "50", "1");
    AppState app;
    ScriptedDialogs dialogs;
    Frmabsferica w(*ws, app);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Spherical Aberration  + COMA  (O.S.C.)");
    EXPECT_EQ(w.Text1->text(), "-500.0000");
    EXPECT_EQ(w.Label11->text(), "-500.0000");
    EXPECT_EQ(w.Label14[0]->text(), "0.5461");
    EXPECT_EQ(w.Label14[5]->text(), "0.0000");
    EXPECT_EQ(w.TxtScala->text(), "0");
    ASSERT_NE(w.lastTrace(), nullptr);
    EXPECT_NEAR(w.lastTrace()->LSAWL(1)[20], 0.626, 0.001);

    // The curves of wavelength 1 in its colour, the grid and frame of the transverse plot in their greys.
    EXPECT_GT(countPixels(w.Picture1->image(), kGreen), 100);
    EXPECT_GT(countPixels(w.Picture2->image(), kGreen), 100);
    EXPECT_GT(countPixels(w.Picture2->image(), QColor(192, 192, 192)), 500);
    EXPECT_GT(inkPixels(w.Picture3->image()), 1000);
}

// A paraboloid has no spherical aberration on axis: what the trace finds is rounding noise, and the
// autoscale draws it as the straight line it is, on a scale no finer than the beam's depth of focus.
TEST(Frmabsferica, APerfectParaboloidIsDrawnFlatOnAScaleOfItsDepthOfFocus) {
    auto ws = concaveMirror("-1000", -1, "50");
    AppState app;
    ScriptedDialogs dialogs;
    Frmabsferica w(*ws, app);
    ASSERT_NE(w.lastTrace(), nullptr);
    ASSERT_LT(maxLongitudinalAberration(*w.lastTrace()), 1e-9);
    // f/5 (focal length 500, beam 100) at wavelength 1: a depth of focus of 2 lambda N^2.
    const double lambdaMm = ws->lens.WL[1] / 1000.0;
    const double fullScale = w.Picture1->scaleWidth() / 2.4; // from -1.1 to 1.3 full scales
    EXPECT_GE(fullScale, 2 * lambdaMm * 25 * (1 - 1e-6));

    // The curves lie on the zero line of each plot (the legend, right of the frame, is left out).
    const QImage longitudinal = w.Picture1->image();
    const int zeroColumn = static_cast<int>(longitudinal.width() * 1.1 / 2.4);
    int drawn = 0;
    for (int y = 0; y < longitudinal.height(); ++y)
        for (int x = 0; x < longitudinal.width() * 0.85; ++x)
            if (longitudinal.pixelColor(x, y) == kGreen) {
                ++drawn;
                EXPECT_LE(std::abs(x - zeroColumn), 3) << x << "," << y;
            }
    EXPECT_GT(drawn, 50);
    const QImage transverse = w.Picture2->image();
    drawn = 0;
    for (int y = 0; y < transverse.height(); ++y)
        for (int x = 0; x < transverse.width(); ++x)
            if (transverse.pixelColor(x, y) == kGreen) {
                ++drawn;
                EXPECT_LE(std::abs(y - transverse.height() / 2), 3) << x << "," << y;
            }
    EXPECT_GT(drawn, 50);
}

TEST(Frmabsferica, ATraceThatFailsLeavesNoPictureThatLooksCurrent) {
    auto ws = concaveMirror("-1000", 0, "50");
    AppState app;
    ScriptedDialogs dialogs;
    Frmabsferica w(*ws, app);
    ASSERT_TRUE(dialogs.shown().isEmpty());
    ws->lens.Radius[1] = -40; // the beam no longer fits the sphere

    // A resize recomputes without a box; the command says "ERROR !".
    w.Command2_Click(analysis::Report::InPicture);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w.Command2_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR !"}));
    EXPECT_EQ(w.lastTrace(), nullptr);
    EXPECT_EQ(countPixels(w.Picture1->image(), kGreen), 0);
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(255, 0, 0)), 10); // the status
    EXPECT_EQ(countPixels(w.Picture2->image(), kGreen), 0);
    EXPECT_EQ(inkPixels(w.Picture3->image()), 0);

    // Show TEXT has nothing to report.
    w.CmdText_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR !", "ERROR !"}));
}

TEST(Frmabsferica, ActivationRefreshesTheCaptionsAndKeepsTheTypedBfl) {
    auto ws = concaveMirror("-1000", 0, "50");
    AppState app;
    Frmabsferica w(*ws, app);
    w.Text1->setText("-499.5");
    ws->paraxial.Bfl = -499.25;
    ws->lens.WLColour[1] = 0x0000FF; // red
    w.Form_Activate();
    EXPECT_EQ(w.Text1->text(), "-499.5");
    EXPECT_EQ(w.Label11->text(), "-499.2500");
    EXPECT_EQ(w.Label4[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ASSERT_TRUE(w.Command2_Click());
    // The image plane 0.5 nearer the mirror: the paraxial focus now lies 0.5 beyond it, along the axis.
    EXPECT_NEAR(w.lastTrace()->LSAWL(1)[0], -0.5, 1e-6);
}

TEST(Frmabsferica, AutoFocusMovesThePlaneToTheBestGeometricFocus) {
    auto ws = concaveMirror("-1000", 0, "50");
    AppState app;
    Frmabsferica w(*ws, app);
    w.Command1_Click();
    const double best = numtext::readNumber(w.Text1->text().toStdString());
    // Between the paraxial and the marginal focus of the undercorrected sphere.
    EXPECT_GT(best, -500);
    EXPECT_LT(best, -499.374);
    EXPECT_EQ(w.Text1->text(), QString::fromStdString(numtext::fixedText(best, 4)));
    ASSERT_NE(w.lastTrace(), nullptr);
    EXPECT_NEAR(w.lastTrace()->LSAWL(1)[0], -500 - best, 1e-4);
}

TEST(Frmabsferica, ShowTextReportsTheLastUpdateInTheReportWindow) {
    auto ws = concaveMirror("-1000", 0, "50");
    AppState app;
    analysis::registerSphericalFieldDistortionWindows([&] { return analysis::AberrationContext{*ws, app}; });
    auto* w = platform::windows().window<Frmabsferica>("Frmabsferica");
    ASSERT_NE(w, nullptr);
    w->CmdText_Click();
    auto* report = qobject_cast<reports::FrmUniv*>(platform::windows().loaded("FrmUniv"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Sperical Aberration Data Report");
    EXPECT_TRUE(report->isVisible());
    // Some 70 lines of numbers.
    const QImage page = report->surface->image();
    const QColor back = report->surface->backColor();
    EXPECT_GT(page.width() * page.height() - countPixels(page, back), 10000);
    platform::windows().unloadAll();
}
