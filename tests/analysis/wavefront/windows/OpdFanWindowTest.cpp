/*
 * Drives the OPD fan window and its text companion. Plotting the CookeTriplet must draw green,
 * blue and red curves in all four pictures, enable the text button and leave the design record
 * untouched. The text window is modal, so a zero-delay timer checks it and closes it while
 * Command2_Click waits. After the window closes, the text button is disabled and the fan tables
 * remain. Other tests check that a failed plot clears the curves without a dialog, that autofocus
 * writes a four-decimal focus and plots, and that printing the table lines yields two PDF pages.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/windows/FrmOPDfan.h"
#include "analysis/wavefront/windows/FrmOPDfanText.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// The three curve colours counted in every picture.
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

} // namespace

TEST(FrmOPDfan, PlotsEveryWavelengthInBothPassesAndEnablesTheText) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmOPDfan w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "OPD Fans  (optical path difference)");
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_EQ(w.Label4->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    w.show();
    EXPECT_EQ(w.Text1->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    EXPECT_EQ(w.WavelengthLabels[1]->text(), "0.4861327");
    // The fourth wavelength label stays empty for this design.
    EXPECT_TRUE(w.WavelengthLabels[3]->text().isEmpty());
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(w.Command2->isEnabled());
    for (platform::PictureBox* p : {w.Picture1, w.Picture2, w.Picture3, w.Picture4}) {
        const QImage image = p->image();
        EXPECT_GT(countPixels(image, kGreen), 20) << p->objectName().toStdString();
        EXPECT_GT(countPixels(image, kBlue), 20) << p->objectName().toStdString();
        EXPECT_GT(countPixels(image, kRed), 20) << p->objectName().toStdString();
        // A light grey that must cover more than 100 pixels of each picture.
        EXPECT_GT(countPixels(image, QColor(232, 232, 232)), 100);
    }
    EXPECT_EQ(ws->lens.Uncentred, 0); // the fans write no design record
}

TEST(FrmOPDfan, TextShowsTheTablesAndClosingDisablesTheButton) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmOPDfan w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.Command2->isEnabled());
    bool shown = false;
    // Command2_Click blocks inside the modal window's event loop, so the check runs from a queued
    // callback and finds the window as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* text = qobject_cast<FrmOPDfanText*>(QApplication::activeModalWidget());
        ASSERT_NE(text, nullptr);
        shown = true;
        EXPECT_EQ(text->windowTitle(), "OPD data  (Tangential  and Sagittal)");
        EXPECT_GT(countPixels(text->pane.picInner->image(), QColor(0, 0, 0)), 500);
        // Closing from inside the callback lets Command2_Click return; without it the test would
        // hang.
        text->MnuExit_Click();
    });
    w.Command2_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w.Command2->isEnabled());
    // The tables stay readable after the text window closes; row 11 reads 0 while row 1 does not.
    EXPECT_EQ(w.tables().FanTanAxis(11, 1), 0);
    EXPECT_NE(w.tables().FanTanAxis(1, 1), 0);
}

TEST(FrmOPDfan, AFailedPlotClearsThePicturesAndKeepsTheTextOff) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmOPDfan w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.Command2->isEnabled());
    // A first plot enables the text button. The value then typed here makes the next plot fail,
    // which must disable the button again and remove the green curves.
    w.Text2->setText(QStringLiteral("0.5"));
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_EQ(countPixels(w.Picture1->image(), kGreen), 0);
    EXPECT_GT(countPixels(w.Picture3->image(), kRed), 10);
}

TEST(FrmOPDfan, AutoFocusWritesTheFocusAndPlots) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmOPDfan w(*ws, app);
    w.show();
    w.CmdAutofocus_Click();
    const QString text = w.Text1->text();
    // Counts the characters after the decimal point; the autofocus result has four decimals.
    EXPECT_EQ(text.size() - text.indexOf('.') - 1, 4) << text.toStdString();
    EXPECT_TRUE(w.result().valid);
    EXPECT_TRUE(w.Command2->isEnabled());
}

TEST(FrmOPDfanText, PrintsTheFourTablesOnTwoPages) {
    OpdFanTables tables;
    tables.FanSagField(3, 1) = 0.125;
    const QString path = QDir::temp().filePath(QStringLiteral("orvex_opd_tables.pdf"));
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Printing is routed to the PDF printer and reset to nullptr afterwards, so later tests do not
    // write into this file.
    platform::setPrinterTarget(&printer);
    printFanLines(opdFanTableLines(tables, FanTextTarget::Printer));
    platform::setPrinterTarget(nullptr);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // "/Type /Page" also matches inside "/Type /Pages", so the page-tree entries are subtracted to
    // count real pages.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    QFile::remove(path);
}
