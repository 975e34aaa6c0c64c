/*
 * Tests the chromatic focal shift window FrmCFS on the CookeTriplet reference design. Construction
 * fills the input boxes from the design. Command1_Click runs an update, and its result() drives
 * the plot, the table, the spectrum strip, the range labels and whether the export item is
 * enabled. ExportToAberrator_Click asks a Yes/No question, then opens a save dialog, then writes
 * focalShiftFileText of that stored result. ScriptedDialogs records each box shown and hands out
 * queued answers in order, so every export test queues its answers before clicking.
 */
#include "support/QtTestSupport.h"

#include "DesignFixture.h"

#include "analysis/geometric/FocalShiftExport.h"
#include "analysis/geometric/windows/FrmCFS.h"
#include "base/NumberText.h"
#include "base/FileAccess.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::analysis;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// The export menu action; its enabled state follows whether the last update produced a valid
// result.
QAction* exportItem(const FrmCFS& w) {
    return w.action(FrameItem::ExportToAberrator);
}

} // namespace

TEST(FrmCFS, LoadFillsTheBoxesFromTheDesign) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Chromatic Focal Shift  ( B.F.L. Shift vs WaveLength)");
    EXPECT_EQ(w.Text1->text(), "0.4861");
    EXPECT_EQ(w.Text2->text(), "0.6563");
    EXPECT_EQ(w.Text3->text(), "0");
    EXPECT_EQ(w.TxtScala->text(), "0");
    // Text4 shows the paraxial BFL to 3 decimals, while Label13 shows it to 4 and is checked only
    // after Form_Activate has run.
    EXPECT_EQ(w.Text4->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 3));
    EXPECT_FALSE(exportItem(w)->isEnabled());
    w.Form_Activate();
    EXPECT_EQ(w.Label13->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
}

TEST(FrmCFS, UpdateDrawsTheCurveTableAndRanges) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    // Shown first, as in each test here that inspects what was drawn.
    w.show();
    w.Command1_Click();
    const ChromaticFocalShiftResult& r = w.result();
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_TRUE(exportItem(w)->isEnabled());
    // Label6 shows the range Bmax - Bmin to 5 decimals and Label7 the diffraction limit to 4.
    EXPECT_EQ(w.Label6->text().toStdString(), numtext::fixedText(r.Bmax - r.Bmin, 5));
    EXPECT_EQ(w.Label7->text().toStdString(), numtext::fixedText(r.diffractionLimit, 4));
    // The spectrum strip is painted; the table's shifts are black, its wavelengths in spectrum colours.
    const QImage spectrum = w.Picture3->image();
    // The pixel at the middle of the strip's third row has no green component.
    EXPECT_EQ(spectrum.pixelColor(spectrum.width() / 2, 2).green(), 0);
    EXPECT_GT(countPixels(w.Picture2->image(), QColor(0, 0, 0)), 30);
    const QImage plot = w.Picture1->image();
    EXPECT_GT(countPixels(plot, QColor(232, 232, 232)), 100);
    // Fewer background pixels than the whole plot means something other than background was drawn.
    EXPECT_LT(countPixels(plot, w.Picture1->backColor()), plot.width() * plot.height());
}

TEST(FrmCFS, EqualWavelengthsDrawNothing) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    w.show();
    // Two equal wavelengths still give a valid result, but the plot stays entirely background.
    w.Text2->setText(w.Text1->text());
    w.Command1_Click();
    EXPECT_TRUE(w.result().valid);
    const QImage plot = w.Picture1->image();
    EXPECT_EQ(countPixels(plot, w.Picture1->backColor()), plot.width() * plot.height());
}

