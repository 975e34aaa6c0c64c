/*
 * Presses every design button of the telescope selector and checks that each opens a wizard of its
 * own without showing a dialog. Each button is described by pointers to FrmTelDes members: a radio
 * button for its family, and either a list of buttons or a single button. For each press the
 * selector is shown again with its family chosen, and the new visible window is taken as the
 * wizard. Afterwards everything new is closed and the start-up state restored.
 */
#include "app/ProgramTestSupport.h"
#include "predesign/windows/FrmTelDes.h"

#include <QPushButton>
#include <QRadioButton>

#include <set>

using orvex::platform::windows;
using orvex::predesign::FrmTelDes;

namespace orvex::test {
namespace {

using TelescopeSelector = ProgramTest;

// Opens the selector with a family of designs chosen and returns it.
FrmTelDes* selectorShowing(QRadioButton* FrmTelDes::*family) {
    // Null when the registry yields no FrmTelDes under that name; the caller asserts on it.
    auto* selector = windows().window<FrmTelDes>(QString::fromLatin1(FrmTelDes::Name));
    if (!selector)
        return nullptr;
    selector->show();
    (selector->*family)->click();
    return selector;
}

} // namespace

// Each of the eighteen design buttons, in the program as it starts, opens a wizard of its own and never
// answers that its command is not available.
TEST_F(TelescopeSelector, EveryDesignButtonOpensItsWizard) {
    struct Button {
        QRadioButton* FrmTelDes::*family;
        QList<QPushButton*> FrmTelDes::*column; // null: the single button `single`
        QPushButton* FrmTelDes::*single;
        int count;
    };
    // The counts 1 + 3 + 5 + 7 + 1 + 1 make the eighteen presses checked at the end; a column
    // entry presses its list's buttons by index from 0 up to its count.
    const Button buttons[] = {{&FrmTelDes::Option1, nullptr, &FrmTelDes::Command1, 1},
                              {&FrmTelDes::Option1, &FrmTelDes::Command2, nullptr, 3},
                              {&FrmTelDes::Option2, &FrmTelDes::Command3, nullptr, 5},
                              {&FrmTelDes::Option2, &FrmTelDes::Command4, nullptr, 7},
                              {&FrmTelDes::Option3, nullptr, &FrmTelDes::Command5, 1},
                              {&FrmTelDes::Option3, nullptr, &FrmTelDes::Command6, 1}};
    std::set<QString> wizards;
    int clicked = 0;
    for (const Button& b : buttons) {
        for (int i = 0; i < b.count; ++i) {
            FrmTelDes* selector = selectorShowing(b.family);
            ASSERT_NE(selector, nullptr);
            QPushButton* button = b.column ? (selector->*b.column).at(i) : selector->*b.single;
            SCOPED_TRACE(button->text().toStdString());
            ASSERT_TRUE(button->isEnabled());
            // Windows loaded before the press are remembered, so only what the press added counts
            // as the wizard and is closed.
            const QList<QWidget*> before = windows().loadedWindows();
            button->click();
            flushDeletes();
            ++clicked;
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
            QString opened;
            // If more than one new window is visible, the last one in the registry's list is kept.
            for (QWidget* w : windows().loadedWindows())
                if (!before.contains(w) && w->isVisible())
                    opened = w->objectName();
            EXPECT_FALSE(opened.isEmpty());
            wizards.insert(opened);
            dialogs.clear();
            for (QWidget* w : windows().loadedWindows())
                if (!before.contains(w))
                    w->close();
            // Unloading everything and showing Frmdati again, with the design marked unmodified,
            // returns the program to the state SetUp leaves before the next press.
            windows().unloadAll();
            flushDeletes();
            windows().show(QStringLiteral("Frmdati"));
            shell::shellHooks().markDesignUnmodified();
        }
    }
    EXPECT_EQ(clicked, 18);
    // A set of names: two buttons opening the same wizard would leave it smaller than the number
    // of presses.
    EXPECT_EQ(wizards.size(), 18u);
}

} // namespace orvex::test
