#pragma once
#include "app/ProgramHooks.h"
#include "app/ProgramLook.h"
#include "app/ProgramWindows.h"
#include "designs/ReferenceDesigns.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/QtTestApp.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include <QString>

#include <gtest/gtest.h>

namespace orvex::test {

/// The whole program in a frame of its own, at the program's font, with the lens data window open
/// as start-up leaves it; the dialogs are answered by the test.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::setProgramLook(qtApp());
        shell::shellHooks() = {};
        app::registerProgramWindows();
        app::connectProgramHooks();
        frame = new shell::MDIForm1;
        frame->resize(1280, 900);
        frame->show();
        platform::windows().show(QStringLiteral("Frmdati"));
        shell::shellHooks().markDesignUnmodified();
    }
    void TearDown() override {
        platform::windows().unloadAll();
        flushDeletes();
        delete frame;
        flushDeletes();
        shell::shellHooks() = {};
    }

    /// Opens a design file through File > Open, answering its dialog with `path`.
    void openDesign(const QString& path) {
        dialogs.answerFile(path);
        shell::shellHooks().openDesign();
    }
    void openReferenceDesign(std::string_view name) {
        openDesign(QString::fromStdString(testdesigns::referenceDesignPath(name).string()));
    }

    platform::ScriptedDialogs dialogs;
    shell::MDIForm1* frame = nullptr;
};

} // namespace orvex::test
