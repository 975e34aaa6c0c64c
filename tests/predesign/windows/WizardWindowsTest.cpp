/*
 * Drives the four mirror-telescope wizards from the frame's pre-design menu, through the
 * WizardTest fixture, the way a user does. The worked-example table feeds the main test and the
 * failure test. Each test then checks one part of the path: the typed boxes, the calculation's
 * labels, the hand-over into the lens data model and its window, and the update that follows.
 * Other tests cover messages and help boxes, window sizes and placement, stretching layout, focus
 * selection, the windows menu, bitmap saving and closing. The scripted dialogs answer and record
 * every message, so a test reads what was shown instead of waiting on a modal box.
 */
#include "WizardTestSupport.h"

#include "platform/PictureBox.h"
#include "platform/WindowPlacement.h"
#include "predesign/windows/FrmCouder.h"
#include "predesign/windows/Frmcassegrain.h"
#include "predesign/windows/Frmgregory.h"
#include "predesign/windows/Frmnewton.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::WindowRegistry;
using orvex::platform::windows;
using orvex::platform::WindowState;

namespace {

using Row = std::array<std::string, 7>;

// One wizard run: the menu command and window to open, the texts typed per box, the label texts
// expected after Command1, and the hand-over button pressed. It also holds the first three grid
// rows, seven cells each, the expected magnitude of the updated EFL, and the four field texts.
struct WorkedExample {
    const char* command;
    const char* window;
    std::map<std::string, std::string> boxes;
    std::map<std::string, std::string> labels;
    const char* okButton;
    std::array<Row, 3> rows;
    double efl;
    std::array<std::string, 4> field; // full field and points 1 to 3
};

// The order here matters: the failure test indexes this table with the position of its own cases,
// which list the same four wizards in the same order. In every example the expected EFL equals the
// value typed into Text1.
const WorkedExample kExamples[] = {
    {"MnuTelDesNewton",
     "Frmnewton",
     {{"Text1", "1000"}, {"Text2", "200"}, {"Text4", "200"}, {"Text3", "20"}},
     {{"Label20", "5.00"},
      {"Label21", "79.20"},
      {"Label22", "56.00"},
      {"Label23", "2.52"},
      {"Label24", "28.00"},
      {"Label25", "2.5000"}},
     "CommandOK",
     {{{"", " 28", " 0", " 828", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
       {"AS", " 100", "-2000", "-800", "AIR (Negat)", "- 1", "CONIC"},
       {"", " 39.5976", " 0", "0", "AIR (Posit)", "+ 1", "SPHERE"}}},
     1000,
     {" 10", " 0", " 4", " 7"}},
    {"MnuTelDesCass",
     "Frmcassegrain",
     {{"Text1", "3000"}, {"Text2", "1000"}, {"Text3", "250"}, {"Text4", "200"}, {"Text5", "30"}},
     {{"Label59", "-2000.000"}, {"Label15", "-900.000"}, {"Label16", "-700.000"}, {"Label17", "82.00"},
      {"Label20", "32.80"},     {"Label24", "42.04"},    {"Label18", "3.000"},    {"Label19", "900.000"},
      {"Label21", "12.00"},     {"Label52", "96.29"},    {"Label53", "344.72"},   {"Label54", "105.11"},
      {"Label55", "61.47"},     {"Label29", "-1"},       {"Label30", "-4.0000"},  {"Label31", "-0.6444"},
      {"Label32", "0"},         {"Label33", "-1.0952"},  {"Label34", "-5.0714"},  {"Label35", "0"},
      {"Label36", "7.2500"}},
     "CommandRitchey",
     {{{"", " 52.5548299572416", " 0", " 708.2", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
       {"AS", " 125", "-2000", "-700", "AIR (Negat)", "- 1", "CONIC"},
       {"", " 41", "-900", "0", "AIR (Posit)", "+ 1", "CONIC"}}},
     3000,
     {" 15", " 0", " 6", " 10.5"}},
    {"MnuTelDesGreg",
     "Frmgregory",
     {{"Text1", "3000"}, {"Text2", "600"}, {"Text3", "250"}, {"Text4", "100"}, {"Text5", "20"}},
     {{"LblPrimaryRadius", "-1200.000"},
      {"LblSecondaryRadius", "291.666"},
      {"LblSeparation", "-775.000"},
      {"LblSecondaryDiameter", "78.08"},
      {"LblFocusDistance", "175.00"},
      {"LblMagnification", "-5.000"},
      {"LblBackFocalLength", "875.000"},
      {"LblObstruction", "31.23"},
      {"LblApertureRatio", "12.00"},
      {"LblK1Classic", "-1"},
      {"LblK2Classic", "-0.4444"},
      {"LblK1Aplanatic", "-0.9819"},
      {"LblK2Aplanatic", "-0.4803"},
      {"LblK1SphericalPrimary", "0"},
      {"LblK2SphericalPrimary", "-2.4286"},
      {"LblK1SphericalSecondary", "-1.2240"},
      {"LblK2SphericalSecondary", "0"}},
     "CommandAplan",
     {{{"", " 39.04", " 0", " 794.52", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
       {"AS", " 125", "-1200", "-775", "AIR (Negat)", "- 1", "CONIC"},
       {"", " 39.04", " 291.666", "0", "AIR (Posit)", "+ 1", "CONIC"}}},
     3000,
     {" 10", " 0", " 4", " 7"}},
    {"MnuTelDesCouder",
     "FrmCouder",
     {{"Text1", "1000"}, {"Text2", "30"}, {"Text3", "200"}},
     {{"LblPrimaryRadius", "-5714.286"},
      {"LblSecondaryRadius", "923.078"},
      {"LblSeparation", "-2000"},
      {"LblSecondaryDiameter", "60"},
      {"LblMagnification", "0.35"},
      {"LblBackFocalLength", "300.000"},
      {"LblObstruction", "30.00"},
      {"LblApertureRatio", "5.00"},
      {"LblK1", "-7.99709"},
      {"LblK2", "-0.67228"}},
     "CommandCouderanast",
     {{{"", " 30", " 0", " 2015", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
       {"AS", " 100", "-5714.286", "-2000", "AIR (Negat)", "- 1", "CONIC"},
       {"", " 30", " 923.078", "0", "AIR (Posit)", "+ 1", "CONIC"}}},
     1000,
     {" 0", " 0", " 0", " 0"}},
};

// Fixture alias, so every test below starts from a fresh frame with the lens data window and
// wizards registered.
class MirrorWizards : public test::WizardTest {};

} // namespace

// Walks every worked example from the menu through calculation and hand-over into the lens data
// model and window.
TEST_F(MirrorWizards, WorkedExamplesFromTheMenuToAnUpdatedDesign) {
    for (const WorkedExample& ex : kExamples) {
        SCOPED_TRACE(ex.window);
        // A null result means the command did not load a window under that name, so the loop
        // iteration stops there.
        WizardFrame* wizard = open(ex.command, ex.window);
        ASSERT_NE(wizard, nullptr);
        // Opening a wizard also loads the lens data window that receives its design.
        ASSERT_TRUE(windows().isLoaded("Frmdati"));
        // Before any successful calculation no OK-type button may be enabled.
        EXPECT_FALSE(anyOkEnabled(wizard));

        type(wizard, ex.boxes);
        // Command1 runs the calculation from the typed boxes and fills the result labels.
        click(wizard, "Command1");
        for (const auto& [name, text] : ex.labels)
            EXPECT_EQ(label(wizard, name), text) << name;
        // After a success every OK-type button of the wizard is enabled, not only the one pressed
        // below.
        for (const QPushButton* b : wizard->okButtons())
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

        // Left-overs of an earlier design that the hand-over must not carry into the telescope.
        LensSystem& lens = workspace().lens;
        // Surface 1's inner obstruction and surface 2's decentre must come back as 0, while
        // wavelength 2 must survive; the checks after the hand-over test all three.
        lens.ObsInner[1] = 5;
        lens.DecenterY[2] = 1;
        lens.WL[2] = 0.65627f;
        click(wizard, ex.okButton);

        // The hand-over must not raise any message box; the joined texts show which one appeared.
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
        // A successful hand-over minimizes the wizard.
        EXPECT_EQ(WindowRegistry::windowState(wizard), WindowState::Minimized);
        const FrmdatiModel& m = workspace().frmdati;
        // Four rows are the header row plus three surfaces; the grid is read from row 1 and column
        // 1.
        ASSERT_EQ(m.MSFlexGrid1.rows(), 4);
        for (int s = 1; s <= 3; ++s)
            for (int col = 1; col <= 7; ++col)
                EXPECT_EQ(m.MSFlexGrid1.text(s, col), ex.rows[s - 1][col - 1]) << s << "," << col;
        // The surface count is written with a leading blank, like the positive cells of the grid
        // rows.
        EXPECT_EQ(m.txtnumsup.text(), " 3");
        EXPECT_EQ(lens.SurfaceCount, 3);
        // The stop is surface 2, the row marked "AS".
        EXPECT_EQ(lens.Stop, 2);
        // The field is given as image height, and the four texts below are the full field and
        // points 1 to 3.
        EXPECT_TRUE(m.OptionImgHeight.value());
        EXPECT_EQ(
            (std::array<std::string, 4>{m.Txtangolo.text(), m.Txt1y.text(), m.Txt2y.text(), m.Txt3y.text()}),
            ex.field);
        EXPECT_EQ(lens.ObsInner[1], 0);
        EXPECT_EQ(lens.DecenterY[2], 0);
        // The hand-over sets wavelength 1 to 0.54607 and leaves the wavelength 2 written above
        // untouched.
        EXPECT_FLOAT_EQ(lens.WL[1], 0.54607f);
        EXPECT_FLOAT_EQ(lens.WL[2], 0.65627f);
        // The update ran: the paraxial data of the telescope are there.
        EXPECT_NEAR(std::fabs(workspace().paraxial.Efl), ex.efl, ex.efl * 0.01);
        // The lens data window shows what its model holds.
        auto* lensData = windows().window<Frmdati>("Frmdati");
        ASSERT_NE(lensData, nullptr);
        // The widget shows the same " 3" the model holds, so the window was refreshed from its
        // model.
        EXPECT_EQ(lensData->txtnumsup->text(), " 3");
        // Clearing the recorded dialogs lets the next example's empty-log check start from
        // nothing.
        dialogs.clear();
    }
}

// Checks values that the grid's rounded texts cannot show: the Newtonian diagonal's tilt and the
// Ritchey conics.
TEST_F(MirrorWizards, TheNewtonianDiagonalIsTiltedAndTheConicsAreFullPrecision) {
    WizardFrame* newton = open("MnuTelDesNewton", "Frmnewton");
    ASSERT_NE(newton, nullptr);
    type(newton, kExamples[0].boxes);
    click(newton, "Command1");
    click(newton, "CommandOK");
    // The diagonal, surface 3, is tilted by pi/4, that is 45 degrees, to within 1e-15.
    EXPECT_NEAR(workspace().lens.TiltA[3], 0.7853981633974475, 1e-15);
    EXPECT_EQ(workspace().lens.TiltOrder[3], 1);

    WizardFrame* cass = open("MnuTelDesCass", "Frmcassegrain");
    ASSERT_NE(cass, nullptr);
    type(cass, kExamples[1].boxes);
    click(cass, "Command1");
    click(cass, "CommandRitchey");
    // -23/21 and -71/14 are the Ritchey conics shown rounded as -1.0952 and -1.0714's neighbour
    // -5.0714 in Label33 and Label34; the lens must hold them unrounded.
    EXPECT_NEAR(workspace().lens.Conic[2], -23.0 / 21.0, 1e-12);
    EXPECT_NEAR(workspace().lens.Conic[3], -71.0 / 14.0, 1e-12);
    // The Cassegrain wizard was opened after the Newtonian hand-over, so this 0 shows that opening
    // it reset the diagonal's tilt.
    EXPECT_EQ(workspace().lens.TiltA[3], 0) << "opening a wizard clears the tilts of the design before";
}

// Each wizard must show its error text, keep or turn OK disabled on failure, and hand nothing
// over.
TEST_F(MirrorWizards, AFailedCalculationShowsItsMessageAndDisablesOk) {
    struct Case {
        const char* command;
        const char* window;
        std::map<std::string, std::string> failing;
        const char* message;
        const char* okButton;
    };
    const Case cases[] = {
        // F = E fails at the diagonal's offset.
        {"MnuTelDesNewton", "Frmnewton", {{"Text4", "1000"}}, "Data Input ERROR !", "CommandOK"},
        // EFL = F1: the magnification is 1.
        {"MnuTelDesCass", "Frmcassegrain", {{"Text1", "1000"}}, "Data Input ERROR! ", "CommandCass"},
        // A diameter too large for any number.
        {"MnuTelDesGreg", "Frmgregory", {{"Text3", "1E999"}}, "Data Input ERROR! ", "CommandClassic"},
        {"MnuTelDesCouder", "FrmCouder", {{"Text2", "100"}}, "Data Input ERROR! ", "CommandCouderanast"},
    };
    // The index also selects kExamples[i] as the succeeding input, so these cases follow the
    // table's order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.window);
        WizardFrame* wizard = open(c.command, c.window);
        ASSERT_NE(wizard, nullptr);
        // The surface count taken before any hand-over shows later whether a disabled OK still
        // changed the design.
        const int surfaces = workspace().lens.SurfaceCount;

        // A first calculation from empty boxes fails: OK stays disabled.
        click(wizard, "Command1");
        // Empty boxes give exactly one message, and the next line checks that it carries the
        // application title.
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(dialogs.shown().first().title, platform::applicationTitle()) << "no title of its own";
        EXPECT_FALSE(anyOkEnabled(wizard));

        // After a success, a failure disables OK again, and nothing can be handed over.
        type(wizard, kExamples[i].boxes);
        click(wizard, "Command1");
        EXPECT_TRUE(anyOkEnabled(wizard));
        // Only the failing box changes; the other boxes keep the succeeding example's texts.
        type(wizard, c.failing);
        click(wizard, "Command1");
        // The log was not cleared, so the second failure brings the count to two.
        EXPECT_EQ(dialogs.texts().size(), 2);
        EXPECT_FALSE(anyOkEnabled(wizard));
        // The click helper would stop the test on a disabled button, so the click is sent
        // directly; the surface count then shows that nothing reached the design.
        QMetaObject::invokeMethod(wizard->findChild<QPushButton*>(c.okButton), "click");
        EXPECT_EQ(workspace().lens.SurfaceCount, surfaces) << "nothing was handed over";
        // The failed wizard stays open; a real hand-over would have minimized it.
        EXPECT_NE(WindowRegistry::windowState(wizard), WindowState::Minimized);
        dialogs.clear();
    }
}

// The edit after the calculation must not reach the design; OK hands over what Command1 last
// computed.
TEST_F(MirrorWizards, OkHandsOverTheLastCalculationNotTheEditedBoxes) {
    WizardFrame* wizard = open("MnuTelDesNewton", "Frmnewton");
    ASSERT_NE(wizard, nullptr);
    type(wizard, kExamples[0].boxes);
    click(wizard, "Command1");
    // The EFL box changes after the calculation, and no new calculation is run.
    type(wizard, {{"Text1", "1500"}});
    click(wizard, "CommandOK");
    // -2000 is the primary radius of the 1000 mm calculation (see the Newtonian example's row 2),
    // not of the edited 1500.
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(2, 3), "-2000");
    // The labels still show the earlier calculation, since none ran after the edit.
    EXPECT_EQ(label(wizard, "Label20"), "5.00");
}

// A failing calculation leaves the labels it filled before failing, next to those of the earlier
// success.
TEST_F(MirrorWizards, PartOfAFailedCalculationStaysShown) {
    WizardFrame* wizard = open("MnuTelDesNewton", "Frmnewton");
    ASSERT_NE(wizard, nullptr);
    type(wizard, kExamples[0].boxes);
    click(wizard, "Command1");
    // F = E: the diagonal's axes are computed again before the offset fails.
    type(wizard, {{"Text4", "1000"}});
    click(wizard, "Command1");
    // Label22 and Label21 changed from the successful run's 56.00 and 79.20, so they were computed
    // again with F = E.
    EXPECT_EQ(label(wizard, "Label22"), "200.00");
    EXPECT_EQ(label(wizard, "Label21"), "282.84");
    // Label23 and Label25 read as in the successful run.
    EXPECT_EQ(label(wizard, "Label23"), "2.52");
    EXPECT_EQ(label(wizard, "Label25"), "2.5000");
}

// Each wizard's Help shows one information box with its own title, a known line count and a known
// last line.
TEST_F(MirrorWizards, HelpBoxes) {
    struct Case {
        const char* command;
        const char* window;
        const char* title;
        int lines;
        const char* lastLine;
    };
    const Case cases[] = {
        {"MnuTelDesNewton", "Frmnewton", "Newtonian Predesign", 7, "Step 6 - Repeat step 2,3,4 and 5"},
        {"MnuTelDesCass", "Frmcassegrain", "Two-mirrors Cassegrain-type Predesign", 9,
         "Step 7 - Repeat step 3,4 and 5"},
        {"MnuTelDesGreg", "Frmgregory", "Two-mirrors Gregory type Predesign", 9,
         "Step 7 - Repeat step 3,4 and 5"},
        {"MnuTelDesCouder", "FrmCouder", "Two-mirrors Schwarzschild-Couder type Predesign", 9,
         "Step 7 - Repeat step 3,4 and 5"},
    };
    for (const Case& c : cases) {
        WizardFrame* wizard = open(c.command, c.window);
        ASSERT_NE(wizard, nullptr);
        // The log is cleared after opening, so only the help box is counted.
        dialogs.clear();
        wizard->Help->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& shown = dialogs.shown().first();
        EXPECT_EQ(shown.title, QString::fromLatin1(c.title));
        EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
        // Lines are counted by splitting the text on newline characters.
        const QStringList lines = shown.text.split('\n');
        EXPECT_EQ(lines.size(), c.lines) << c.window;
        EXPECT_EQ(lines.last(), QString::fromLatin1(c.lastLine));
    }
    WizardFrame* cass = open("MnuTelDesCass", "Frmcassegrain");
    dialogs.clear();
    cass->Help->trigger();
    // value(2) is the third line; the expected text ends in a blank that must not be trimmed.
    EXPECT_EQ(dialogs.texts().first().split('\n').value(2),
              "Step 3 - Select the button(Cass.,R.-Chr.,Dall-K..) to analyze the project ")
        << "the Cassegrain's help keeps its trailing blank";
}

// Outer window sizes are those of the frame's subwindow, not of the wizard widget inside it.
TEST_F(MirrorWizards, WindowsOpenAtTheirSizeTheCassegrainAtAThirdOfTheFrame) {
    struct Case {
        const char* command;
        const char* window;
        QSize size;
    };
    const Case cases[] = {{"MnuTelDesNewton", "Frmnewton", {720, 467}},
                          {"MnuTelDesCass", "Frmcassegrain", {873, 580}},
                          {"MnuTelDesGreg", "Frmgregory", {747, 513}},
                          {"MnuTelDesCouder", "FrmCouder", {693, 500}}};
    for (const Case& c : cases) {
        WizardFrame* wizard = open(c.command, c.window);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(platform::outerWindow(wizard)->size(), c.size) << c.window;
        EXPECT_EQ(wizard->windowTitle().isEmpty(), false);
    }
    QWidget* cass = platform::outerWindow(open("MnuTelDesCass", "Frmcassegrain"));
    const QSize area = frame->mdiArea()->viewport()->size();
    // The Cassegrain's window sits a third of the free viewport space from the left and top,
    // within 2 pixels.
    EXPECT_NEAR(cass->x(), (area.width() - cass->width()) / 3, 2);
    EXPECT_NEAR(cass->y(), (area.height() - cass->height()) / 3, 2);
}

// Doubling the window's width must stretch the controls horizontally and redraw the sketch at the
// new size.
TEST_F(MirrorWizards, ControlsStretchWithTheWindowAndTheSketchIsRedrawn) {
    auto* newton = qobject_cast<Frmnewton*>(open("MnuTelDesNewton", "Frmnewton"));
    ASSERT_NE(newton, nullptr);
    const QRect before = newton->CommandOK->geometry();
    const QImage sketchBefore = newton->Picture1->image();
    QWidget* outer = platform::outerWindow(newton);
    // Only the width doubles; processing events lets the resize and relayout run before the
    // checks.
    outer->resize(outer->width() * 2, outer->height());
    QCoreApplication::processEvents();
    // The button's x doubles within 4 pixels, while its height stays fixed.
    EXPECT_NEAR(newton->CommandOK->x(), before.x() * 2, 4);
    EXPECT_EQ(newton->CommandOK->height(), before.height());
    // The sketch image is rebuilt at about twice its width, within 8 pixels.
    EXPECT_NEAR(newton->Picture1->image().width(), sketchBefore.width() * 2, 8);
    // The sketch has lines on its white: something besides the back colour is drawn.
    const QImage sketch = newton->Picture1->image();
    // Every second pixel in both directions is sampled; more than 200 non-white samples count as a
    // drawn sketch.
    int drawn = 0;
    for (int y = 0; y < sketch.height(); y += 2)
        for (int x = 0; x < sketch.width(); x += 2)
            drawn += sketch.pixelColor(x, y) != Qt::white;
    EXPECT_GT(drawn, 200);
}

// A focus-in on an entry box selects all its text.
TEST_F(MirrorWizards, EntryBoxesSelectTheirTextOnFocus) {
    auto* couder = qobject_cast<FrmCouder*>(open("MnuTelDesCouder", "FrmCouder"));
    ASSERT_NE(couder, nullptr);
    couder->Text2->setText("30");
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent straight to the box, with processEvents letting any queued handling finish
    // before the check.
    QCoreApplication::sendEvent(couder->Text2, &focus);
    QCoreApplication::processEvents();
    EXPECT_EQ(couder->Text2->selectedText(), "30");
}

// The windows menu is filled when it is about to show, and SaveImage writes the window as a bitmap
// or nothing on Cancel.
TEST_F(MirrorWizards, WindowsMenuListsTheOpenWindowsAndSaveWritesABitmap) {
    WizardFrame* wizard = open("MnuTelDesGreg", "Frmgregory");
    ASSERT_NE(wizard, nullptr);
    // The menu is empty until aboutToShow fills it, so the signal is emitted by hand.
    emit wizard->MnuWindows->aboutToShow();
    QStringList items;
    for (const QAction* a : wizard->MnuWindows->actions())
        items << a->text();
    // Two entries, the last naming the Gregory wizard.
    EXPECT_EQ(items.size(), 2);
    EXPECT_TRUE(items.last().endsWith("Two-Mirror Gregory type"));

    QTemporaryDir dir;
    const QString path = dir.filePath("gregory.bmp");
    // The scripted file dialog answers with this path, as if the user had chosen it.
    dialogs.answerFile(path);
    wizard->SaveImage->trigger();
    EXPECT_EQ(dialogs.shown().first().title, "Save Screen as Bitmap");
    const QImage saved(path);
    // The bitmap covers the whole outer window.
    EXPECT_EQ(saved.size(), platform::outerWindow(wizard)->size());
    // An empty answer acts as Cancel, and the file is removed first so its absence shows nothing
    // was written.
    dialogs.answerFile(QString());
    QFile::remove(path);
    wizard->SaveImage->trigger();
    EXPECT_FALSE(QFileInfo::exists(path)) << "Cancel writes nothing";
}

// Closing a wizard with Exit unloads it and brings a maximized lens data window back to normal.
TEST_F(MirrorWizards, ClosingAWizardRestoresAMaximisedWindow) {
    WizardFrame* wizard = open("MnuTelDesNewton", "Frmnewton");
    ASSERT_NE(wizard, nullptr);
    QWidget* lensData = windows().loaded("Frmdati");
    WindowRegistry::setWindowState(lensData, WindowState::Maximized);
    wizard->Exit->trigger();
    // Deletion is deferred, so it is flushed before checking that the wizard is no longer loaded.
    test::flushDeletes();
    EXPECT_FALSE(windows().isLoaded("Frmnewton"));
    EXPECT_EQ(WindowRegistry::windowState(lensData), WindowState::Normal);
}
