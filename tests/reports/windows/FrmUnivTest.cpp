/*
 * Tests FrmUniv, a generic report window whose PictureBox surface is written like a print device,
 * with print zones and a current position in twips. printReport writes a small two-column table
 * the way a caller would, and inkPixels measures how much of it was drawn. The tests check the
 * window's size and menus, that printed output is kept in the surface's image across repaints,
 * covering and resizing, that Print sends only the visible surface to the printer after a Yes, and
 * that closing from the Windows menu restores the frame's maximised windows. settle must run after
 * each show, unload or resize so that pending paints and deferred deletes have happened before a
 * check.
 */
#include "reports/windows/FrmUniv.h"

#include "platform/Capture.h"
#include "platform/MdiFrame.h"
#include "platform/Printing.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::platform;
using orvex::reports::FrmUniv;

namespace {

void settle() {
    QApplication::processEvents();
    // processEvents alone leaves deleteLater requests pending, so they are flushed here; otherwise
    // a closed window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Prints a small report the way the spherical aberration window does.
void printReport(FrmUniv& report) {
    PictureBox& s = *report.surface;
    // A bare print ends the current line first; the two nextPrintZone calls move to the third zone
    // for the title.
    s.print();
    s.setFontBold(true);
    s.nextPrintZone();
    s.nextPrintZone();
    s.print(QStringLiteral("LONGITUDINAL SPHERICAL ABERRATION"));
    s.setFontBold(false);
    // Twenty rows run from k = 20 at y = 800 + 150 * 1 = 950 twips down to k = 1 at 800 + 150 * 20
    // = 3800; printContinue keeps the line open so the value lands in the next zone.
    for (int k = 20; k >= 1; --k) {
        s.setCurrentX(0.0);
        s.setCurrentY(800.0 + 150.0 * (21 - k));
        s.nextPrintZone();
        s.printContinue(QString::number(5 * k));
        s.nextPrintZone();
        s.print(QStringLiteral("0.1234"));
    }
}

int inkPixels(const QImage& image, const QColor& background) {
    // Every pixel that is not the background colour counts as ink.
    return image.width() * image.height() - orvex::testing::countPixels(image, background);
}

} // namespace

TEST(FrmUniv, LoadsAt10500By7200Twips) {
    FrmUniv report;
    // 700 by 480 pixels is 10500 by 7200 twips at 15 twips per pixel.
    EXPECT_EQ(report.size(), QSize(700, 480));
    // The surface fills exactly the client area.
    EXPECT_EQ(report.surface->geometry(), clientArea(&report));
    EXPECT_EQ(report.Exit->text(), QStringLiteral("&Exit"));
    EXPECT_EQ(report.Print->text(), QStringLiteral("&Print"));
    EXPECT_EQ(report.MnuWindows->title(), QStringLiteral("&Windows"));
}

TEST(FrmUniv, PrintedLinesSurviveRepaintsCoveringAndResizing) {
    auto* report = new FrmUniv;
    report->show();
    settle();
    printReport(*report);
    const QImage printed = report->surface->image();
    const QColor background = report->surface->backColor();
    ASSERT_GT(inkPixels(printed, background), 100);

    report->repaint();
    // The capture equals the surface image only if the repaint redrew from the kept picture rather
    // than clearing it.
    EXPECT_EQ(CaptureClientPicture(report), printed);

    {
        QWidget cover;
        cover.setGeometry(report->geometry());
        cover.show();
        settle();
    }
    settle();
    EXPECT_EQ(CaptureClientPicture(report), printed);

    report->resize(900, 600);
    settle();
    const QImage grown = report->surface->image();
    // After growing, the old region is unchanged and the ink count is the same, so the added area
    // is plain background.
    EXPECT_EQ(grown.copy(printed.rect()), printed);
    EXPECT_EQ(inkPixels(grown, background), inkPixels(printed, background));
    delete report;
}

TEST(FrmUniv, PrintCapturesOnlyTheVisibleClientArea) {
    QTemporaryDir dir;
    // A PDF printer at screen resolution serves as the print target, so printing writes a file
    // that can be checked.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    setPrinterTarget(&pdf);
    ScriptedDialogs dialogs;

    auto* report = new FrmUniv;
    report->show();
    settle();
    printReport(*report);
    // A line below the lower edge does not exist on the surface, nor on paper.
    const QImage before = report->surface->image();
    // The current position is set 150 twips below the surface's height, so the print falls outside
    // the image and leaves it unchanged.
    report->surface->setCurrentY(pixelsToTwips(report->surface->height()) + 150.0);
    report->surface->print(QStringLiteral("below the window"));
    EXPECT_EQ(report->surface->image(), before);
    EXPECT_EQ(CaptureClientPicture(report).size(), report->surface->size());

    dialogs.answerMessage(MsgResult::No);
    report->Print->trigger();
    // Answering No to the question prints nothing, so no PDF is written.
    EXPECT_FALSE(QFileInfo::exists(pdf.outputFileName()));

    dialogs.answerMessage(MsgResult::Yes);
    report->Print->trigger();
    // Both triggers asked the same question, and the Yes wrote a non-empty file without changing
    // the surface.
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Do you want to print this window?")));
    EXPECT_GT(QFileInfo(pdf.outputFileName()).size(), 0);
    EXPECT_EQ(report->surface->image(), before);
    setPrinterTarget(nullptr);
    delete report;
}

TEST(FrmUniv, ListsTheFramesWindowsAndClosingRestoresEveryMaximisedOneButTheFrame) {
    MdiFrame frame;
    WindowRegistry& registry = windows();
    registry.setFrame(&frame);
    registry.registerWindow(QStringLiteral("FrmUniv"), [] { return new FrmUniv; });
    // The plot is registered as a plain child window and the dialog as a top-level window, so
    // restoring is checked for both kinds.
    registry.registerWindow(QStringLiteral("FrmUnivTestPlot"), [] { return new QWidget; });
    registry.registerWindow(
        QStringLiteral("FrmUnivTestDialog"), [] { return new QWidget; }, WindowKind::TopLevel);
    frame.showMaximized();
    // A QPointer turns null once the report is deleted, which is how the closing is seen.
    QPointer<QWidget> report = registry.show(QStringLiteral("FrmUniv"));
    QWidget* plot = registry.show(QStringLiteral("FrmUnivTestPlot"));
    WindowRegistry::setWindowState(plot, WindowState::Maximized);
    QWidget* dialog = registry.show(QStringLiteral("FrmUnivTestDialog"));
    WindowRegistry::setWindowState(dialog, WindowState::Maximized);
    settle();
    ASSERT_EQ(WindowRegistry::windowState(plot), WindowState::Maximized);
    ASSERT_EQ(WindowRegistry::windowState(dialog), WindowState::Maximized);

    // Its Windows menu lists the frame's child windows, not the window of its own.
    QMenu* list = qobject_cast<FrmUniv*>(report.data())->MnuWindows;
    // The menu is filled when it is about to show, so the signal is sent by hand; its two entries
    // are numbered from "&1 ".
    emit list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 2);
    EXPECT_TRUE(list->actions().at(0)->text().startsWith(QStringLiteral("&1 ")));

    // Exit deletes and unloads the report, returns the plot and the dialog to Normal and leaves
    // the frame maximised.
    qobject_cast<FrmUniv*>(report.data())->Exit->trigger();
    settle();
    EXPECT_TRUE(report.isNull());
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("FrmUniv")));
    EXPECT_EQ(WindowRegistry::windowState(plot), WindowState::Normal);
    EXPECT_EQ(WindowRegistry::windowState(dialog), WindowState::Normal);
    EXPECT_TRUE(frame.isMaximized());
    // The frame is a local, so every window is unloaded and the registry's frame cleared before it
    // goes out of scope.
    registry.unloadAll();
    settle();
    registry.setFrame(nullptr);
}
