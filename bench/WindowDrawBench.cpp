#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/mtf/windows/FrmDiffPSF.h"
#include "analysis/mtf/windows/FrmDiffTotalPSF.h"
#include "analysis/mtf/windows/FrmDiffrTFPSF.h"
#include "analysis/mtf/windows/FrmMTFfield.h"
#include "analysis/mtf/windows/FrmVisualPSF.h"
#include "analysis/wavefront/windows/FrmWFront.h"
#include "base/FileAccess.h"
#include "core/DesignReset.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "layout/windows/Frmlayout.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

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

// A sample design opened as File > Open does.
std::unique_ptr<Workspace> sampleDesign(const std::string& name) {
    application();
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    const std::string file = name + ".ovx";
    const auto bytes = files::readFileBytes(ORVEX_BENCH_DESIGN_DIR "/" + file);
    if (!bytes)
        throw std::runtime_error(file + " cannot be read");
    const files::ParseResult read = files::parseDesignFile(*bytes);
    if (!read.design)
        throw std::runtime_error(file + " cannot be parsed");
    LensSystem records = ws->lens;
    files::LensDataEntries entries;
    if (files::applyDesignFile(*read.design, records, entries))
        throw std::runtime_error(file + " cannot be applied");
    NoFrameDesignCommands frame;
    if (!files::showOpenedDesign(*ws, frame, records, entries, read.design->layout).succeeded)
        throw std::runtime_error(file + " does not update");
    return ws;
}

// The Cooke triplet sample (N-SK16 / F2 / N-SK16, 20 degrees, d, F and C).
std::unique_ptr<Workspace> cookeTriplet() {
    return sampleDesign("CookeTriplet");
}

// The PSF-family windows on the samples: range(0) 0 the Cooke triplet, 1 the Newtonian.
const char* const kSamples[] = {"CookeTriplet", "Newtonian"};

std::unique_ptr<Workspace> sampleOf(const benchmark::State& state) {
    return sampleDesign(kSamples[state.range(0)]);
}

// Clicks `click` of window w at its defaults until the timing is steady; a click that leaves a message
// box or a failure is no figure.
template <typename Window, typename Click>
void clickAtDefaults(benchmark::State& state, Window& w, Click click) {
    platform::ScriptedDialogs dialogs;
    w.show();
    for (auto _ : state) {
        (w.*click)();
        QCoreApplication::processEvents();
    }
    if (!dialogs.shown().isEmpty())
        state.SkipWithError(dialogs.texts().join("|").toStdString().c_str());
    state.SetLabel(kSamples[state.range(0)]);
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
BENCHMARK(BM_WavefrontMapClick)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_StandardSpotClick)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_LayoutClick)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Update PSF" of the diffraction PSF window: one field, one wavelength, the map, its colour bar and the
// surface.
void BM_DiffractionPsfClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmDiffPSF w(*ws, app);
    clickAtDefaults(state, w, &mtf::FrmDiffPSF::Command1_Click);
}
BENCHMARK(BM_DiffractionPsfClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Update PSF" of the diffraction PSF window with "Polychromatic" chosen: the PSF of every wavelength
// brought to one pitch and mixed, then drawn as the single-wavelength one is.
void BM_PolychromaticPsfClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmDiffPSF w(*ws, app);
    w.Option_Poly->setChecked(true);
    clickAtDefaults(state, w, &mtf::FrmDiffPSF::Command1_Click);
    if (!w.Option_Poly->isChecked())
        state.SkipWithError("the polychromatic option is not chosen");
}
BENCHMARK(BM_PolychromaticPsfClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A step of a rotation bar of the diffraction PSF surface: the surface redrawn from the last update.
void BM_PsfSurfaceRotation(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmDiffPSF w(*ws, app);
    w.show();
    w.Command1_Click();
    int step = 0;
    for (auto _ : state) {
        w.HScroll1->setValue(25 + (++step % 2));
        QCoreApplication::processEvents();
    }
    state.SetLabel(kSamples[state.range(0)]);
}
BENCHMARK(BM_PsfSurfaceRotation)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A step of a rotation bar of the wave-front relief at 256 x 256 cells: map and relief redrawn from the
// last update.
void BM_WavefrontReliefRotation(benchmark::State& state) {
    auto ws = cookeTriplet();
    AppState app;
    wavefront::FrmWFront w(*ws, app);
    w.show();
    w.ComboField->setCurrentIndex(3);
    w.gridOptions[3]->setChecked(true);
    w.CmdWF_Click();
    int step = 0;
    for (auto _ : state) {
        w.HScroll1->setValue(40 + (++step % 2));
        QCoreApplication::processEvents();
    }
    if (!w.status().isEmpty())
        state.SkipWithError(w.status().toStdString().c_str());
}
BENCHMARK(BM_WavefrontReliefRotation)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Update PSF" of the through-focus window: 5 distances x 4 field points, 20 tiles.
void BM_ThroughFocusPsfClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmDiffrTFPSF w(*ws, app);
    clickAtDefaults(state, w, &mtf::FrmDiffrTFPSF::Command1_Click);
}
BENCHMARK(BM_ThroughFocusPsfClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Update PSF" of the total-field window: 5 x 5 field points, 25 tiles.
void BM_TotalFieldPsfClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmDiffTotalPSF w(*ws, app);
    clickAtDefaults(state, w, &mtf::FrmDiffTotalPSF::Command1_Click);
}
BENCHMARK(BM_TotalFieldPsfClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simulated colour image: four field points, four colours each.
void BM_ColourImageClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmVisualPSF w(*ws, app);
    clickAtDefaults(state, w, &mtf::FrmVisualPSF::Command1_Click);
}
BENCHMARK(BM_ColourImageClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// " MTF Plot  " of the diffraction MTF window, its progress bar moving through both transform passes.
void BM_DiffractionMtfClick(benchmark::State& state) {
    auto ws = sampleOf(state);
    AppState app;
    mtf::FrmMTFfield w(*ws, app);
    clickAtDefaults(state, w, &mtf::FrmMTFfield::Command1_Click);
}
BENCHMARK(BM_DiffractionMtfClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
