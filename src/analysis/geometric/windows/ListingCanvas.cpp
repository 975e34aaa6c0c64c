#include "analysis/geometric/windows/ListingCanvas.h"

#include "platform/Twips.h"

#include <algorithm>

namespace orvex::analysis {

void printListing(platform::PictureBox& picture, const Listing& lines) {
    const QColor black = platform::qbColor(0);
    for (const ListingLine& line : lines) {
        picture.setFontBold(line.bold);
        picture.setFontUnderline(line.underline);
        picture.setForeColor(line.warning ? platform::qbColor(12) : black);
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
        picture.print();
        picture.setFontBold(false);
        picture.setFontUnderline(false);
        picture.setForeColor(black);
    }
}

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
    area->setGeometry(0, band, m_window->width(), std::max(m_window->height() - band, 0));
    pane.SetScrollBars();
}

void ListingCanvas::clear() {
    pane.picInner->cls();
}

} // namespace orvex::analysis
