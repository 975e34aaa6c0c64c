#pragma once
#include "core/LensDataFixture.h"
#include "core/LensSystemAccess.h"
#include "glass/windows/GlassWindows.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvex::test {

/// A workspace after New Design, the glass windows registered on it, and scripted dialogs. The update
/// the pickers run is the central update on that workspace, counted.
class GlassWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { useWorkspace(newDesign(3)); }
    void TearDown() override {
        platform::windows().unloadAll();
        flushDeletes();
    }

    void useWorkspace(std::unique_ptr<Workspace> workspace) {
        ws = std::move(workspace);
        glass::registerGlassWindows(*ws, [this] {
            ++updates;
            return test::update(*ws).succeeded;
        });
    }

    /// Loads a window (hidden) through the registry, as the lens data window and the frame do.
    template <class W> W* load(const char* name) {
        return platform::windows().window<W>(QString::fromLatin1(name));
    }
    bool loaded(const char* name) const { return platform::windows().isLoaded(QString::fromLatin1(name)); }

    /// The texts of the message boxes shown so far.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : testing::shownOf(dialogs, platform::ScriptedDialogs::Kind::Message))
            texts.append(shown.text);
        return texts;
    }

    std::unique_ptr<Workspace> ws;
    int updates = 0;
    platform::ScriptedDialogs dialogs;
};

} // namespace orvex::test
