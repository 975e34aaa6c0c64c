/*
 * Tests the three geometric MTF windows, the MTF curve at one field, through focus and versus
 * field, all built on GeometricMtfFrame and checked on the f/5 paraboloid workspace. makeWindow
 * builds each by index so one loop can check what they share: registry names, captions, defaults,
 * help and error messages. The other tests drive each window's own plot: Command1_Click computes
 * and plots into Picture1 and enables Command2, the text listing, while Command3 runs the focus
 * search. Readouts come through plotMouseMove, which writes modulation and abscissa into the
 * window title.
 */
#include "MirrorWorkspace.h"

#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/windows/FrmMTFGeoField.h"
#include "analysis/mtf/windows/FrmMTFGeotfocus.h"
#include "analysis/mtf/windows/FrmMTFsingleFreq.h"
#include "analysis/mtf/windows/GeometricMtfWindows.h"
#include "analysis/mtf/windows/MtfTextWindow.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::mtf;
using orvex::platform::ScriptedDialogs;

namespace {

// Index 0 is the single-field window, 1 through focus, and any other value the versus-field
// window; the loops below count k from 0 to 2 in that order to match cases[].
std::unique_ptr<GeometricMtfFrame> makeWindow(int which, Workspace& ws, AppState& app) {
    switch (which) {
    case 0:
        return std::make_unique<FrmMTFGeoField>(ws, app);
    case 1:
        return std::make_unique<FrmMTFGeotfocus>(ws, app);
    default:
        return std::make_unique<FrmMTFsingleFreq>(ws, app);
    }
}

} // namespace

TEST(GeometricMtfWindows, OpenFromTheRegistryWithTheirDefaultsAndHelp) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    registerGeometricMtfWindows([&ws]() -> Workspace& { return *ws; }, app);
    struct Case {
        const char* name;
        const char* caption;
        const char* plot;
        const char* text;
        const char* helpTitle;
        int helpLines;
    };
    // Each row holds the registry name, window caption, the two button captions, the help title
    // and the number of help lines; trailing spaces are part of the expected text.
    const Case cases[] = {
        {"FrmMTFGeoField", "Geometric MTF ", "Plot  Geom.MTF ", " Text", "Geometric MTF", 11},
        {"FrmMTFGeotfocus", "Geometric  Through/Focus  MTF", " Geometric MTF Plot", "Geom. MTF  Text",
         "Geometric through/focus MTF", 11},
        {"FrmMTFsingleFreq", "MTF  versus  Field (geometric)", "Plot     MTF     vs. Field", "TEXT",
         "Geometric MTF versus Field", 8},
    };
    for (int k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(platform::windows().isAvailable(QLatin1String(c.name)));
        auto w = makeWindow(k, *ws, app);
        w->show();
        w->Form_Activate();
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->Command1->text(), c.plot);
        EXPECT_EQ(w->Command2->text(), c.text);
        EXPECT_FALSE(w->Command2->isEnabled());
        EXPECT_EQ(w->Text1->text(), "-500.0000");
        EXPECT_EQ(w->Label3->text(), "-500.0000");
        EXPECT_EQ(w->Label15->text(), "Paraboloid.ovx");
        EXPECT_TRUE(w->wavelengthBoxes[0]->isChecked());
        EXPECT_EQ(w->wavelengthBoxes[0]->text(), "0.5500");
        EXPECT_FALSE(w->wavelengthBoxes[1]->isEnabled());
        // Only the first two windows have a field combo; the versus-field window has none.
        EXPECT_EQ(w->ComboField != nullptr, k < 2);
        ScriptedDialogs dialogs;
        w->Help_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].title, c.helpTitle);
        EXPECT_EQ(dialogs.shown()[0].text.count('\n') + 1, c.helpLines);
    }
}

TEST(FrmMTFGeoField, PlotsTheIdealCurveAtFocusReadsOutAndListsItsOwnField) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFGeoField w(*ws, app);
    FrmMTFGeoField other(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(w.Command2->isEnabled());
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_FALSE(test::blank(*w.Picture1));
    const GeometricMtfCurve& c = w.result().curve;
    // At f/5 and 0.55 µm the cutoff is 1 / (0.00055 x 5) = 363.6 cycles/mm, spread over 182 bins.
    EXPECT_EQ(c.bins, 182);
    // Every point but the last lies on the ideal MTF at its rounded frequency, since the
    // paraboloid at focus has no aberration; the last point is the cutoff itself, as the next test
    // checks.
    for (std::size_t i = 0; i + 1 < c.frequency.size(); ++i)
        EXPECT_NEAR(c.tangential[i], IdealMtf(std::nearbyint(c.frequency[i]), c.cutoff), 1e-12);
    // The plot's x axis runs 8% past the cutoff.
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.08 * c.cutoff, 1e-9);
    w.plotMouseMove(100, 0.5);
    EXPECT_EQ(w.windowTitle(), "Geometric MTF ---- Modulation: 0.500  Frequence: 100.000");
    // A real move over the plot reads out there, though the move goes on to the window behind the plot.
    const QPoint middle = w.Picture1->rect().center();
    QMouseEvent move(QEvent::MouseMove, middle, w.Picture1->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Picture1, &move);
    EXPECT_TRUE(w.windowTitle().startsWith("Geometric MTF ---- Modulation: 0."))
        << w.windowTitle().toStdString();
    const QPoint aside(5, 5);
    QMouseEvent away(QEvent::MouseMove, aside, w.client()->mapToGlobal(aside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.client(), &away);
    EXPECT_EQ(w.windowTitle(), "Geometric MTF ");

    // Another window's plot of another field, and a new field chosen here, leave this window's listing.
    w.ComboField->setCurrentIndex(3);
    other.ComboField->setCurrentIndex(2);
    other.Command1_Click();
    ASSERT_TRUE(other.result().valid);
    const Listing listing = w.textListing();
    EXPECT_EQ(listing[1].items[1].text, "0.000");
    // 7 rows besides one for each of the 182 bins.
    EXPECT_EQ(listing.size(), 7u + 182);
    // Queued on the event loop before Command2_Click, the check finds each visible MtfTextWindow,
    // confirms its title and 189-row listing, and closes it with Exit_Click.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* text = qobject_cast<MtfTextWindow*>(top); text && text->isVisible()) {
                EXPECT_EQ(text->windowTitle(), "Geometric MTF data");
                EXPECT_EQ(text->listing().size(), 7u + 182);
                text->Exit_Click();
            }
    });
    w.Command2_Click();

    // A "Max. Freq." of half the cutoff narrows the axis; a box ticked since asks for a new plot first.
    w.TxtMaxFrequency->setText("181.818");
    w.Command1_Click();
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.08 * 181.818, 1e-9);
    // Changing a wavelength box after plotting disables Command2 until a new plot is made.
    w.wavelengthBoxes[0]->click();
    EXPECT_FALSE(w.Command2->isEnabled());
}

