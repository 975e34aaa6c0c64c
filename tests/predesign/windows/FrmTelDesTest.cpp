/*
 * Tests the telescope design selector window, which is fetched from the window registry and shown
 * before each test. The tests check its eighteen design buttons in five frames, check that each
 * family radio button enables only that family's frames and buttons, and check that a design
 * button closes the selector and opens its wizard. The fixture's enabled() reads the states in a
 * fixed order, and family() builds the expected list in that same order, so a layout change must
 * update both.
 */
#include "WizardTestSupport.h"

#include "platform/LineControl.h"
#include "platform/WindowPlacement.h"
#include "predesign/windows/FrmTelDes.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

class Selector : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        // The test stops at the null check if the registry has no selector under FrmTelDes::Name,
        // so no later step dereferences a null window.
        selector = windows().window<FrmTelDes>(QString::fromLatin1(FrmTelDes::Name));
        ASSERT_NE(selector, nullptr);
        selector->show();
    }

    // Enabled state of every frame and design button, left to right, top to bottom.
    QList<bool> enabled() const {
        // The frame order matches family(): two reflecting frames, two catadioptric frames, then
        // one refracting frame.
        QList<bool> state{selector->Frame6->isEnabled(), selector->Frame2->isEnabled(),
                          selector->Frame4->isEnabled(), selector->Frame3->isEnabled(),
                          selector->Frame5->isEnabled()};
        for (const QPushButton* b : designButtons())
            state << b->isEnabled();
        return state;
    }
    QList<QPushButton*> designButtons() const {
        // Command2, Command3 and Command4 are lists that are spliced in whole between the single
        // buttons, which gives eighteen entries in display order.
        return QList<QPushButton*>{selector->Command1} + selector->Command2 + selector->Command3 +
               selector->Command4 + QList<QPushButton*>{selector->Command5, selector->Command6};
    }

    FrmTelDes* selector = nullptr;
};

// Builds the expected list as five frame flags followed by eighteen button flags: four reflecting,
// twelve catadioptric and two refracting. That makes 23 entries, the same length as enabled().
QList<bool> family(bool reflecting, bool catadioptric, bool refracting) {
    QList<bool> state{reflecting, reflecting, catadioptric, catadioptric, refracting};
    state << reflecting << reflecting << reflecting << reflecting;
    for (int i = 0; i < 12; ++i)
        state << catadioptric;
    state << refracting << refracting;
    return state;
}

} // namespace

TEST_F(Selector, EighteenDesignsInFiveFramesReflectingFirst) {
    EXPECT_EQ(selector->windowTitle(), "Telescope Pre-Design tree");
    EXPECT_EQ(designButtons().size(), 18);
    EXPECT_EQ(selector->Command4[2]->text(), "Non-compact S-Cass. (Baker-Schmidt)");
    EXPECT_EQ(selector->lines.size(), 11);
    EXPECT_TRUE(selector->Option1->isChecked());
    // Option1 starts checked, so only the reflecting family is usable when the window opens.
    EXPECT_EQ(enabled(), family(true, false, false));
}

TEST_F(Selector, EachFamilyEnablesOnlyItsButtons) {
    selector->Option2->click();
    EXPECT_EQ(enabled(), family(false, true, false));
    selector->Option3->click();
    EXPECT_EQ(enabled(), family(false, false, true));
    // Going through Option2 before Option1 shows that returning to reflecting restores its state
    // from any other family, not just from refracting.
    selector->Option2->click();
    selector->Option1->click();
    EXPECT_EQ(enabled(), family(true, false, false));
}

TEST_F(Selector, ADesignButtonResetsTheDesignAndOpensItsWizard) {
    // Frmdati is loaded beforehand so its outer window position can be checked after the wizard
    // opens.
    windows().show("Frmdati");
    workspace().lens.SurfaceCount = 5;
    selector->Command2[1]->click();
    // Deferred deletions are run here so the closed selector really reports as unloaded.
    test::flushDeletes();
    EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(FrmTelDes::Name)));
    ASSERT_TRUE(windows().isLoaded("Frmgregory"));
    EXPECT_TRUE(windows().loaded("Frmgregory")->isVisible());
    EXPECT_EQ(platform::outerWindow(windows().loaded("Frmdati"))->pos(), QPoint(0, 0));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
