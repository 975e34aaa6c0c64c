/*
 * Drives the interferogram window through its buttons. One test opens it on an off-axis
 * CookeTriplet field and checks the defaults, the peak-to-valley and RMS labels and a grey fringe
 * picture; a second click with tilt and another palette must change the picture but not the
 * statistics. Another test types a defocus on a paraboloid and compares the Strehl label with the
 * expected point spread function peak, on two grid sizes. The remaining tests cover a zero fringe
 * step, which reports through the status text without a dialog, and the help box.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/DefocusedParaboloid.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/windows/FrmInterferogram.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Counts pixels whose three channels are equal and strictly between 0 and 255. Pure black and pure
// white are excluded, so only the fringe greys count.
int greyPixels(const QImage& image) {
    // Converting first makes pixelColor read every source format the same way.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            n += c.red() == c.green() && c.green() == c.blue() && c.red() > 0 && c.red() < 255 ? 1 : 0;
        }
    return n;
}

} // namespace

TEST(FrmInterferogram, UpdateShowsStatisticsAndGreyFringes) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    ws->lens.FieldY1 = 14; // an off-axis field has fringes to show
    AppState app;
    FrmInterferogram w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Interferogram");
    // The second grid option is the one checked by default.
    EXPECT_TRUE(w.gridOptions[1]->isChecked());
    EXPECT_EQ(w.Text3->text(), "0.5");
    EXPECT_EQ(w.Combo1->currentText(), "Grey");
    w.show();
    // Showing the window fills the focus field with the paraxial BFL to four decimals.
    EXPECT_EQ(w.Text1->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    w.CmdInterF_Click();
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    EXPECT_EQ(w.Label6->text().toStdString(), numtext::fixedText(w.statistics().peakValley, 4));
    EXPECT_EQ(w.Label8->text().toStdString(), numtext::fixedText(w.statistics().rms, 4));
    EXPECT_GT(w.statistics().peakValley, 0.5);
    const QImage image = w.Picture5->image();
    EXPECT_GT(greyPixels(image), 1000);
    // A corner pixel lies outside the pupil and stays white.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 255, 255)); // outside the pupil

    // The tilt changes the picture, not the statistics.
    const QString peakValley = w.Label6->text();
    // A tilt of 3 and the second palette entry; after the next click the grey count must drop to
    // zero and red pixels must appear.
    w.Text4->setText(QStringLiteral("3"));
    w.Combo1->setCurrentIndex(1);
    w.CmdInterF_Click();
    EXPECT_EQ(w.Label6->text(), peakValley);
    EXPECT_EQ(greyPixels(w.Picture5->image()), 0);
    EXPECT_GT(countPixels(w.Picture5->image(), QColor(255, 0, 0)), 10);
}

// On axis out of focus the Strehl ratio is the peak of the point spread function, on a ring about the
// centre for a wave of defocus or more, at the coarse grid and at a fine one.
TEST(FrmInterferogram, OnAxisOutOfFocusReadsThePeakOfThePsf) {
    auto ws = test::defocusedParaboloid();
    AppState app;
    FrmInterferogram w(*ws, app);
    w.show();
    const double wavelengthMm = opdWavelengthMm(ws->lens, 1);
    for (const double waves : {1.0, 2.0}) {
        // Yields the focus text to type for the given waves of defocus and the Strehl value
        // expected at that defocus.
        const auto [focus, peak] = test::paraboloidTypedDefocus(ws->paraxial.Bfl, waves, wavelengthMm, -1);
        // Grid options 0 and 2 are a coarse grid and a fine one; each pass is checked within 0.01.
        for (const std::size_t grid : {0u, 2u}) {
            w.Text1->setText(QString::fromStdString(focus));
            w.gridOptions[grid]->setChecked(true);
            w.CmdInterF_Click();
            ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
            EXPECT_NEAR(w.Label19->text().toDouble(), peak, 0.01) << waves << " " << grid;
        }
    }
}

TEST(FrmInterferogram, NoFringeStepKeepsTheStatisticsAndSaysWhy) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmInterferogram w(*ws, app);
    w.show();
    // A fringe step of 0 cannot draw fringes. The statistics must still be filled, the reason must
    // go to status(), and no dialog may appear.
    w.Text3->setText(QStringLiteral("0"));
    ScriptedDialogs dialogs;
    w.CmdInterF_Click();
    EXPECT_FALSE(w.status().isEmpty());
    EXPECT_FALSE(w.Label6->text().isEmpty());
    EXPECT_EQ(greyPixels(w.Picture5->image()), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(FrmInterferogram, HelpShowsItsTextInAnInformationBox) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmInterferogram w(*ws, app);
    ScriptedDialogs dialogs;
    w.Help_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& shown = dialogs.shown().front();
    EXPECT_EQ(shown.title, "INTERFEROGRAM");
    EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
    // Eleven newlines mean the help text has twelve lines.
    EXPECT_EQ(shown.text.count('\n'), 11);
    EXPECT_TRUE(shown.text.startsWith("This window displays the wavefront aberration"));
    EXPECT_TRUE(shown.text.endsWith("Also Peak to Valley, Rms and Strehl ratio values are displayed."));
}
