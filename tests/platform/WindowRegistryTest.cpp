/*
 * Exercises the program-wide window registry returned by windows(). It covers registering a name
 * with a factory, making windows on first use, case-insensitive lookup, show, unload and
 * unloadAndShow, windows that close themselves, and names declared without a factory. It also
 * covers modal shows, CommandGuard keeping a window alive while its command runs,
 * EventPumpProgress throttling, and MdiFrame menu merging, arranging and window listing. The
 * registry outlives each test, so every test uses its own names, and each test either clears the
 * frame with setFrame(nullptr) or installs its own and clears it afterwards. Windows are deleted
 * through deferred deletion, so flushDeletes must run before a QPointer is checked for null.
 */
#include "platform/WindowRegistry.h"
#include "platform/EventPump.h"
#include "platform/MdiFrame.h"

#include "QtTestApp.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orvex::platform;

namespace {

// Counts each construction through the caller's counter, so a test can tell whether the factory
// ran again. Setting refuseClose makes the window block close(), and with it the registry's
// unload.
class CountedWindow : public QWidget {
  public:
    explicit CountedWindow(int* made) { ++*made; }
    bool refuseClose = false;

  protected:
    // When refuseClose is false the event is not ignored, so the close goes ahead.
    void closeEvent(QCloseEvent* event) override {
        if (refuseClose)
            event->ignore();
    }
};

// Each test registers its own names: the registry lives for the whole test program.
QString registerCounted(const QString& name, int* made, WindowKind kind = WindowKind::Child) {
    // The factory captures the test's counter pointer and increments it on every creation.
    windows().registerWindow(
        name, [made] { return new CountedWindow(made); }, kind);
    return name;
}

} // namespace

