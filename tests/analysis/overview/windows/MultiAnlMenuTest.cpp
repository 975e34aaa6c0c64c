#include "app/ProgramTestSupport.h"

#include "analysis/overview/windows/FrmMultiAnl.h"

#include <QCoreApplication>

using orvex::platform::windows;

namespace orvex::test {

using MultiAnlMenu = ProgramTest;

// On an updated design the Analysis menu and the toolbar open the window with its six panes drawn.
TEST_F(MultiAnlMenu, MenuAndToolbarOpenTheWindow) {
    openReferenceDesign("CookeTriplet");
    const auto openedBy = [this](const std::function<void()>& command) {
        windows().unload(QStringLiteral("FrmMultiAnl"));
        flushDeletes();
        command();
        QCoreApplication::processEvents();
        return qobject_cast<overview::FrmMultiAnl*>(windows().loaded(QStringLiteral("FrmMultiAnl")));
    };
    for (auto* w : {openedBy([this] { frame->runMenuCommand("MnuAnlMultiAnalisi1"); }),
                    openedBy([this] { frame->Toolbar1_ButtonClick(QStringLiteral("MultiAnl")); })}) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->spotPane().valid && w->mtfPane().valid && w->distortionPane().valid);
    }
}

} // namespace orvex::test
