/*
 * Feeds analysis windows entries large enough to drive their computation beyond the range of
 * doubles, and checks that the program survives it. It must show no dialog saying a command could
 * not be completed, leave the design unchanged and keep the window loaded. Each case opens a
 * sample design, snapshots it, reloads the window, types the entry and clicks the button; the
 * window is unloaded and deletes are flushed before the next case.
 */
#include "app/ProgramTestSupport.h"
#include "support/MouseClick.h"
#include "core/windows/DesignWorkspace.h"
#include "files/DesignChanges.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace orvex::test {
namespace {

using NonFiniteEntries = ProgramTest;

// selectAll first so the committed string replaces the whole text instead of going in at the
// cursor; the input method event reaches the box through its own input handling, as typed text
// does.
void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

void click(QWidget* button) { orvex::testing::mouseClick(button); }

} // namespace

// Entries that drive an analysis beyond the range of numbers: each of them ended the program. Now the
// analysis itself refuses (the last-resort guard is not needed), the program goes on and the design
// stays as it was.
TEST_F(NonFiniteEntries, AnalysesRefuseResultsThatAreNoNumbers) {
    struct Case {
        const char* window;
        const char* design;
        const char* box;
        const char* entry;
        const char* button;
    };
    const Case cases[] = {
        {"FrmDiffPSF", "Newtonian", "Text1", "1e154", "Command1"},
        {"FrmDiffPSF", "Newtonian", "Text1", "-1e300", "Command1"},
        {"FrmInterferogram", "Newtonian", "Text1", "1e154", "CmdInterF"},
        {"FrmInterferogram", "CookeTriplet", "Text1", "1e200", "CmdInterF"},
        {"FrmZernike", "Newtonian", "Text1", "1e154", "CmdZernike"},
        {"Frmpsf", "Newtonian", "Txtbflattuale", "1e40", "Command1"},
        {"Frmpsf", "Newtonian", "Txtbflattuale", "1e100", "Command1"},
        {"Frmpsf", "CookeTriplet", "Txtbflattuale", "1e153", "Command1"},
        {"FrmCFS", "Newtonian", "Text1", "1e100", "Command1"},
        {"FrmCFS", "Newtonian", "Text2", "1e300", "Command1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box + " = " + c.entry + " on the " + c.design);
        openReferenceDesign(c.design);
        // Taken before the window opens, so a change made by the window or by its button shows as
        // a difference below.
        const std::string design = files::designSnapshot(workspace());
        QWidget* w = platform::windows().unloadAndShow(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        // Cleared here so that only dialogs raised by the entry and the click are examined.
        dialogs.clear();
        typeInto(box, QString::fromLatin1(c.entry));
        click(button);
        for (const QString& text : dialogs.texts())
            EXPECT_FALSE(text.contains(QStringLiteral("could not be completed"))) << text.toStdString();
        EXPECT_EQ(files::designSnapshot(workspace()), design);
        EXPECT_TRUE(platform::windows().isLoaded(QString::fromLatin1(c.window)));
        platform::windows().unload(QString::fromLatin1(c.window));
        flushDeletes();
    }
}

} // namespace orvex::test