TEST(WindowRegistry, AWindowIsMadeOnFirstUseAndKeptWhileLoaded) {
    orvex::test::qtApp();
    // Clears any frame left by another test, so the window is made as a plain top-level widget.
    windows().setFrame(nullptr);
    int made = 0;
    const QString name = registerCounted(QStringLiteral("FrmFirstUse"), &made);
    EXPECT_FALSE(windows().isLoaded(name));
    // window() creates the window without showing it, as the next two checks confirm.
    QWidget* w = windows().window(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(w->isVisible()) << "loaded, not shown";
    EXPECT_EQ(w->objectName(), name);
    // A lowercase name finds the same instance, so lookups ignore case.
    EXPECT_EQ(windows().window(QStringLiteral("frmfirstuse")), w) << "names ignore case";
    EXPECT_EQ(windows().show(name), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(windows().loadedWindows().contains(w));
    // Unloading here leaves the registry with nothing loaded for later tests.
    EXPECT_TRUE(windows().unload(name));
}

TEST(WindowRegistry, UnloadAndShowGivesAFreshWindowAndDeletesTheOld) {
    orvex::test::qtApp();
    windows().setFrame(nullptr);
    int made = 0;
    const QString name = registerCounted(QStringLiteral("FrmFresh"), &made);
    // A QPointer becomes null once its widget is deleted, which lets the test see that the old
    // window really went.
    QPointer<QWidget> first = windows().show(name);
    QWidget* second = windows().unloadAndShow(name);
    EXPECT_EQ(made, 2);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(windows().loaded(name), second);
    EXPECT_FALSE(windows().loadedWindows().contains(first.data()));
    // The old window is deleted through deferred deletion, so its QPointer reads null only after
    // the posted deletes run.
    orvex::test::flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(windows().unload(second));
}

TEST(WindowRegistry, AWindowThatClosesItselfIsUnloadedAndACloseHandlerMayRefuse) {
    orvex::test::qtApp();
    windows().setFrame(nullptr);
    int made = 0;
    const QString name = registerCounted(QStringLiteral("FrmSelfClose"), &made);
    QWidget* w = windows().show(name);
    // Closing from the window's side is noticed by the registry, which then treats the name as
    // unloaded.
    w->close();
    EXPECT_FALSE(windows().isLoaded(name));

    auto* stubborn = static_cast<CountedWindow*>(windows().show(name));
    stubborn->refuseClose = true;
    // A refused close makes unload return false and keeps the same instance loaded.
    EXPECT_FALSE(windows().unload(name));
    EXPECT_EQ(windows().loaded(name), stubborn);
    stubborn->refuseClose = false;
    EXPECT_TRUE(windows().unload(name));
    // Unloading a name with no loaded window returns true.
    EXPECT_EQ(windows().unload(name), true) << "a window that is not loaded counts as unloaded";
}

TEST(WindowRegistry, ANameWithoutItsWindowIsReportedNotAvailable) {
    orvex::test::qtApp();
    // Declares the name without a factory: it counts as registered but not available.
    windows().declareWindow(QStringLiteral("FrmNotYet"));
    EXPECT_TRUE(windows().isRegistered(QStringLiteral("FrmNotYet")));
    EXPECT_FALSE(windows().isAvailable(QStringLiteral("FrmNotYet")));
    EXPECT_TRUE(windows().unavailableWindows().contains(QStringLiteral("FrmNotYet")));
    // Without a factory, neither window() nor unloadAndShow creates anything; both return nullptr.
    EXPECT_EQ(windows().window(QStringLiteral("FrmNotYet")), nullptr);
    EXPECT_EQ(windows().unloadAndShow(QStringLiteral("FrmNotYet")), nullptr);
    EXPECT_FALSE(windows().isRegistered(QStringLiteral("FrmNeverHeardOf")));

    int made = 0;
    // Supplying the factory later turns the declared name into an available one.
    registerCounted(QStringLiteral("FrmNotYet"), &made);
    EXPECT_TRUE(windows().isAvailable(QStringLiteral("FrmNotYet")));
    EXPECT_FALSE(windows().unavailableWindows().contains(QStringLiteral("FrmNotYet")));
}

TEST(WindowRegistry, AModalShowReturnsWhenTheWindowIsHiddenOrUnloaded) {
    orvex::test::qtApp();
    windows().setFrame(nullptr);
    int made = 0;
    const QString name = registerCounted(QStringLiteral("FrmModal"), &made, WindowKind::TopLevel);
    // A zero-delay timer fires inside the event loop that the modal show runs, and hiding the
    // window ends that show.
    QTimer::singleShot(0, [name] { windows().loaded(name)->hide(); });
    QWidget* hidden = windows().show(name, Modality::Modal);
    ASSERT_NE(hidden, nullptr) << "hidden, it stays loaded";
    EXPECT_FALSE(hidden->isVisible());
    // After the modal show returns, the window is no longer modal.
    EXPECT_EQ(hidden->windowModality(), Qt::NonModal);

    QTimer::singleShot(0, [name] { windows().loaded(name)->close(); });
    // Closing unloads the window, so the modal show returns nullptr. Since made is still 1, the
    // second show reused the hidden window instead of making a new one.
    EXPECT_EQ(windows().show(name, Modality::Modal), nullptr) << "closed, it is unloaded";
    EXPECT_EQ(made, 1);
}

TEST(CommandGuard, ARunningCommandKeepsItsWindowLoadedAndCannotStartAgain) {
    orvex::test::qtApp();
    windows().setFrame(nullptr);
    int made = 0;
    const QString name = registerCounted(QStringLiteral("FrmBusy"), &made);
    QPointer<QWidget> w = windows().show(name);
    int started = 0;
    int refused = 0;
    bool unloadAnswer = true;
    // A std::function lets the command queue a copy of itself, imitating a second click on its
    // button while the first run is still going.
    std::function<void()> command = [&] {
        CommandGuard guard(w);
        // A guard that converts to false means a command is already running for this window; the
        // queued second run ends here and is counted as refused.
        if (!guard) {
            ++refused;
            return;
        }
        ++started;
        // While the command lets events through, the user asks for the window again and clicks the
        // command's button again.
        QTimer::singleShot(0, [&] { unloadAnswer = windows().unload(name); });
        QTimer::singleShot(0, [&] { windows().unloadAndShow(name); });
        QTimer::singleShot(0, [&] { w->close(); });
        QTimer::singleShot(0, command);
        // Several rounds of event processing and deferred deletion give the queued unload,
        // unloadAndShow and close every chance to delete the window.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            orvex::test::flushDeletes();
        }
        // A failed ASSERT only leaves this lambda, and the outer checks then report the rest.
        ASSERT_FALSE(w.isNull()) << "the window was deleted under its own command";
        EXPECT_EQ(windows().loaded(name), w.data());
    };
    command();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(refused, 1);
    // The unload asked for during the command returned false, and made staying 1 shows
    // unloadAndShow did not build a second window.
    EXPECT_FALSE(unloadAnswer);
    EXPECT_EQ(made, 1);
    // Once the guard is destroyed, the window is no longer busy and can be unloaded.
    EXPECT_FALSE(CommandGuard::isBusy(w));
    EXPECT_TRUE(windows().unload(name)) << "once the command has ended the window can go";
}

TEST(CommandGuard, ProgressPumpsEventsAtMostEveryIntervalAndAnswersStop) {
    orvex::test::qtApp();
    int ticks = 0;
    QElapsedTimer clock;
    QTimer::singleShot(0, [&] { ++ticks; });
    EventPumpProgress progress;
    // Make sure the interval since any earlier pump has passed.
    QThread::msleep(PumpIntervalMs + 5);
    // Started before the pump's own clock, so it reads at least as long as the pump's: when it shows less
    // than the interval, so did the pump's, however slow the machine. On a slow one the check is left out
    // rather than failed.
    clock.start();
    progress.report(0.5);
    EXPECT_EQ(ticks, 1);
    QTimer::singleShot(0, [&] { ++ticks; });
    const bool stop = progress.stopRequested();
    // The second tick may run only if the interval had already passed, so the check applies only
    // when the clock shows less than the interval.
    if (clock.elapsed() < PumpIntervalMs) {
        EXPECT_EQ(ticks, 1) << "a second call within the interval lets nothing through";
    }
    EXPECT_FALSE(stop);
    QThread::msleep(PumpIntervalMs + 5);
    progress.requestStop();
    EXPECT_TRUE(progress.stopRequested());
    // After another interval the queued tick has run by the time stopRequested answers true.
    EXPECT_EQ(ticks, 2);
}

// A bar repaints at once on each new value: a burst of reports takes at most one new value an interval,
// yet the bar ends on 100, or on the last value reported when the command ends short of it.
TEST(CommandGuard, ProgressBarTakesAValueAnIntervalAndEndsOnTheLast) {
    orvex::test::qtApp();
    QProgressBar bar;
    bar.show();
    int values = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { ++values; });
    // Started before the bar's first value, so a slow machine only allows more values, never fewer.
    QElapsedTimer clock;
    clock.start();
    {
        EventPumpProgress progress(&bar);
        for (int k = 1; k <= 99; ++k)
            progress.report(k / 100.0);
        const qint64 took = clock.elapsed();
        // Allows one value at the start plus one for each whole interval elapsed: if the 99
        // reports took 2.5 intervals, at most 3 values are allowed.
        const int allowed = 1 + static_cast<int>(took / PumpIntervalMs);
        EXPECT_LE(values, allowed);
        // Reporting completion shows 100 at once, whether or not an interval has passed.
        progress.report(1);
        EXPECT_EQ(bar.value(), 100);
        values = 0;
        for (int k = 1; k <= 57; ++k)
            progress.report(k / 100.0);
    }
    // Destroying the progress object leaves the bar on 57, the last value reported.
    EXPECT_EQ(bar.value(), 57);
}

