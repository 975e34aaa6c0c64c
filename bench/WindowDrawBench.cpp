#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/wavefront/windows/FrmWFront.h"
#include "core/DesignReset.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "files/FileAccess.h"
#include "layout/windows/Frmlayout.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// What the user waits for after a click: the engine's trace and the window's drawing together, with the
// windows shown on Qt's offscreen platform so that no screen's speed enters the figures.
using namespace orvex;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "WindowDrawBench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The Cooke triplet sample (N-SK16 / F2 / N-SK16, 20 degrees, d, F and C), opened as File > Open does.
std::unique_ptr<Workspace> cookeTriplet() {
    application();
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    const auto bytes = files::readFileBytes(ORVEX_BENCH_DESIGN_DIR "/CookeTriplet.ovx");
    if (!bytes)
        throw std::runtime_error("CookeTriplet.ovx cannot be read");
    const files::ParseResult read = files::parseDesignFile(*bytes);
    if (!read.design)
        throw std::runtime_error("CookeTriplet.ovx cannot be parsed");
    LensSystem records = ws->lens;
    files::LensDataEntries entries;
    if (files::applyDesignFile(*read.design, records, entries))
        throw std::runtime_error("CookeTriplet.ovx cannot be applied");
    NoFrameDesignCommands frame;
    if (!files::showOpenedDesign(*ws, frame, records, entries, read.design->layout).succeeded)
        throw std::runtime_error("CookeTriplet.ovx does not update");
    return ws;
}

// A click on UPDATE of the wave-front window at 256 x 256 cells, full field: trace, statistics, the
// flat map and the relief.
void BM_WavefrontMapClick(benchmark::State& state) {
    auto ws = cookeTriplet();
    AppState app;
    wavefront::FrmWFront w(*ws, app);
    w.show();
    w.ComboField->setCurrentIndex(3);
    w.gridOptions[static_cast<std::size_t>(state.range(0))]->setChecked(true);
    for (auto _ : state) {
        w.CmdWF_Click();
        QCoreApplication::processEvents();
    }
    if (!w.status().isEmpty())
        state.SkipWithError(w.status().toStdString().c_str());
}
BENCHMARK(BM_WavefrontMapClick)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// UPDATE of the standard spot diagram: four field points in three colours, trace and drawing.
void BM_StandardSpotClick(benchmark::State& state) {
    auto ws = cookeTriplet();
    platform::ScriptedDialogs dialogs;
    geometric::FrmSpotStandard w(*ws);
    w.show();
    w.Form_Activate();
    for (auto _ : state) {
        w.Cmdmultispot_Click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StandardSpotClick)->Unit(benchmark::kMillisecond);

// UPDATE of the 2D layout at full field with its default fans.
void BM_LayoutClick(benchmark::State& state) {
    auto ws = cookeTriplet();
    AppState app;
    layout::Frmlayout w(*ws, app);
    w.show();
    w.Form_Activate();
    for (auto _ : state) {
        w.Command1_Click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LayoutClick)->Unit(benchmark::kMillisecond);

} // namespace
