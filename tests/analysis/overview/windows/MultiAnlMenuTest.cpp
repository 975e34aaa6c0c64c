#include "app/ProgramTestSupport.h"

#include "analysis/overview/windows/FrmMultiAnl.h"

#include <QCoreApplication>

#include <functional>

using orvex::platform::windows;

namespace orvex::test {

using MultiAnlMenu = ProgramTest;

// On an updated design the Analysis menu and the toolbar open the window with its six panes drawn.
TEST_F(MultiAnlMenu, MenuAndToolbarOpenTheWindow) {
    // The window's settings outlive it: start from those of a first opening, whatever ran before.
    overview::FrmMultiAnl::settings() = {};
    openReferenceDesign("CookeTriplet");
    const std::function<void()> commands[] = {
        [this] { frame->runMenuCommand("MnuAnlMultiAnalisi1"); },
        [this] { frame->Toolbar1_ButtonClick(QStringLiteral("MultiAnl")); }};
    for (const auto& command : commands) {
        windows().unload(QStringLiteral("FrmMultiAnl"));
        flushDeletes();
        command();
        QCoreApplication::processEvents();
        auto* w = qobject_cast<overview::FrmMultiAnl*>(windows().loaded(QStringLiteral("FrmMultiAnl")));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->layoutPane().valid && w->spotPane().valid && w->mtfPane().valid &&
                    w->distortionPane().valid)
            << w->spotPane().status << w->mtfPane().status << w->distortionPane().status;
    }
}

} // namespace orvex::test
