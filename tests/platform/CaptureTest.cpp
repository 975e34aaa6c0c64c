/*
 * Checks the three screen-capture calls against a window whose layout is known: a menu bar over a
 * red picture with no margins. A client capture should match the area below the bar exactly. A
 * form capture should take the whole frame, whether the window is top-level or inside an MDI area.
 * Each test shows the window and processes events before capturing, so that the geometry has
 * settled.
 */
#include "platform/Capture.h"

#include "platform/PictureBox.h"
#include "support/QtTestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvex::platform;
using orvex::testing::countPixels;

namespace {

const QColor kRed(255, 0, 0);

// A window with a menu bar over a red picture that fills the rest of it.
struct MenuWindow {
    // Zero margins and spacing, with the bar set as the layout's menu bar, make the picture cover
    // every pixel below the bar, so a client capture should be all red.
    MenuWindow() : picture(new PictureBox(&window)) {
        auto* bar = new QMenuBar(&window);
        bar->addAction(QStringLiteral("&Print"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setMenuBar(bar);
        layout->addWidget(picture);
        window.resize(300, 200);
        picture->setBackColor(kRed);
    }
    QWidget window;
    PictureBox* picture;
};

} // namespace

TEST(Capture, ClientPictureIsTheAreaBelowTheMenuBar) {
    MenuWindow w;
    w.window.show();
    QApplication::processEvents();

    const QRect client = clientArea(&w.window);
    EXPECT_EQ(client, w.picture->geometry());
    const QImage picture = CaptureClientPicture(&w.window);
    ASSERT_EQ(picture.size(), client.size());
    EXPECT_EQ(countPixels(picture, kRed), client.width() * client.height());

    // A 30 by 40 area at 10,20 must come back at that size and still entirely red, which is 1200
    // red pixels.
    const QImage corner = CaptureWindowArea(&w.window, true, 10, 20, 30, 40);
    EXPECT_EQ(corner.size(), QSize(30, 40));
    EXPECT_EQ(countPixels(corner, kRed), 30 * 40);
}

TEST(Capture, FormPictureOfAChildWindowIncludesItsFrame) {
    QMdiArea area;
    area.resize(800, 600);
    MenuWindow w;
    QMdiSubWindow* sub = area.addSubWindow(&w.window);
    area.show();
    sub->resize(400, 300);
    QApplication::processEvents();

    const QImage picture = CaptureFormPicture(&w.window);
    EXPECT_EQ(picture.size(), sub->size());
    EXPECT_GT(picture.height(), w.window.height());
    EXPECT_GT(picture.width(), w.window.width() - 1);
    // The client area sits inside the title bar and borders.
    const QPoint inside = w.window.mapTo(sub, w.picture->geometry().center());
    EXPECT_EQ(picture.pixelColor(inside), kRed);
    // Row 2 at mid-width lies in the title bar, above the client area.
    EXPECT_NE(picture.pixelColor(sub->width() / 2, 2), kRed);
    area.removeSubWindow(&w.window);
}

TEST(Capture, FormPictureOfATopLevelWindowHasItsOuterSize) {
    MenuWindow w;
    w.window.show();
    QApplication::processEvents();
    // The picture is the screen area of the window's frame (left undrawn by the offscreen platform).
    const QImage picture = CaptureFormPicture(&w.window);
    EXPECT_EQ(picture.size(), w.window.frameGeometry().size());
    // The capture starts at the frame's corner, so a position in the picture shifts by the client
    // origin minus the frame origin.
    const QPoint offset = w.window.geometry().topLeft() - w.window.frameGeometry().topLeft();
    EXPECT_EQ(picture.pixelColor(w.picture->geometry().center() + offset), kRed);
}
