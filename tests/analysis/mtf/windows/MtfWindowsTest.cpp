/*
 * Tests the diffraction MTF window, the diffraction energy window and the MTF text window, each
 * built on the paraboloid test workspace and driven by calling its click handlers directly.
 * ScriptedDialogs records every message a window would show, so a test can check both which texts
 * appeared and that none did. The windows are checked for their defaults, their results across
 * every grid size, when the text command is enabled, and that a failed run shows exactly one
 * "ERROR!" and hides the progress bar, even when the inputs are large enough to overflow.
 */
#include "MirrorWorkspace.h"

#include "analysis/mtf/windows/DiffractionWindows.h"
#include "analysis/mtf/windows/FrmEEPDiff.h"
#include "analysis/mtf/windows/FrmMTFfield.h"
#include "analysis/mtf/windows/MtfTextWindow.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::mtf;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;

namespace {

// Counts data rows only: lines with exactly four items whose first item is not the "FREQ."
// heading; lines with any other number of items are not counted.
int rowsOf(const Listing& lines) {
    int rows = 0;
    for (const ListingLine& line : lines)
        if (line.items.size() == 4 && line.items[0].text != "FREQ.")
            ++rows;
    return rows;
}

} // namespace

TEST(FrmMTFfield, OpensFromTheRegistryWithItsDefaults) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    // The lambda captures ws by reference, so ws must outlive any window the registry opens
    // through it.
    registerDiffractionWindows([&ws]() -> Workspace& { return *ws; }, app);
    EXPECT_TRUE(platform::windows().isAvailable(QStringLiteral("FrmMTFfield")));
    EXPECT_TRUE(platform::windows().isAvailable(QStringLiteral("FrmEEPDiff")));

    FrmMTFfield w(*ws, app);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Diffraction  MTF ");
    EXPECT_EQ(w.choices.gridOptions.frame->title(), "Sampling");
    // The second sampling option is the default; Command2, the text command, stays disabled until
    // a run succeeds.
    EXPECT_TRUE(w.choices.gridOptions[1]->isChecked());
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_EQ(w.choices.Text1->text(), "-500.0000");
    EXPECT_EQ(w.TxtMaxFrequency->text(), "0");
    EXPECT_TRUE(test::blank(*w.Picture1));
}

TEST(FrmMTFfield, TextListsThisWindowsLastPlotWhateverOthersComputed) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFfield w(*ws, app);
    // Both windows share one workspace and one AppState, so this checks that w lists its own last
    // plot rather than whatever was computed last in the shared state.
    FrmMTFfield other(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    // Rows listed for each sampling option k, 16 << k; meanwhile other runs the opposite option, 3
    // - k, so the two sizes never match.
    const int rows[] = {16, 32, 64, 128};
    for (std::size_t k = 0; k < 4; ++k) {
        w.choices.gridOptions[k]->click();
        EXPECT_FALSE(w.Command2->isEnabled());
        w.Command1_Click();
        ASSERT_TRUE(w.result().valid) << w.result().status;
        EXPECT_TRUE(w.Command2->isEnabled());
        EXPECT_FALSE(w.ProgressBar1->isVisible());
        other.choices.gridOptions[3 - k]->click();
        other.Command1_Click();
        EXPECT_EQ(rowsOf(w.textListing()), rows[k]);
    }
    EXPECT_FALSE(test::blank(*w.Picture1));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The single-wavelength plot is listed as such even with "Polychromatic" chosen since.
    w.choices.Option_Poly->click();
    // Choosing polychromatic after the run keeps the text command enabled, and the listing still
    // names the single wavelength it was computed at.
    EXPECT_TRUE(w.Command2->isEnabled());
    const Listing listing = w.textListing();
    EXPECT_EQ(listing[1].items[0].text, "FIELD      ");
    EXPECT_EQ(listing[3].items[1].text, "WaveLength 0.000550");
    // The opener shows the text window modally with the listing on it.
    QTimer::singleShot(0, [] {
        // The zero-delay timer fires inside the modal loop that Command2_Click starts below;
        // Exit_Click closes the text window so that Command2_Click returns and the test does not
        // hang.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* text = qobject_cast<MtfTextWindow*>(top); text && text->isVisible()) {
                EXPECT_EQ(text->windowTitle(), "Diffrection MTF data");
                EXPECT_EQ(rowsOf(text->listing()), 128);
                text->Exit_Click();
            }
    });
    w.Command2_Click();
}

TEST(FrmMTFfield, FailureShowsOneMessageAndHidesTheProgressBar) {
    auto ws = test::paraboloidWorkspace();
    // An F-number of 0 makes the computation fail.
    ws->paraxial.FNumber = 0;
    AppState app;
    FrmMTFfield w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_FALSE(w.ProgressBar1->isVisible());
}

// An image surface so far away that the wave front overflows is refused by the engine: the window says
// ERROR! once, as for any failure, instead of leaving the command to the last-resort guard.
TEST(FrmMTFfield, AWaveFrontThatOverflowsIsAFailureLikeAnyOther) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFfield w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    // The default image distance is kept so it can be restored before the second failure.
    const QString bfl = w.choices.Text1->text();
    w.choices.Text1->setText("-1e308");
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    // So does a maximum frequency too large for the axis labels.
    w.choices.Text1->setText(bfl);
    // Only the frequency is now out of range; the second run adds a second "ERROR!" rather than
    // replacing the first.
    w.TxtMaxFrequency->setText("1e308");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"ERROR!", "ERROR!"}));
}