TEST(MdiFrame, TheActiveChildsMenusTakeThePlaceOfTheFrames) {
    orvex::test::qtApp();
    MdiFrame frame;
    windows().setFrame(&frame);
    QMenu* fileMenu = frame.menuBar()->addMenu(QStringLiteral("&File"));
    frame.menuBar()->addMenu(QStringLiteral("&Windows"));
    frame.resize(900, 700);
    frame.show();

    windows().registerWindow(QStringLiteral("FrmWithMenus"), [] {
        auto* w = new QWidget;
        auto* bar = new QMenuBar(w);
        bar->addMenu(QStringLiteral("&Print"));
        bar->addMenu(QStringLiteral("&Help"));
        return w;
    });
    windows().registerWindow(QStringLiteral("FrmPlain"), [] { return new QWidget; });
    auto captions = [&] {
        QStringList list;
        for (QAction* a : frame.menuBar()->actions())
            list.append(a->text());
        return list;
    };
    const QStringList frameMenus = {"&File", "&Windows"};
    EXPECT_EQ(captions(), frameMenus);

    QWidget* withMenus = windows().show(QStringLiteral("FrmWithMenus"));
    // A window shown while a frame is set becomes the frame's only MDI child and its active one.
    EXPECT_EQ(frame.childWindows(), QList<QWidget*>{withMenus});
    EXPECT_EQ(frame.activeChild(), withMenus);
    // The active child's menu bar takes the place of the frame's menus, and the child's own bar is
    // hidden.
    EXPECT_EQ(captions(), QStringList({"&Print", "&Help"}));
    EXPECT_FALSE(MdiFrame::menuBarOf(withMenus)->isVisible()) << "the child's own bar stays hidden";

    QWidget* plain = windows().show(QStringLiteral("FrmPlain"));
    EXPECT_EQ(frame.activeChild(), plain);
    // A child without a menu bar brings the frame's own menus back.
    EXPECT_EQ(captions(), frameMenus);

    frame.activateChild(withMenus);
    EXPECT_EQ(captions(), QStringList({"&Print", "&Help"}));
    EXPECT_TRUE(windows().unloadAll());
    orvex::test::flushDeletes();
    EXPECT_TRUE(frame.childWindows().isEmpty());
    EXPECT_EQ(captions(), frameMenus) << "no child: the frame's menus";
    // The frame gets back the same File menu object it had, not a copy of it.
    EXPECT_EQ(frame.menuBar()->actions().first(), fileMenu->menuAction());
    windows().setFrame(nullptr);
}

