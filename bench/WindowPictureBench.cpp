#include "platform/CommandFailure.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QColor>

#include <benchmark/benchmark.h>

#include <cstdlib>

// What a picture of many dots costs the windows that draw them a point at a time (spot diagrams, PSF
// maps): the points set on a shown picture box and the one repaint that follows, on Qt's offscreen
// platform so that no screen's speed enters the figures.
using namespace orvex;

namespace {

void application() {
    static int argc = 1;
    static char name[] = "WindowPictureBench";
    static char* argv[] = {name, nullptr};
    static const auto* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new platform::Application(argc, argv);
    }();
    (void)app;
}

// range(0) points set one by one over a 400 x 400 picture in pixel scale, then drawn.
void BM_PictureBoxPoints(benchmark::State& state) {
    application();
    platform::PictureBox box;
    box.resize(400, 400);
    box.show();
    QApplication::processEvents();
    box.setScaleMode(platform::ScaleMode::Pixels);
    const QColor red(255, 0, 0);
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < points; ++i)
            box.pset(i % 400, (i / 400) % 400, red);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_PictureBoxPoints)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
