/*
 * Lays out and prints the text listings of the analysis windows, on screen and on paper. Each
 * listing line carries bold, underline and warning flags, and items placed either at a character
 * column or at a numbered print zone. printListing feeds these to a PictureBox's own column and
 * zone cursor. printListingOnPrinter reproduces the same placement with a QPainter, computing x
 * positions itself from an 8.25-point Verdana's average character width. ListingCanvas fits a
 * ScrolledPicture to the part of a window below its control band, and arrange is rerun whenever
 * the window is resized.
 */
#include "analysis/geometric/windows/ListingCanvas.h"

#include "platform/Printing.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace orvex::analysis {

void printListing(platform::PictureBox& picture, const Listing& lines) {
    const QColor black = platform::qbColor(0);
    for (const ListingLine& line : lines) {
        picture.setFontBold(line.bold);
        picture.setFontUnderline(line.underline);
        picture.setForeColor(line.warning ? platform::qbColor(12) : black);
        // Zones count from 1 within each line and the loop only advances, so a zone item at or
        // before the current zone prints where the cursor already is.
        int zone = 1;
        for (const ListingItem& item : line.items) {
            if (item.at == ListingItem::At::Column) {
                picture.tabToColumn(item.position);
            } else {
                for (; zone < item.position; ++zone)
                    picture.nextPrintZone();
            }
            picture.printContinue(QString::fromStdString(item.text));
        }
        // The bare print ends the line; font and colour are then reset so a bold or red line never
        // carries into the next.
        picture.print();
        picture.setFontBold(false);
        picture.setFontUnderline(false);
        picture.setForeColor(black);
    }
}

void printListingOnPrinter(const Listing& lines, QWidget* parent) {
    platform::PrintTarget target = platform::choosePrintTarget(parent);
    QPrinter* printer = target.printer();
    // A null printer means nothing is to be printed; returning here also skips finish().
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        throw platform::PrintError("The printer cannot start the document");
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    const QFontMetricsF metrics(font, printer);
    const double character = metrics.averageCharWidth();
    // A print zone is 14 average characters wide; with a 6-unit character, a zone spans 84 units.
    const double zoneWidth = 14 * character;
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = painter.viewport().height();
    double y = lineHeight;
    for (const ListingLine& line : lines) {
        // A new page starts when less than one line height remains. y restarts one line down
        // because drawText places text by its baseline.
        if (y > pageHeight - lineHeight) {
            printer->newPage();
            y = lineHeight;
        }
        QFont lineFont = font;
        lineFont.setBold(line.bold);
        lineFont.setUnderline(line.underline);
        painter.setFont(lineFont);
        painter.setPen(line.warning ? platform::qbColor(12) : platform::qbColor(0));
        double x = 0;
        int zone = 1;
        for (const ListingItem& item : line.items) {
            if (item.at == ListingItem::At::Column)
                x = std::max(x, (item.position - 1) * character);
            else
                for (; zone < item.position; ++zone)
                    x = (std::floor(x / zoneWidth + 1e-6) + 1) * zoneWidth;
            const QString text = QString::fromStdString(item.text);
            painter.drawText(QPointF(x, y), text);
            // x advances by the text's width in the line's own font, since bold text is wider.
            x += QFontMetricsF(lineFont, printer).horizontalAdvance(text);
        }
        y += lineHeight;
    }
    if (!painter.end())
        throw platform::PrintError("The printer could not finish the document");
    target.finish();
}

// pane is built with area as its parent, which works because area is declared, and so initialised,
// before pane.
ListingCanvas::ListingCanvas(QWidget* window, int bandTwips, int canvasWidthTwips, int canvasHeightTwips)
    : area(new QWidget(window)), pane(area, canvasWidthTwips, canvasHeightTwips), m_window(window),
      m_bandTwips(bandTwips) {
    area->setObjectName(QStringLiteral("ListingArea"));
    pane.picInner->setObjectName(QStringLiteral("picInner"));
    pane.picOuter->setObjectName(QStringLiteral("picOuter"));
    pane.hbarMarble->setObjectName(QStringLiteral("hbarMarble"));
    pane.vbarMarble->setObjectName(QStringLiteral("vbarMarble"));
    pane.picInner->move(0, 0);
    arrange();
}

void ListingCanvas::arrange() {
    const int band = platform::twipsToPixels(m_bandTwips);
    // The height is clamped at 0 for a window shorter than the band.
    area->setGeometry(0, band, m_window->width(), std::max(m_window->height() - band, 0));
    pane.SetScrollBars();
}

void ListingCanvas::clear() {
    pane.picInner->cls();
}

} // namespace orvex::analysis
