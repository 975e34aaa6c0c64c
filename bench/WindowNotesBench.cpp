#include "app/ProgramHooks.h"
#include "app/ProgramLook.h"
#include "app/ProgramWindows.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/CommandFailure.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// What the user waits for when a design's notes are one long run of characters without a blank: File >
// Open of such a design, shown in the lens data window, and a paste into the notes box. The whole program
// runs in its frame on Qt's offscreen platform, as start-up leaves it.
using namespace orvex;

namespace {

// The program as start-up leaves it: its look, its windows and hooks, the frame and the lens data window.
void program() {
    static const bool ready = [] {
        static int argc = 1;
        static char name[] = "WindowNotesBench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static auto* app = new platform::Application(argc, argv);
        app::setProgramLook(*app);
        app::registerProgramWindows();
        app::connectProgramHooks();
        auto* frame = new shell::MDIForm1;
        frame->resize(1280, 900);
        frame->show();
        platform::windows().show(QStringLiteral("Frmdati"));
        shell::shellHooks().markDesignUnmodified();
        QApplication::processEvents();
        return true;
    }();
    (void)ready;
}

// A folder that holds the files written here while the benchmark program runs.
const QTemporaryDir& scratch() {
    static const QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    return folder;
}

// The triplet sample with its notes line replaced by `notesBytes` characters 'x' in quotes, written once
// per size in pieces so that a file of hundreds of megabytes takes no more memory than a piece.
QString designWithNotes(std::size_t notesBytes) {
    const QString path = scratch().filePath(QStringLiteral("notes%1.ovx").arg(notesBytes));
    if (QFile::exists(path))
        return path;
    std::ifstream in(ORVEX_BENCH_DESIGN_DIR "/CookeTriplet.ovx", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string triplet = all.str();
    const std::size_t firstLineEnd = triplet.find("\r\n");
    if (firstLineEnd == std::string::npos)
        throw std::runtime_error("CookeTriplet.ovx cannot be read");
    std::ofstream out(path.toStdString(), std::ios::binary);
    const std::string piece(std::size_t{1} << 20, 'x');
    out << '"';
    for (std::size_t left = notesBytes; left > 0;) {
        const std::size_t n = std::min(left, piece.size());
        out.write(piece.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << '"' << triplet.substr(firstLineEnd);
    if (!out)
        throw std::runtime_error("the design with long notes cannot be written");
    return path;
}

// File > Open of `path`, with the events it left pending handled (the lens data window's drawing among
// them); returns the texts of the dialogs it showed, the file dialog's first.
QStringList openDesign(const QString& path) {
    platform::ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    shell::shellHooks().openDesign();
    QApplication::processEvents();
    return dialogs.texts();
}

QPlainTextEdit* notesBox() {
    QWidget* lensData = platform::windows().loaded(QStringLiteral("Frmdati"));
    return lensData ? lensData->findChild<QPlainTextEdit*>(QStringLiteral("Txtcaratteristiche")) : nullptr;
}

constexpr std::size_t kNotesBound = 65536;
constexpr std::size_t kPastedLength = std::size_t{1} << 20;

// File > Open of the triplet whose notes are 65 536 characters without a blank, the most a design holds:
// read, applied and shown, the notes broken into lines where the box ends.
void BM_OpenNotesAtTheBound(benchmark::State& state) {
    program();
    const QString path = designWithNotes(kNotesBound);
    for (auto _ : state) {
        if (const QStringList shown = openDesign(path); shown.size() != 1) {
            state.SkipWithError(shown.join('|').toStdString().c_str());
            break;
        }
    }
    const QPlainTextEdit* notes = notesBox();
    if (!state.error_occurred() &&
        (!notes || notes->toPlainText().size() != static_cast<qsizetype>(kNotesBound)))
        state.SkipWithError("the notes are not shown");
}
BENCHMARK(BM_OpenNotesAtTheBound)->Unit(benchmark::kMillisecond)->UseRealTime();

// A paste of 1 MB without a blank over those notes, drawn: the box takes it at once (Save refuses it
// later). Each paste replaces the 65 536 characters the design opened with.
void BM_PasteLongRunIntoNotes(benchmark::State& state) {
    program();
    const QString path = designWithNotes(kNotesBound);
    const QString pasted(static_cast<qsizetype>(kPastedLength), QLatin1Char('y'));
    for (auto _ : state) {
        state.PauseTiming();
        shell::shellHooks().markDesignUnmodified();
        const QStringList shown = openDesign(path);
        QPlainTextEdit* notes = notesBox();
        state.ResumeTiming();
        if (shown.size() != 1 || !notes) {
            state.SkipWithError(notes ? shown.join('|').toStdString().c_str() : "the notes are not shown");
            break;
        }
        notes->selectAll();
        notes->insertPlainText(pasted);
        notes->repaint();
        QApplication::processEvents();
    }
    if (!state.error_occurred() && workspace().frmdati.Txtcaratteristiche.text().size() != kPastedLength)
        state.SkipWithError("the paste did not reach the design's notes");
    shell::shellHooks().markDesignUnmodified();
}
BENCHMARK(BM_PasteLongRunIntoNotes)->Unit(benchmark::kMillisecond)->UseRealTime();

// File > Open of a design whose notes are longer than a design holds (range(0) megabytes without a
// blank): refused, naming the line, without reading the notes whole.
void BM_OpenRefusesOverlongNotes(benchmark::State& state) {
    program();
    const QString path = designWithNotes(static_cast<std::size_t>(state.range(0)) << 20);
    const QString refusal = QStringLiteral("Invalid File\nLine 1: an item is longer than 65536 characters.");
    for (auto _ : state) {
        if (const QStringList shown = openDesign(path); shown.size() != 2 || shown.last() != refusal) {
            state.SkipWithError(shown.join('|').toStdString().c_str());
            break;
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB of notes");
}
BENCHMARK(BM_OpenRefusesOverlongNotes)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
