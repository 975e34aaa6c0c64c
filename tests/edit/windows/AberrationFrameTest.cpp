/*
 * Tests AberrationFrame, the shared window frame of the aberration plots. Each window kind gets
 * its own caption and menu order. Help shows a message box. Print asks first and then prints
 * through the platform printer target, and Exit returns maximised windows to normal. FramedWindow
 * counts calls to the resize update hook so the test can see which kinds request it. Dialogs are
 * scripted with ScriptedDialogs, and a printer target set by a test is reset to null at its end.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/AberrationFrame.h"
#include "platform/MdiFrame.h"
#include "platform/Printing.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::analysis;
using orvex::platform::MsgIcon;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;

namespace {

// A window of the frame that counts the updates its resize runs.
class FramedWindow final : public AberrationFrame {
  public:
    FramedWindow(AberrationWindow window, AppState& app) : AberrationFrame(window, app) {}
    int updates = 0;

  protected:
    // Counts calls in place of the real plot update, so resizing a window only bumps the counter.
    void Form_Resize_Update() override { ++updates; }
};

QStringList menuCaptions(const QMenuBar* bar) {
    QStringList captions;
    for (const QAction* a : bar->actions())
        captions << a->text();
    return captions;
}

} // namespace

TEST(AberrationFrame, EachWindowGetsItsMenusInItsOrder) {
    AppState app;
    struct Case {
        AberrationWindow window;
        const char* caption;
        QStringList menus;
    };
    // Menu order differs per window kind. The lateral colour window's last menu is "&Window",
    // without an "s", and the real ray window has no bitmap save.
    const Case cases[] = {
        {AberrationWindow::Frmabsferica,
         "Spherical Aberration  + COMA  (O.S.C.)",
         {"&Exit", "&Print", "&Save as bmp file", "&Help", "&Windows"}},
        {AberrationWindow::FrmDist,
         "Distortion",
         {"&Print", "&Save as bmp file", "&Help", "&Exit", "&Update", "&Windows"}},
        {AberrationWindow::FrmCFS,
         "Chromatic Focal Shift  ( B.F.L. Shift vs WaveLength)",
         {"&Exit", "&Print", "&Save as bmp file", "&Help", "&ExportTo Aberrator", "&Windows"}},
        {AberrationWindow::FrmLatCol,
         "Lateral  Color",
         {"&Exit", "&Print", "&Save as bmp file", "&Help", "&Window"}},
        {AberrationWindow::FrmRealRay, "Real Ray ", {"&Exit", "&Print", "&Help", "&Windows"}},
    };
    for (const Case& c : cases) {
        FramedWindow w(c.window, app);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(menuCaptions(w.menuBar()), c.menus) << c.caption;
    }
    FramedWindow dist(AberrationWindow::FrmDist, app);
    // Only some kinds get an action such as Update or ExportToAberrator, and action returns null
    // for an item the window lacks.
    EXPECT_NE(dist.action(FrameItem::Update), nullptr);
    EXPECT_EQ(dist.action(FrameItem::ExportToAberrator), nullptr);
}

TEST(AberrationFrame, MessageBoxHelpShowsTheWindowsTitleAndLines) {
    AppState app;
    FramedWindow w(AberrationWindow::FrmLatCol, app);
    ScriptedDialogs dialogs;
    w.Help_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& shown = dialogs.shown().front();
    EXPECT_EQ(shown.title, "Distortion and Lateral Color");
    EXPECT_EQ(shown.icon, MsgIcon::Information);
    EXPECT_TRUE(shown.text.startsWith("-LATERAL COLOR- \nThis feature computes the lateral color,which"));
    EXPECT_TRUE(
        shown.text.endsWith("field angle or height.\nThe horizontal scale is the size of the Lateral Color"));
    // A message-box help leaves the application's help topic empty.
    EXPECT_TRUE(app.HelpTopic.empty());
}

TEST(AberrationFrame, PrintAnsweredNoDoesNothingAndYesPrintsOnWhite) {
    AppState app;
    FramedWindow w(AberrationWindow::FrmRayFan, app);
    w.show();
    QTemporaryDir dir;
    // The output is a PDF file in a temporary folder, so whether printing happened can be checked
    // by the file's existence.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("page.pdf");
    printer.setOutputFileName(pdf);
    platform::setPrinterTarget(&printer);
    ScriptedDialogs dialogs;
    dialogs.answerMessage(MsgResult::No);
    w.Print_Click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    dialogs.answerMessage(MsgResult::Yes);
    w.Print_Click();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(dialogs.texts(), QStringList(2, "Do you want to print this window?"));
    // After printing, the window background is expected to be grey again.
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 192, 192));
    platform::setPrinterTarget(nullptr);
}

TEST(AberrationFrame, TheSilentPrintSaysNothingWhenThePrinterFails) {
    AppState app;
    FramedWindow w(AberrationWindow::FrmCFS, app);
    w.show();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so printing to this path fails.
    printer.setOutputFileName("/nonexistent-folder/page.pdf");
    platform::setPrinterTarget(&printer);
    ScriptedDialogs dialogs;
    dialogs.answerMessage(MsgResult::Yes);
    w.Print_Click();
    // The chromatic focal shift window prints silently and shows no error after the question,
    // while the lateral colour window below does show "Print Error!".
    EXPECT_EQ(dialogs.texts(), QStringList({"Do you want to print this window?"}));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 192, 192));

    FramedWindow other(AberrationWindow::FrmLatCol, app);
    other.show();
    dialogs.clear();
    dialogs.answerMessage(MsgResult::Yes);
    other.Print_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Do you want to print this window?", "Print Error!"}));
    platform::setPrinterTarget(nullptr);
}

TEST(AberrationFrame, AResizeRunsTheUpdateOnlyWhereTheWindowAsksForIt) {
    AppState app;
    FramedWindow field(AberrationWindow::Frmcodding, app);
    FramedWindow tilt(AberrationWindow::FrmTilt, app);
    // Showing a window may run the hook, so the counter is reset before the resize that is
    // measured.
    for (FramedWindow* w : {&field, &tilt}) {
        w->show();
        w->updates = 0;
        w->resize(w->width() + 40, w->height() + 30);
    }
    EXPECT_GE(field.updates, 1);
    EXPECT_EQ(tilt.updates, 0);
}

TEST(AberrationFrame, ClosingBringsMaximisedWindowsBackToNormal) {
    using platform::WindowRegistry;
    using platform::WindowState;
    AppState app;
    WindowRegistry& registry = platform::windows();
    registry.registerWindow(
        QStringLiteral("FrameTestBig"), [] { return new QWidget; }, platform::WindowKind::TopLevel);
    QWidget* big = registry.show(QStringLiteral("FrameTestBig"));
    // Another window is maximised so the test can see that closing this frame returns it to
    // normal.
    WindowRegistry::setWindowState(big, WindowState::Maximized);
    FramedWindow w(AberrationWindow::FrmDist, app);
    w.show();
    w.Exit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(WindowRegistry::windowState(big), WindowState::Normal);
    // The helper window is unloaded and pending deletions are flushed before the test ends.
    registry.unload(big);
    orvex::test::flushDeletes();
}