// A child that goes while its sub-window stays the active one takes its menus along; the frame's own
// come back instead of an empty bar.
TEST(MdiFrame, TheFramesMenusReturnWhenTheShownChildMenusGo) {
    orvex::test::qtApp();
    MdiFrame frame;
    windows().setFrame(&frame);
    frame.menuBar()->addMenu(QStringLiteral("&File"));
    frame.resize(900, 700);
    frame.show();
    windows().registerWindow(QStringLiteral("FrmGoingWithMenus"), [] {
        auto* w = new QWidget;
        (new QMenuBar(w))->addMenu(QStringLiteral("&Print"));
        return w;
    });
    QWidget* child = windows().show(QStringLiteral("FrmGoingWithMenus"));
    ASSERT_EQ(frame.menuBar()->actions().size(), 1);
    EXPECT_EQ(frame.menuBar()->actions().first()->text(), "&Print");
    // The child is deleted directly while its sub-window stays active; processing events lets the
    // frame react to the deletion.
    delete child;
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.menuBar()->actions().size(), 1);
    EXPECT_EQ(frame.menuBar()->actions().first()->text(), "&File");
    windows().unloadAll();
    orvex::test::flushDeletes();
    windows().setFrame(nullptr);
}

TEST(MdiFrame, ArrangesItsChildrenAndListsThem) {
    orvex::test::qtApp();
    MdiFrame frame;
    windows().setFrame(&frame);
    QMenu* windowMenu = frame.menuBar()->addMenu(QStringLiteral("&Windows"));
    windowMenu->addAction(QStringLiteral("Cascade"));
    frame.setWindowListMenu(windowMenu);
    frame.resize(900, 700);
    frame.show();
    QList<QWidget*> children;
    for (const char* name : {"FrmTileA", "FrmTileB", "FrmTileC"}) {
        windows().registerWindow(QString::fromLatin1(name), [name] {
            auto* w = new QWidget;
            w->setWindowTitle(QString::fromLatin1(name));
            w->resize(200, 150);
            return w;
        });
        children.append(windows().show(QString::fromLatin1(name)));
    }
    // Horizontal tiling gives each child the full viewport width and about a third of its height,
    // stacked from the top.
    frame.tileHorizontally();
    const QSize area = frame.mdiArea()->viewport()->size();
    int top = 0;
    for (QWidget* child : children) {
        const QRect g = child->parentWidget()->geometry();
        EXPECT_EQ(g.left(), 0);
        EXPECT_EQ(g.width(), area.width());
        EXPECT_EQ(g.top(), top);
        EXPECT_NEAR(g.height(), area.height() / 3, 1);
        // Each row must start on the pixel after the previous row's bottom, so the rows leave no
        // gap and do not overlap.
        top = g.bottom() + 1;
    }

    WindowRegistry::setWindowState(children[0], WindowState::Minimized);
    WindowRegistry::setWindowState(children[1], WindowState::Minimized);
    EXPECT_EQ(WindowRegistry::windowState(children[0]), WindowState::Minimized);
    // Minimized children are arranged along the bottom edge of the viewport from left to right,
    // side by side.
    frame.arrangeIcons();
    const QRect icon0 = children[0]->parentWidget()->geometry();
    const QRect icon1 = children[1]->parentWidget()->geometry();
    EXPECT_EQ(icon0.left(), 0);
    EXPECT_EQ(icon0.bottom(), area.height() - 1);
    EXPECT_EQ(icon1.left(), icon0.right() + 1);
    EXPECT_EQ(icon1.top(), icon0.top());

    frame.activateChild(children[2]);
    // Emitting aboutToShow rebuilds the window list: one numbered entry per child in the order
    // shown, with the active child checked.
    emit windowMenu->aboutToShow();
    QStringList items;
    for (QAction* a : windowMenu->actions())
        if (!a->isSeparator())
            items.append(a->text() + (a->isChecked() ? "*" : ""));
    EXPECT_EQ(items, QStringList({"Cascade", "&1 FrmTileA", "&2 FrmTileB", "&3 FrmTileC*"}));
    emit windowMenu->aboutToShow();
    // Five actions are Cascade, one separator and three window entries, so a second rebuild
    // replaces the list instead of adding to it.
    EXPECT_EQ(windowMenu->actions().size(), 5) << "the list is rebuilt, not appended to";
    windows().unloadAll();
    windows().setFrame(nullptr);
}
