#include "platform/ScrolledPicture.h"

#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

using namespace orvex::platform;

namespace {

struct Pane {
    // By default a surface of 600 x 400 pixels, in a host of the given client size.
    Pane(int w, int h, int surfaceWidthTwips = 9000, int surfaceHeightTwips = 6000)
        : pane(&host, surfaceWidthTwips, surfaceHeightTwips) {
        host.resize(w, h);
        host.show();
        QApplication::processEvents();
        pane.SetScrollBars();
    }
    int border() const { return 2 * pane.picOuter->frameWidth(); }
    int hbarHeight() const { return pane.hbarMarble->sizeHint().height(); }
    int vbarWidth() const { return pane.vbarMarble->sizeHint().width(); }
    QWidget host;
    ScrolledPicture pane;
};

} // namespace

TEST(ScrolledPicture, BarsShowOnlyWhereTheSurfaceDoesNotFit) {
    struct Case {
        const char* name;
        int extraWidth; // host client size beyond surface + border
        int extraHeight;
        bool horizontal;
        bool vertical;
    };
    // The horizontal bar's height (or the vertical bar's width) can tip the other direction over.
    const Case cases[] = {
        {"fits both ways", 50, 50, false, false},
        {"exactly as large", 0, 0, false, false},
        {"only wider", -10, 200, true, false},
        {"wider, then the horizontal bar makes it taller", -10, 5, true, true},
        {"only taller", 200, -10, false, true},
        {"taller, then the vertical bar makes it wider", 5, -10, true, true},
        {"larger both ways", -100, -100, true, true},
    };
    for (const Case& k : cases) {
        Pane probe(700, 500);
        Pane p(600 + probe.border() + k.extraWidth, 400 + probe.border() + k.extraHeight);
        EXPECT_EQ(p.pane.hbarMarble->isVisible(), k.horizontal) << k.name;
        EXPECT_EQ(p.pane.vbarMarble->isVisible(), k.vertical) << k.name;
        const int viewWidth = p.host.width() - (k.vertical ? p.vbarWidth() : 0);
        const int viewHeight = p.host.height() - (k.horizontal ? p.hbarHeight() : 0);
        EXPECT_EQ(p.pane.picOuter->geometry(), QRect(0, 0, viewWidth, viewHeight)) << k.name;
        if (k.horizontal) {
            EXPECT_EQ(p.pane.hbarMarble->maximum(), 9000 - 15 * (viewWidth - p.border())) << k.name;
            EXPECT_EQ(p.pane.hbarMarble->pageStep(), 15 * (viewWidth - p.border())) << k.name;
        }
    }
}

TEST(ScrolledPicture, ScrollingMovesTheSurfaceAndEnlargingBringsItBack) {
    Pane p(300, 200);
    ASSERT_TRUE(p.pane.hbarMarble->isVisible());
    ASSERT_TRUE(p.pane.vbarMarble->isVisible());
    p.pane.hbarMarble->setValue(1500);
    p.pane.vbarMarble->setValue(3000);
    EXPECT_EQ(p.pane.picInner->pos(), QPoint(-100, -200));

    p.host.resize(300, 800);
    p.pane.SetScrollBars();
    EXPECT_FALSE(p.pane.vbarMarble->isVisible());
    EXPECT_EQ(p.pane.picInner->pos(), QPoint(-100, 0));
    EXPECT_EQ(p.pane.hbarMarble->value(), 1500);
}

TEST(ScrolledPicture, SettingsTheBarsCannotTakeEndTheArrangement) {
    // Shrunk to a pixel, the view is too small for a change step: the horizontal bar refuses its
    // step and the vertical bar is left as it was.
    Pane tiny(300, 200);
    const int verticalMaximum = tiny.pane.vbarMarble->maximum();
    const int horizontalStep = tiny.pane.hbarMarble->singleStep();
    tiny.host.resize(1, 1);
    tiny.pane.SetScrollBars();
    EXPECT_EQ(tiny.pane.hbarMarble->singleStep(), horizontalStep);
    EXPECT_EQ(tiny.pane.vbarMarble->maximum(), verticalMaximum);
    EXPECT_TRUE(tiny.pane.vbarMarble->isVisible());

    // A page 33000 twips high in a window a few pixels high: its range passes 32767 and the vertical
    // bar keeps its previous maximum.
    Pane low(300, 300, 13000, 33000);
    const int lowMaximum = low.pane.vbarMarble->maximum();
    low.host.resize(300, low.hbarHeight() + low.border() + 4);
    low.pane.SetScrollBars();
    EXPECT_EQ(low.pane.vbarMarble->maximum(), lowMaximum);
}
