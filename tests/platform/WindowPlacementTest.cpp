/*
 * Checks the twip and pixel conversions and CenterForm, which centres a top-level window on the
 * primary screen's free area or an MDI child inside its frame's viewport.
 */
#include "platform/WindowPlacement.h"
#include "platform/MdiFrame.h"
#include "platform/Twips.h"

#include "QtTestApp.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orvex::platform;

TEST(Twips, FifteenToAPixel) {
    // Fifteen twips to a pixel, rounded to nearest: 298/15 is about 19.87 and becomes 20, 7/15
    // about 0.47 becomes 0, and 8/15 about 0.53 becomes 1.
    EXPECT_EQ(twipsToPixels(12000), 800);
    EXPECT_EQ(twipsToPixels(298), 20);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_DOUBLE_EQ(pixelsToTwips(32), 480);
}

TEST(CenterForm, CentresAWindowOnTheScreensFreeArea) {
    orvex::test::qtApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(300, 200);
    window.show();
    CenterForm(&window);
    const QRect frame = window.frameGeometry();
    // A tolerance of 1 covers the pixel lost when an odd leftover width is halved.
    EXPECT_NEAR(frame.left() - area.left(), (area.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.top() - area.top(), (area.height() - frame.height()) / 2, 1);

    // With divisors 3 and 3, the window's left edge sits a third of the leftover width from the
    // area's left.
    CenterForm(&window, 3, 3);
    EXPECT_NEAR(window.frameGeometry().left() - area.left(), (area.width() - frame.width()) / 3, 1);
}

TEST(CenterForm, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    orvex::test::qtApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.width() + 400, area.height() + 300);
    window.show();
    CenterForm(&window);
    // A window larger than the free area is placed at its top-left corner, so its title bar stays
    // on the screen.
    EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft());
}

TEST(CenterForm, CentresAChildWindowInTheFrame) {
    orvex::test::qtApp();
    MdiFrame frame;
    frame.resize(900, 700);
    frame.show();
    auto* child = new QWidget;
    child->resize(200, 100);
    QMdiSubWindow* sub = frame.addChild(child);
    sub->show();
    CenterForm(child);
    const QSize area = frame.mdiArea()->viewport()->size();
    // For a child in the frame, outerWindow is the sub-window, and that sub-window is what
    // CenterForm positions within the MDI viewport.
    EXPECT_EQ(outerWindow(child), sub);
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
}
