#include "platform/WindowPlacement.h"
#include "app/ProgramTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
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