TEST(FrmMTFGeoField, FastMirrorPlotsPastAThousandCyclesPerMillimetre) {
    auto ws = test::paraboloidWorkspace();
    // At F/1.8 the cutoff rises to 1 / (0.00055 x 1.8) = 1010.1 cycles/mm, and the last frequency
    // must reach it.
    ws->paraxial.FNumber = 1.8;
    AppState app;
    FrmMTFGeoField w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_NEAR(w.result().curve.cutoff, 1010.1, 0.1);
    EXPECT_NEAR(w.result().curve.frequency.back(), w.result().curve.cutoff, 1e-9);
}

TEST(GeometricMtfWindows, FailuresShowOneMessageAndAFailedFocusChangesNothing) {
    auto ws = test::paraboloidWorkspace();
    ws->lens.WLWeight[1] = 1; // the focus search weighs its rays by wavelength
    AppState app;
    for (int k = 0; k < 3; ++k) {
        auto w = makeWindow(k, *ws, app);
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        ScriptedDialogs dialogs;
        // Plot first at -499.9 so there is a picture to compare after the failed focus search.
        w->Text1->setText("-499.9");
        w->Command1_Click();
        ASSERT_TRUE(dialogs.shown().isEmpty());
        const QImage plotted = w->Picture1->image();
        // With no wavelength ticked, the focus search, a new plot and the listing must each fail
        // with its own one-line message.
        w->wavelengthBoxes[0]->setChecked(false);
        w->Command3_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"ERROR! check data"});
        EXPECT_EQ(w->Text1->text(), "-499.9");
        // A failed focus search leaves both the typed distance and the old plot untouched.
        EXPECT_TRUE(w->Picture1->image() == plotted);
        dialogs.clear();
        w->Command1_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        dialogs.clear();
        w->Command2_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Error!"});
        // Auto-Focus at the paraboloid's focus writes its BFL and plots there.
        w->wavelengthBoxes[0]->setChecked(true);
        dialogs.clear();
        w->Command3_Click();
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(w->Text1->text(), "-500.0000");
        EXPECT_TRUE(w->Command2->isEnabled());
    }
}

TEST(FrmMTFGeotfocus, NegativeDefocusSweepsBothSidesUnderAnAxisOfItsSize) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFGeotfocus w(*ws, app);
    // Text3 holds the defocus half-range, 0.1 mm by default.
    w.show();
    EXPECT_EQ(w.Text3->text(), "0.1");
    EXPECT_EQ(w.frequencyBoxes[2]->text(), "40");
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    const GeometricSweep positive = w.result();
    w.Text3->setText("-0.1");
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // A defocus of -0.1 sweeps the same -0.1 to 0.1 range as 0.1, so the tangential curve matches
    // and the axis still spans 2.3 x 0.1.
    EXPECT_EQ(w.result().tangential, positive.tangential);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 2.3 * 0.1, 1e-12);
    EXPECT_EQ(w.textListing()[8].items[0].text, "-0.10");
    w.plotMouseMove(-0.05, 0.5);
    EXPECT_EQ(w.windowTitle(), "Diffraction Through focus MTF ----   Modulation: 0.500  Defocus: -0.050");
}

TEST(FrmMTFsingleFreq, AxisSpansTheFullFieldEvenAlongXOnly) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFsingleFreq w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    // The axis spans 1.17 times the full field, here FieldY4 = 0.03 degrees.
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.17 * 0.03, 1e-12);
    // With Y set to zero, the full field must come from FieldX4 alone.
    ws->lens.FieldY4 = 0;
    ws->lens.FieldX4 = 0.02;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.17 * 0.02, 1e-12);
    EXPECT_EQ(w.textListing().back().items[0].text, "0.020");
    w.plotMouseMove(0.01, 0.25);
    EXPECT_EQ(w.windowTitle(), "Geometric MTF vs. Field ---- Modulation: 0.250  Field: 0.010");
}
