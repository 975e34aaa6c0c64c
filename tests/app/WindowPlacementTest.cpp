#include "platform/WindowPlacement.h"
#include "app/ProgramTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using orvex::platform::windows;

namespace orvex::test {

using WindowPlacement = ProgramTest;

// A child window that fits in the frame's client area opens wholly inside it, its close button and
// results in view.
TEST_F(WindowPlacement, ChildWindowsThatFitOpenInsideTheFrame) {
    openReferenceDesign("Newtonian");
    const QRect client(QPoint(0, 0), frame->mdiArea()->viewport()->size());
    for (const char* command :
         {"MnuAnlRonchiGram", "MnuAnlFocaultGram", "MnuZernike", "MnuAnlReal", "MnuAnlFootPrint",
          "MnuTelDesNewton", "MnuTelDesGreg", "MnuTelDesClassicSchmidt"}) {
        SCOPED_TRACE(command);
        shell::shellHooks().markDesignUnmodified(); // a wizard's design is not what this is about
        ASSERT_TRUE(frame->runMenuCommand(command));
        QCoreApplication::processEvents();
        QWidget* child = frame->activeChild();
        ASSERT_TRUE(child);
        const QRect place = platform::outerWindow(child)->geometry();
        if (place.width() <= client.width() && place.height() <= client.height())
            EXPECT_TRUE(client.contains(place))
                << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        else
            EXPECT_TRUE(client.contains(place.topLeft()));
        if (QString::fromLatin1(command).startsWith(QStringLiteral("MnuTelDes"))) {
            shell::shellHooks().markDesignUnmodified();
            openReferenceDesign("Newtonian"); // the wizard cleared the design
        }
    }
}

// At 100, 125 and 150 % display scaling a 1920 x 1080 screen, less its task bar and the frame's title bar,
// leaves the frame 1920 x 1000, 1536 x 795 or 1280 x 658 pixels: the Ghost window, drawn for the largest,
// keeps every control, its buttons and pictures, within the frame's client area, its texts at 7 points
// or more. So do the windows
// that Tile shares the client area between, or their captions fit their controls.
TEST_F(WindowPlacement, WindowsStayUsableOnSmallerScreensAndAfterTile) {
    openReferenceDesign("CookeTriplet");
    // A caption whose 7-point line would be taller than its shrunken control has a smaller font that
    // fits, so that it does not run into the captions above and below it.
    const auto checkFonts = [](QWidget* window) {
        for (const QWidget* control : window->findChildren<QWidget*>())
            if (control->isVisibleTo(window) && control->font().pointSizeF() > 0 &&
                control->font().pointSizeF() < 7.0 - 1e-9) {
                EXPECT_LE(QFontMetrics(control->font()).height(), control->height())
                    << control->metaObject()->className() << " " << control->objectName().toStdString();
            }
    };
    for (const QSize screen : {QSize(1920, 1000), QSize(1536, 795), QSize(1280, 658)}) {
        SCOPED_TRACE(screen.width());
        frame->showNormal();
        frame->resize(screen);
        QCoreApplication::processEvents();
        ASSERT_TRUE(frame->runMenuCommand("MnuAnlGhost"));
        QCoreApplication::processEvents();
        QWidget* ghost = windows().loaded(QStringLiteral("FrmGhost"));
        ASSERT_TRUE(ghost);
        QWidget* viewport = frame->mdiArea()->viewport();
        const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        int controls = 0;
        for (const QWidget* control : ghost->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")) ||
                !control->isVisibleTo(ghost))
                continue;
            ++controls;
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_TRUE(client.contains(place)) << control->objectName().toStdString();
        }
        EXPECT_GE(controls, 20);
        checkFonts(ghost);
        windows().unload(ghost);
        flushDeletes();
    }

    for (const char* command :
         {"MnuAnlGhost", "MnuAnlSpher", "MnuAnlDist", "MnuAnlStandardSpot", "MnuAnlReal"})
        ASSERT_TRUE(frame->runMenuCommand(command)) << command;
    ASSERT_TRUE(frame->runMenuCommand("MnuWinTile"));
    QCoreApplication::processEvents();
    for (QWidget* child : frame->childWindows()) {
        SCOPED_TRACE(child->objectName().toStdString());
        checkFonts(child);
    }
}

// Ctrl+F4, pressed in the active child window, closes it, as its close button does; the frame is left.
TEST_F(WindowPlacement, CtrlF4ClosesTheActiveChild) {
    openReferenceDesign("CookeTriplet");
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlReal"));
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QCoreApplication::processEvents();
    QWidget* child = windows().loaded(QStringLiteral("FrmRealRay"));
    ASSERT_EQ(frame->activeChild(), child);
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused && child->isAncestorOf(focused) ? focused : child;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("FrmRealRay")));
    EXPECT_TRUE(windows().isLoaded(QStringLiteral("Frmdati")));
    EXPECT_TRUE(frame->isVisible());
}

// Help and About open over the frame's client area, below its menu bar.
TEST_F(WindowPlacement, HelpAndAboutOpenBelowTheMenuBar) {
    const int clientTop = frame->mdiArea()->mapToGlobal(QPoint(0, 0)).y();
    for (const char* command : {"MnuHelpGuidaDati", "mnuHelpAbout"}) {
        SCOPED_TRACE(command);
        int top = -1;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isModal()) {
                    top = w->frameGeometry().top();
                    w->close();
                }
        });
        frame->runMenuCommand(command);
        EXPECT_GE(top, clientTop);
    }
}

} // namespace orvex::test
