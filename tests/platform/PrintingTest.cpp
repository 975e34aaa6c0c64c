/*
 * Prints pictures to PDF files through QPrinter and checks PrintPictureFitPage. The checks cover
 * the orientation it picks, the rectangle it returns, and the paper size written into the file,
 * which mediaBox reads back from the PDF text. Further tests require that failures raise
 * PrintError, and that setPrinterTarget changes the printer that printerTarget hands out.
 */
#include "platform/Printing.h"

#include "support/QtTestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::platform;

namespace {

QImage plainPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A single colour, since only the picture's size matters to the page layout.
    image.fill(QColor(0, 128, 0));
    return image;
}

// The page size the PDF file declares, in points.
QSizeF mediaBox(const QString& path) {
    QFile file(path);
    // An empty size stands for an unreadable file or a missing MediaBox, and the caller's
    // assertion fails on it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    // Takes the width and height from the first "/MediaBox [0 0 w h" in the file's raw text.
    const auto match =
        QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)")).match(text);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace

TEST(Printing, PictureFillsThePageUndistortedInTheMatchingOrientation) {
    struct Case {
        int w;
        int h;
        QPageLayout::Orientation orientation;
        bool fillsWidth;
    };
    // Orientation follows the picture: wider than tall gives landscape, otherwise portrait, so a
    // square prints portrait. The picture then fills whichever page side limits it while keeping
    // its proportions.
    const Case cases[] = {
        {800, 400, QPageLayout::Landscape, true},  // wide: landscape, full width
        {800, 700, QPageLayout::Landscape, false}, // nearly square: landscape, full height
        {300, 900, QPageLayout::Portrait, false},  // tall: portrait, full height
        {500, 500, QPageLayout::Portrait, true},   // square: portrait, full width
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case& k : cases) {
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(++n));
        // ScreenResolution makes paintRectPixels below count in screen pixels, the units the
        // returned rectangle is compared in.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const QRectF drawn = PrintPictureFitPage(printer, plainPicture(k.w, k.h));

        EXPECT_EQ(printer.pageLayout().orientation(), k.orientation) << k.w << "x" << k.h;
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The picture is placed at the top-left corner of the paintable area, with its proportions
        // kept to within 1e-9.
        EXPECT_EQ(drawn.topLeft(), QPointF(0.0, 0.0));
        EXPECT_NEAR(drawn.width() / drawn.height(), double(k.w) / k.h, 1e-9);
        if (k.fillsWidth) {
            EXPECT_NEAR(drawn.width(), page.width(), 1.0);
            EXPECT_LE(drawn.height(), page.height() + 1.0);
        } else {
            EXPECT_NEAR(drawn.height(), page.height(), 1.0);
            EXPECT_LE(drawn.width(), page.width() + 1.0);
        }
        const QSizeF paper = mediaBox(path);
        ASSERT_FALSE(paper.isEmpty()) << path.toStdString();
        // The paper written to the file is wider than tall exactly when the case expects
        // landscape.
        EXPECT_EQ(paper.width() > paper.height(), k.orientation == QPageLayout::Landscape);
    }
}

TEST(Printing, FailuresAreReported) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    // A null picture raises PrintError.
    EXPECT_THROW(PrintPictureFitPage(printer, QImage()), PrintError);

    printer.setOutputFileName(dir.filePath(QStringLiteral("no such folder/page.pdf")));
    // An output file in a folder that does not exist raises PrintError too.
    EXPECT_THROW(PrintPictureFitPage(printer, plainPicture(10, 10)), PrintError);
}

TEST(Printing, InstalledPrinterReplacesTheDefaultOne) {
    QPrinter pdf(QPrinter::ScreenResolution);
    setPrinterTarget(&pdf);
    EXPECT_EQ(printerTarget().get(), &pdf);
    // Passing nullptr drops the installed printer, so printerTarget hands out a different one.
    setPrinterTarget(nullptr);
    EXPECT_NE(printerTarget().get(), &pdf);
}