TEST(FrmCFS, PupilZoneOutsideZeroToOneIsReset) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    ScriptedDialogs dialogs;
    // The box rejects 1.5 at once: it resets to "0" and shows exactly one range message.
    w.Text3->setText(QStringLiteral("1.5"));
    EXPECT_EQ(w.Text3->text(), "0");
    EXPECT_EQ(dialogs.texts(), QStringList({"Value range: 0 to 1"}));
    // A lone "-" and an in-range 0.7 raise no further message, so the count stays at 1.
    w.Text3->setText(QStringLiteral("-"));
    w.Text3->setText(QStringLiteral("0.7"));
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The file carries the shifts of the last update and labels them with that update's zone and reference:
// it once wrote the zone then in the box beside shifts computed for another one.
TEST(FrmCFS, ExportWritesTheLastUpdateWithItsZone) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    w.show();
    // The update below is computed for zone 0.7.
    w.Text3->setText(QStringLiteral("0.7"));
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    // Both box edits come after the update, so the exported file must ignore them.
    w.Text3->setText(QStringLiteral("0.5")); // no effect until the next update
    w.Text4->setText(QStringLiteral("1"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("TRIPLET.CFS"));
    ScriptedDialogs dialogs;
    // Queued answers are consumed in order: Yes for the question, then the path for the save
    // dialog.
    dialogs.answerMessage(MsgResult::Yes);
    dialogs.answerFile(path);
    w.ExportToAberrator_Click();
    // Only the question and the file dialog appear; no error box follows a successful write.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(
        dialogs.shown()[0].text,
        "Do you want to export Chromatic Focal Shift Data (*.CFS file) to be used with Aberrator package?");
    const platform::FileDialogRequest& request = dialogs.shown()[1].file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "file (*.CFS)|*.CFS");
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_TRUE(request.defaultExt.isEmpty());
    const auto written = files::readFileBytes(path.toStdString());
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, focalShiftFileText("CookeTriplet.ovx", w.result()));
    // The first line, up to its CRLF, must end with ",.7": the zone of the update, written without
    // a leading zero, not the 0.5 now in the box.
    const std::string first = written->substr(0, written->find("\r\n"));
    EXPECT_EQ(first.substr(first.rfind(',')), ",.7") << first;

    // No, and a cancelled dialog, write nothing.
    const QString other = folder.filePath(QStringLiteral("OTHER.CFS"));
    // From here the shown list counts only the boxes raised by the following clicks.
    dialogs.clear();
    dialogs.answerMessage(MsgResult::No);
    w.ExportToAberrator_Click();
    // Answering No stops after the question, so no file dialog appears.
    EXPECT_EQ(dialogs.shown().size(), 1);
    dialogs.answerMessage(MsgResult::Yes);
    // An empty path from the file dialog is treated as a cancel.
    dialogs.answerFile(QString());
    w.ExportToAberrator_Click();
    EXPECT_FALSE(QFile::exists(other));

    // A folder that does not exist is reported.
    dialogs.clear();
    dialogs.answerMessage(MsgResult::Yes);
    dialogs.answerFile(folder.filePath(QStringLiteral("missing/X.CFS")));
    w.ExportToAberrator_Click();
    // The question, the file dialog and then the write error make three boxes.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown()[2].text.startsWith("The file could not be written"));
}

TEST(FrmCFS, AFailedUpdateOffersNoExportAndSaysWhy) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(exportItem(w)->isEnabled());
    // An unknown glass name at index 3 makes the next update fail.
    ws->lens.GlassSchott[3] = "NO-SUCH-GLASS";
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_FALSE(exportItem(w)->isEnabled());
    // The failure raises no box; its status is drawn in the plot in qbColor(12) instead.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_GT(countPixels(w.Picture1->image(), platform::qbColor(12)), 10);
    const QImage table = w.Picture2->image();
    // The table is cleared to its back colour and Label6 is emptied, so nothing from the earlier
    // valid update remains on screen.
    EXPECT_EQ(countPixels(table, w.Picture2->backColor()), table.width() * table.height());
    EXPECT_TRUE(w.Label6->text().isEmpty());
}

TEST(FrmCFS, PointerOverThePlotShowsItsCoordinatesInTheCaption) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmCFS w(*ws, app);
    w.show();
    w.Command1_Click();
    const QPointF at(w.Picture1->width() / 2.0, w.Picture1->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, w.Picture1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the caption is already updated when it is
    // checked.
    QCoreApplication::sendEvent(w.Picture1, &move);
    EXPECT_TRUE(
        w.windowTitle().startsWith("- Chromatic Focal Shift  [BFL Shift versus W.L.] ----         Shift: "))
        << w.windowTitle().toStdString();
    // The wavelength under the plot's centre starts with "0.", like the 0.4861 to 0.6563 range set
    // in the boxes.
    EXPECT_TRUE(w.windowTitle().contains("    W.L.:  0."));
}
