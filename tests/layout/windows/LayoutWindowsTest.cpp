/*
 * Opens Frmlayout, Frmlayout3D and FrmFootPrint on reference designs and checks their starting
 * controls. It then checks how sliders, drags, zoom and update commands, and invalid entries
 * change them. What a picture holds is judged by counting pixels of the colours declared below, so
 * a change to the drawing colours breaks these counts. The last two tests register the windows
 * with registerLayoutWindows and open them through the window registry, one inside an MdiFrame.
 * Both end by unloading every window so that no window outlives the test.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "layout/windows/FrmFootPrint.h"
#include "layout/windows/Frmlayout.h"
#include "layout/windows/Frmlayout3D.h"
#include "layout/windows/LayoutWindows.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "shell/MenuTable.h"
#include "shell/ToolbarTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::layout;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;
using orvex::testing::dragOver;

namespace {

// The exact colours the tests count: axial-fan rays, field-fan rays, lenses in the 2D layout, and
// the 3D wire frame.
const QColor kAxisFan(0, 200, 0);
const QColor kFieldFan(200, 0, 0);
const QColor kLens(0, 0, 255);
const QColor kWire(0, 140, 255);

} // namespace

TEST(Frmlayout, OpensOnTheWholeDesignWithFiveRaysPerFanAtFullField) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    Frmlayout w(*ws, app);
    w.show();
    // The test calls Form_Activate itself after show. It opens on surfaces 1 to 7, 5 rays per fan
    // and the full field of 20, in a picture twice as wide as high.
    w.Form_Activate();
    EXPECT_EQ(w.windowTitle(), "2D- LAYOUT");
    EXPECT_EQ(w.Text1->text(), "1");
    EXPECT_EQ(w.Text2->text(), "7");
    EXPECT_EQ(w.Label14->text(), "5");
    EXPECT_EQ(w.Label12->text(), "Field ");
    EXPECT_EQ(w.Label13->text(), "20");
    EXPECT_EQ(w.Label11->text(), "CookeTriplet.ovx");
    EXPECT_EQ(w.Label16->text(), "50.021");
    EXPECT_EQ(w.Lbllunghmassima->text(), "60.41");
    EXPECT_EQ(w.Combo1->currentText(), "White");
    EXPECT_EQ(w.Picture1->width(), 2 * w.Picture1->height());
    const QImage image = w.Picture1->image();
    EXPECT_GT(countPixels(image, kAxisFan), 100);
    EXPECT_GT(countPixels(image, kFieldFan), 100);
    EXPECT_GT(countPixels(image, kLens), 100);

    // The field slider halfway: the field label follows.
    w.HScroll5->setValue(10);
    EXPECT_EQ(w.Label13->text(), "10");
    // No rays: surfaces only.
    w.HScroll4->setValue(0);
    EXPECT_EQ(w.Label14->text(), "0");
    EXPECT_EQ(countPixels(w.Picture1->image(), kAxisFan), 0);
    EXPECT_GT(countPixels(w.Picture1->image(), kLens), 100);
}

TEST(Frmlayout, UpdateChecksTheRangeAndShowsTheMessage) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    Frmlayout w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    struct Case {
        const char* first;
        const char* last;
        const char* message;
    };
    // Refused cases: first above last, a negative number, 8 past the last surface 7, and a number
    // too large for any surface. Each shows one message with no icon.
    for (const Case c :
         {Case{"3", "2", "First Surface Number can't be higher than Second Surface!"},
          Case{"-1", "7", "Invalid Surface Number!"}, Case{"1", "8", "Invalid Surface Number!"},
          Case{"1", "99999999", "Invalid Surface Number!"}}) {
        w.Text1->setText(QString::fromLatin1(c.first));
        w.Text2->setText(QString::fromLatin1(c.last));
        dialogs.clear();
        w.Command1_Click();
        ASSERT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)}) << c.first << " " << c.last;
        EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::None);
    }
    dialogs.clear();
    w.Text1->setText("2");
    w.Text2->setText("4");
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // An accepted range of 2 to 4 shows no message and keeps the view at 2:1.
    EXPECT_NEAR(w.view().right - w.view().left, 2 * (w.view().top - w.view().bottom), 1e-9);
}

TEST(Frmlayout, ZoomOutAndDragKeepTwoToOneAndUnzoomRestoresTheFit) {
    auto ws = test::openReferenceDesign("Newtonian");
    AppState app;
    Frmlayout w(*ws, app);
    w.show();
    const LayoutView fitted = w.view();
    w.CmdZoomOut_Click();
    EXPECT_NEAR(w.view().width(), 1.21 * fitted.width(), 1e-6);
    // A drag of 1 by 1 is narrower than a thirtieth of the view, so the zoomed-out view stays.
    dragOver(w.Picture1, {0, 0}, {1, -1}); // narrower than a thirtieth: no zoom
    EXPECT_NEAR(w.view().width(), 1.21 * fitted.width(), 1e-6);
    // The pointer lands on whole pixels: the view is the dragged rectangle to a pixel.
    const double pixel = w.view().width() / w.Picture1->width();
    // This 400 by 20 drag is flatter than 2:1, so the view keeps the drag's left and top and grows
    // to 200 high. Pointer rounding allows a pixel of error, or two on the right edge.
    dragOver(w.Picture1, {0, 100}, {400, 80});
    EXPECT_TRUE(w.windowTitle().startsWith("2D-Layout   X:  ")) << w.windowTitle().toStdString();
    EXPECT_NEAR(w.view().left, 0, pixel);
    EXPECT_NEAR(w.view().right, 400, 2 * pixel);
    EXPECT_NEAR(w.view().top, 100, pixel);
    EXPECT_NEAR(w.view().width(), 2 * w.view().height(), 1e-9);
    // Command3 brings back the fitted view.
    w.Command3_Click();
    EXPECT_NEAR(w.view().left, fitted.left, 1e-9);
    EXPECT_NEAR(w.view().right, fitted.right, 1e-9);
}

TEST(Frmlayout, BlackBackgroundDrawsMirrorsAndTheScaleBarInWhite) {
    auto ws = test::openReferenceDesign("Newtonian");
    AppState app;
    Frmlayout w(*ws, app);
    w.show();
    // On the white background, the mirrors and the scale bar give more than 300 black pixels.
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(0, 0, 0)), 300); // mirrors and scale bar
    w.Combo1->setCurrentIndex(1);
    // Combo1_Click is called by hand after setting the index. Index 1 gives a black background,
    // where those items are drawn white.
    w.Combo1_Click();
    const QImage image = w.Picture1->image();
    EXPECT_EQ(w.Picture1->backColor(), QColor(0, 0, 0));
    EXPECT_GT(countPixels(image, QColor(255, 255, 255)), 300);
}

TEST(Frmlayout3D, OpensAsASideViewWireFrameWithThreeRaysPerFan) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Frmlayout3D w(*ws);
    w.show();
    w.Form_Activate();
    EXPECT_EQ(w.windowTitle(), "3D-Layout ");
    EXPECT_TRUE(w.Option1->isChecked());
    // Defaults of the 3D window: side view, wire frame, 3 rays per fan, and the length and focal
    // labels matching the 2D window.
    EXPECT_EQ(w.Combo1->currentText(), "24");
    EXPECT_EQ(w.Combo4->currentText(), "8");
    EXPECT_EQ(w.Combo2->currentText(), "White");
    EXPECT_EQ(w.Combo3->currentText(), "3/4");
    EXPECT_EQ(w.HScrollX->value(), 0);
    EXPECT_EQ(w.HScrollY->value(), 90);
    EXPECT_EQ(w.HScrollZ->value(), 0);
    EXPECT_TRUE(w.CheckVIGN->isChecked());
    EXPECT_EQ(w.Label14->text(), "3");
    EXPECT_EQ(w.Label16->text(), "50.021");
    EXPECT_EQ(w.Lbllunghmassima->text(), "60.41");
    EXPECT_EQ(w.Picture1->width(), 2 * w.Picture1->height());
    const QImage image = w.Picture1->image();
    EXPECT_GT(countPixels(image, kWire), 200);
    EXPECT_GT(countPixels(image, kAxisFan), 50);
    EXPECT_GT(countPixels(image, kFieldFan), 50);

    w.HScroll3->setValue(0);
    EXPECT_EQ(w.Label14->text(), "0");
    EXPECT_EQ(countPixels(w.Picture1->image(), kAxisFan), 0);
    // The ray label does not simply repeat the slider value: a slider value of 30 shows 61.
    w.HScroll3->setValue(30);
    EXPECT_EQ(w.Label14->text(), "61");
}

TEST(Frmlayout3D, ShadedModelFillsTheLensesAndRotationKeepsTheZoom) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Frmlayout3D w(*ws);
    w.show();
    w.Option3->setChecked(true);
    // Option3 selects the shaded model, and Layout3DUpdate redraws it. The lenses must fill at
    // least 3000 pixels, with no wire colour left.
    w.Layout3DUpdate();
    const QImage shaded = w.Picture1->image();
    EXPECT_LT(countPixels(shaded, QColor(255, 255, 255)), shaded.width() * shaded.height() - 3000);
    EXPECT_EQ(countPixels(shaded, kWire), 0);

    // The drag from x = -20 to 10 gives a view about 30 wide. Turning the model with HScrollY must
    // not change that width.
    dragOver(w.Picture1, {-20, 10}, {10, -5});
    const LayoutView zoomed = w.view();
    EXPECT_NEAR(zoomed.width(), 30, 0.5);
    w.HScrollY->setValue(60);
    EXPECT_EQ(w.view().width(), zoomed.width());
    w.Command3_Click();
    // Command3 goes back to the fitted view, which is wider than the zoom.
    EXPECT_NEAR(w.view().width(), w.fit().view.width(), 1e-9);
    EXPECT_GT(w.view().width(), 30);
}

TEST(Frmlayout3D, ADesignThatCannotBeDrawnLeavesNoOldPicture) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Frmlayout3D w(*ws);
    w.show();
    EXPECT_GT(countPixels(w.Picture1->image(), kWire), 200);
    // Zero semi-diameters, thicknesses, back focal length and image height leave nothing to draw.
    // After MnuUpdate_Click the picture is invalid, the wire frame is gone, and the length label
    // is empty.
    for (int i = 1; i <= 6; ++i)
        ws->lens.SemiDiam[i] = 0;
    ws->paraxial.Bfl = 0;
    for (int i = 1; i <= 6; ++i)
        ws->lens.Thickness[i] = 0;
    ws->paraxial.ImageHeight = 0;
    w.MnuUpdate_Click();
    EXPECT_FALSE(w.picture().valid);
    EXPECT_EQ(countPixels(w.Picture1->image(), kWire), 0);
    EXPECT_TRUE(w.Lbllunghmassima->text().isEmpty());
}

TEST(FrmFootPrint, OpensWithTheFootprintOfFieldOneOnSurfaceOne) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    FrmFootPrint w(*ws);
    // FrmFootPrint opens on surface 1 and field 1 out of 6 listed surfaces. The picture is square,
    // and vignetting there is 0.00.
    w.show(); // the first resize plots
    EXPECT_EQ(w.windowTitle(), "FOOT PRINT  Diagram");
    EXPECT_EQ(w.ComboSurface->count(), 6);
    EXPECT_EQ(w.ComboSurface->currentText(), "1");
    EXPECT_EQ(w.ComboField->currentText(), "1");
    EXPECT_EQ(w.Picture1->width(), w.Picture1->height());
    ASSERT_TRUE(w.result().valid);
    EXPECT_EQ(w.Label4->text(), "0.00");
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(0, 240, 0)), 1000);

    // The full field on the last surface of the stop's element is partly vignetted.
    w.ComboField->setCurrentIndex(3);
    w.ComboSurface->setCurrentIndex(3);
    w.Command1_Click();
    EXPECT_EQ(w.Label4->text(), QString::fromStdString(w.result().vignettingText));
    EXPECT_NE(w.Label4->text(), "0.00");
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(50, 50, 50)) +
                  countPixels(w.Picture1->image(), QColor(180, 180, 180)),
              0);

    // Text that names no surface: a message in the picture, no old dots, no percentage.
    w.ComboSurface->setEditText("x");
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_EQ(countPixels(w.Picture1->image(), QColor(0, 240, 0)), 0);
    EXPECT_TRUE(w.Label4->text().isEmpty());

    // Activation lists the surfaces again and selects surface 1 without plotting.
    w.Form_Activate();
    EXPECT_EQ(w.ComboSurface->currentText(), "1");
    EXPECT_FALSE(w.result().valid);
}

TEST(FrmFootPrint, HelpShowsItsElevenLines) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    FrmFootPrint w(*ws);
    ScriptedDialogs dialogs;
    w.MnuHelp_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "FOOTPRINT DIAGRAM");
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Information);
    const QStringList lines = dialogs.shown()[0].text.split('\n');
    // The help text is one message titled FOOTPRINT DIAGRAM with an information icon and exactly
    // 11 lines.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], " Displays the Footprint of the beam superimposed on any surface.");
    EXPECT_EQ(lines[10], " Plot Footprint button performs the Footprint Analisys.");
}

TEST(LayoutWindows, RegisteredUnderTheNamesTheMenusAndToolbarOpen) {
    AppState app;
    auto ws = test::openReferenceDesign("CookeTriplet");
    // The workspace is handed over as a getter returning a reference, so ws must outlive the
    // registered windows. unloadAll at the end closes them.
    registerLayoutWindows([&ws]() -> Workspace& { return *ws; }, app);
    for (const char* item : {"MnuAnlLayout", "MnuAnlLayout3D", "MnuAnlFootPrint"}) {
        const shell::MenuItem* menu = shell::findMenuItem(item);
        ASSERT_NE(menu, nullptr) << item;
        // Each menu item's command names a window. That name, converted from its stored text, must
        // be available in the registry.
        EXPECT_TRUE(platform::windows().isAvailable(
            QString::fromUtf8(menu->command.window.data(), qsizetype(menu->command.window.size()))))
            << item;
    }
    EXPECT_NE(qobject_cast<Frmlayout*>(platform::windows().window("Frmlayout")), nullptr);
    platform::windows().unloadAll();
}

// Opened inside the frame, both layouts show the focal length at once: the activation that comes with
// the first show is theirs too.
TEST(LayoutWindows, OpenedInTheFrameTheyShowTheFocalLength) {
    AppState app;
    auto ws = test::openReferenceDesign("CookeTriplet");
    platform::MdiFrame frame;
    frame.resize(1400, 900);
    frame.show();
    // The frame is set before registering, so unloadAndShow opens each window inside it.
    // processEvents lets the activation that comes with the first show run before the focal label
    // is read.
    platform::windows().setFrame(&frame);
    registerLayoutWindows([&ws]() -> Workspace& { return *ws; }, app);
    auto* flat = qobject_cast<Frmlayout*>(platform::windows().unloadAndShow("Frmlayout"));
    ASSERT_NE(flat, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(flat->Label16->text(), "50.021");
    auto* solid = qobject_cast<Frmlayout3D*>(platform::windows().unloadAndShow("Frmlayout3D"));
    ASSERT_NE(solid, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(solid->Label16->text(), "50.021");
    platform::windows().unloadAll();
    // The frame is cleared after unloadAll, and pending deletions are flushed so no window
    // survives into the next test.
    platform::windows().setFrame(nullptr);
    orvex::test::flushDeletes();
}
