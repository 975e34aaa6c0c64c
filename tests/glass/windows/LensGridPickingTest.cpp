/*
 * Drives the lens data window from start to end on the global workspace. It sets the surface count
 * to 5, types a doublet followed by a plate, and chooses each medium from the grid's combo.
 * Choosing a medium opens a modal picker or a direct-index window. The answer to that window is
 * queued on a zero-delay timer before the combo handler is called, so it runs inside the modal
 * loop. Finally the central update runs, and the paraxial EFL must fall near 100 mm with no dialog
 * shown.
 */
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "core/windows/Frmnumsup.h"
#include "glass/GlassCatalogs.h"
#include "glass/windows/FrmDirect.h"
#include "glass/windows/FrmGlassPicker.h"
#include "glass/windows/GlassWindows.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orvex;
using namespace orvex::glass;
using platform::windows;

namespace {

// Picks medium `item` of the lens grid's list for `row`; `answer` runs in the modal window it opens.
void chooseMedium(Frmdati* lensData, int row, const char* item, std::function<void()> answer) {
    GridModel& grid = workspace().frmdati.MSFlexGrid1;
    grid.setRow(row);
    grid.setCol(lens_grid::Medium);
    // The combo is shown as when the medium cell is clicked. The test later expects it hidden
    // again once a medium is chosen.
    workspace().frmdati.ComboGlass.setVisible(true);
    // A zero-delay single shot runs once the event loop turns, which here is inside the modal
    // window that the next call opens. Calling `answer` directly would run it before that window
    // exists.
    QTimer::singleShot(0, answer);
    lensData->ComboGlass_Click(lensData->ComboGlass->findText(QString::fromLatin1(item)));
}

// Both pointers are string literals, so the returned closure may outlive this call.
std::function<void()> pickGlass(const char* window, const char* glass) {
    return [window, glass] {
        auto* picker = windows().window<FrmGlassPicker>(QString::fromLatin1(window));
        ASSERT_NE(picker, nullptr);
        // A name that is not listed makes `findText` return −1, which clears the selection instead
        // of choosing a glass.
        picker->List->setCurrentIndex(picker->List->findText(QString::fromLatin1(glass)));
        picker->List_Click();
        picker->CmdPos_Click();
    };
}

// Writes straight into the grid model with a fixed semi-diameter of 20.
void typeRow(int row, const char* radius, const char* thickness) {
    GridModel& grid = workspace().frmdati.MSFlexGrid1;
    grid.setText(row, lens_grid::SemiDiameter, "20");
    grid.setText(row, lens_grid::Radius, radius);
    grid.setText(row, lens_grid::Thickness, thickness);
}

} // namespace

TEST(LensGridPicking, DoubletAndATypedMediumChosenInTheLensGrid) {
    platform::ScriptedDialogs dialogs;
    registerLensDataWindows();
    registerGlassWindows();
    windows().setFrame(nullptr);
    // The workspace is global, so the lens is reset so that nothing from earlier tests carries
    // over.
    workspace().lens = LensSystem{};
    auto* lensData = qobject_cast<Frmdati*>(windows().show(QString::fromLatin1(Frmdati::Name)));
    ASSERT_NE(lensData, nullptr);
    auto* count = windows().window<Frmnumsup>(QString::fromLatin1(Frmnumsup::Name));
    // Five surfaces: the doublet's three, then the two faces of the plate.
    count->Txtnumerosuperfici->setText(QStringLiteral("5"));
    count->CmdOK_Click();

    LensSystem& lens = workspace().lens;
    // Three wavelengths, so the direct medium below takes three indices.
    lens.WLCount = 3;
    lens.WL[2] = 0.4861327f;
    lens.WL[3] = 0.6562725f;
    typeRow(1, "61.47", "6");
    typeRow(2, "-44.64", "2.5");
    typeRow(3, "-129.94", "20");
    // Rows 4 and 5 have radius 0 and enclose a 5 mm layer of the medium chosen for row 4.
    typeRow(4, "0", "5");
    typeRow(5, "0", "0");
    workspace().frmdati.Text1.setText("15");

    chooseMedium(lensData, 1, "SCHOTT", pickGlass("FrmSchott", "N-BK7"));
    chooseMedium(lensData, 2, "SCHOTT", pickGlass("FrmSchott", "SF2"));
    // The three typed values become the indices at the three wavelengths. The grid shows the
    // first, and `IndexWL2` receives the second.
    chooseMedium(lensData, 4, "DIRECT", [] {
        auto* direct = windows().window<FrmDirect>(QString::fromLatin1(FrmDirect::Name));
        ASSERT_NE(direct, nullptr);
        direct->TextA[0]->setText(QStringLiteral("1.45"));
        direct->TextA[1]->setText(QStringLiteral("1.4532"));
        direct->TextA[2]->setText(QStringLiteral("1.4481"));
        direct->Command1_Click();
    });
    // The answered windows close through deferred deletes, so they must be flushed before
    // `isLoaded` is checked.
    test::flushDeletes();

    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.text(1, lens_grid::GlassIndex), "+ N-BK7");
    EXPECT_EQ(grid.text(2, lens_grid::GlassIndex), "+ SF2");
    EXPECT_EQ(grid.text(4, lens_grid::Medium), "DIRECT");
    EXPECT_EQ(grid.text(4, lens_grid::GlassIndex), "1.45");
    EXPECT_FALSE(lensData->ComboGlass->isVisible());
    EXPECT_EQ(lens.Medium[4], MediumCode::Direct);
    EXPECT_NEAR(lens.IndexWL2[4], 1.4532, 1e-8);
    for (const char* window : {"FrmSchott", "FrmDirect"})
        EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(window))) << window;

    // The update returns whether it succeeded, and it must raise no dialog.
    ASSERT_TRUE(Frmdati::CmdUpdate_Click());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_GT(workspace().paraxial.Efl, 90);
    EXPECT_LT(workspace().paraxial.Efl, 110);

    // This test has no fixture, so it unloads its own windows.
    windows().unloadAll();
    test::flushDeletes();
}