TEST(FrmMTFfield, MaxFrequencyCutsTheAxisAndReadOutGivesFrequency) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFfield w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    // An x of 32 reads as 363.636 cycles per mm in the title.
    w.plotMouseMove(32, 0.5);
    EXPECT_EQ(w.windowTitle(), "Diffraction MTF ----   Modulation: 0.500  Frequence: 363.636");
    // 181.818 is half of 363.636, so the axis now ends at 16, and the scale width 1.08 × 16 leaves
    // an 8 % margin past it.
    w.TxtMaxFrequency->setText("181.818");
    w.Command1_Click();
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.08 * 16, 1e-3);
}

TEST(MtfTextWindow, ScrollsAndPrintsTheListingShown) {
    for (const MtfTextKind kind : {MtfTextKind::Diffraction, MtfTextKind::Geometric}) {
        // Only the geometric kind gets a file name, and it prints one line more than the 20
        // listing lines, 21 instead of 20.
        MtfTextWindow w(kind, nullptr, kind == MtfTextKind::Geometric ? "Paraboloid.ovx" : "");
        EXPECT_EQ(w.windowTitle(),
                  kind == MtfTextKind::Geometric ? "Geometric MTF data" : "Diffrection MTF data");
        Listing lines;
        for (int k = 0; k < 20; ++k)
            lines.push_back({{inZone(2, std::to_string(k)), inZone(3, "0.500")}});
        w.showListing(lines);
        w.show();
        EXPECT_TRUE(w.pane.hbarMarble->isVisible());
        EXPECT_TRUE(w.pane.vbarMarble->isVisible());
        const Listing printed = w.printedLines();
        ASSERT_EQ(printed.size(), kind == MtfTextKind::Geometric ? 21u : 20u);
        EXPECT_EQ(printed.back().items[0].text, "19");

        QTemporaryDir dir;
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath("listing.pdf");
        printer.setOutputFileName(pdf);
        // The printer target is reset to nullptr at the end of each pass because printer and dir
        // are locals and would otherwise be left dangling.
        platform::setPrinterTarget(&printer);
        ScriptedDialogs dialogs;
        // Answers Yes to the print confirmation so that Print_Click goes on to write the PDF.
        dialogs.answerMessage(MsgResult::Yes);
        w.Print_Click();
        EXPECT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(dialogs.texts(), QStringList{"Do you want to print this window?"});
        platform::setPrinterTarget(nullptr);
    }
}

TEST(FrmEEPDiff, UpdateFillsTableAndCurveAtEveryGridSize) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmEEPDiff w(*ws, app);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Diffraction Energy  Plot (FFT method)");
    EXPECT_EQ(w.ComboGrid->currentText(), "32x32");
    EXPECT_FALSE(w.ComboGrid->isEditable());
    EXPECT_FALSE(w.ComboField->isEditable());
    EXPECT_EQ(w.Txtbflattuale->text(), "-500.000");
    ScriptedDialogs dialogs;
    const int lines[] = {8, 16, 32, 64, 128};
    // Each combo index k gives a table of lines[k] lines, from 8 up to 128.
    for (int k = 0; k < 5; ++k) {
        w.ComboGrid->setCurrentIndex(k);
        w.Command1_Click();
        ASSERT_TRUE(w.result().valid) << w.result().status;
        // The energy fraction holds one value more than the table has lines, for example 9 for the
        // 8-line grid.
        EXPECT_EQ(w.result().fraction.size(), static_cast<std::size_t>(lines[k] + 1));
        EXPECT_EQ(w.Text1->toPlainText().count('\n'), lines[k]);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // After a run the title has two spaces after "Diffraction", unlike the title the window opens
    // with.
    EXPECT_EQ(w.windowTitle(), "Diffraction  Energy  Plot (FFT method)");
    EXPECT_FALSE(test::blank(*w.Picture2));
}

TEST(FrmEEPDiff, EnsquaredShowsTheFullSideOfTheSquare) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmEEPDiff w(*ws, app);
    w.show();
    w.ComboGrid->setCurrentIndex(0);
    // Option2 switches to ensquared energy, so the table and labels give the side of the square
    // instead of a radius.
    w.Option2->click();
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    EXPECT_EQ(w.Label2->text(), "SIDE OF SQUARE  [mm]");
    EXPECT_EQ(w.Label7->text(), "% Energy - Side");
    // Pitch lambda F / 2 = 1.375 um: the square of r = 2 is 5.5 um across.
    const QStringList rows = w.Text1->toPlainText().split('\n');
    EXPECT_TRUE(rows[2].endsWith("0.0055")) << rows[2].toStdString();
    // With ensquared energy the read-out still labels the x value as the radius.
    w.plotMouseMove(0.002, 50);
    EXPECT_EQ(w.windowTitle(), "Diffraction Energy Plot ----   Energy % : 50.0    Radius : 0.0020");
}

TEST(FrmEEPDiff, AScaleTooLargeToLabelSaysErrorInsteadOfEndingTheCommand) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmEEPDiff w(*ws, app);
    w.show();
    w.ComboGrid->setCurrentIndex(0);
    w.TxtScale->setText("1e308");
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    // A failed draw leaves the table empty, so no result from an earlier run looks current.
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty()) << "no table that looks current";
    // A sane scale afterwards draws again.
    w.TxtScale->setText("0.01");
    w.Command1_Click();
    // The successful run adds no message, so the list still holds only the first "ERROR!".
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_FALSE(w.Text1->toPlainText().isEmpty());
}

TEST(FrmEEPDiff, FailureClearsThePlotAndSaysError) {
    auto ws = test::paraboloidWorkspace();
    ws->paraxial.FNumber = 0;
    AppState app;
    FrmEEPDiff w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    EXPECT_FALSE(w.ProgressBar1->isVisible());
}
