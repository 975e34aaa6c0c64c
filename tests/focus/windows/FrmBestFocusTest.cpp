/*
 * Drives the best-focus window over a workspace that holds a paraboloid, with a ScriptedDialogs
 * instance capturing message boxes so that messagesOf can read them. Command1_Click runs the
 * search for the selected option and writes the back focal length, with six decimals, into Label1.
 * Selecting another option clears the label. A failed search shows its cause as a message and
 * keeps the last answer.
 */
#include "focus/windows/FrmBestFocus.h"

#include "support/MirrorDesigns.h"
#include "support/QtTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::focus;
using namespace orvex::testing;
using orvex::platform::ScriptedDialogs;

namespace {

// A paraboloid of focal length 500 mm: every axial ray meets at the paraxial focus.
std::unique_ptr<Workspace> paraboloid() {
    // A radius of -1000 mm with conic -1 gives a focal length of 500 mm, so the back focal length
    // is -500. FieldY4 supplies the full-field angle that Option3 uses.
    auto ws = std::make_unique<Workspace>();
    ws->lens = test_designs::mirror(-1000, -1, 50);
    ws->lens.FieldY4 = 0.5;
    ws->paraxial = test_designs::paraxialOf(ws->lens);
    return ws;
}

QStringList messagesOf(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& shown : shownOf(dialogs, ScriptedDialogs::Kind::Message))
        texts << shown.text;
    return texts;
}

} // namespace

TEST(FrmBestFocus, FindsTheParaboloidsFocusWithSixDecimalsAndChangesNothing) {
    ScriptedDialogs dialogs;
    auto ws = paraboloid();
    FrmBestFocus window(*ws);
    EXPECT_EQ(window.windowTitle(), "Best Focus Position");
    EXPECT_EQ(window.Frame1->title(), "Best  B.F.L  for .....");
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_TRUE(window.Label1->text().isEmpty());

    window.Command1_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty());
    EXPECT_EQ(window.Label1->text(), "-500.000000");
    // The search writes only to the label; the workspace's paraxial data keeps its -500.
    EXPECT_EQ(ws->paraxial.Bfl, -500);

    // The full field of a paraboloid focuses inside its paraxial plane: the answer moves.
    window.Option3->click();
    EXPECT_TRUE(window.Label1->text().isEmpty());
    EXPECT_EQ(window.criterion(), BestFocusCriterion::FullFieldMonochromatic);
    window.Command1_Click();
    const QString fullField = window.Label1->text();
    // Six decimals means the text ends seven characters after its decimal point.
    EXPECT_EQ(fullField.size(), fullField.indexOf('.') + 7);
    EXPECT_NE(fullField, "-500.000000");
    // One wavelength: the polychromatic criterion gives the same focus.
    window.Option4->click();
    window.Command1_Click();
    EXPECT_EQ(window.Label1->text(), fullField);
}

TEST(FrmBestFocus, ARayThatMissesShowsItsCauseAndKeepsTheLastAnswer) {
    ScriptedDialogs dialogs;
    auto ws = paraboloid();
    FrmBestFocus window(*ws);
    window.Command1_Click();
    ASSERT_EQ(window.Label1->text(), "-500.000000");
    // The design changes after a successful search, so a failure here must not wipe the -500
    // already shown.
    ws->lens.SurfaceType[1] = surface_type::Sphere;
    ws->lens.Radius[1] = -40; // smaller than the beam
    window.Command1_Click();
    EXPECT_EQ(messagesOf(dialogs), QStringList{"Ray failure: ray does not intersect surface !"});
    EXPECT_EQ(window.Label1->text(), "-500.000000");
}
