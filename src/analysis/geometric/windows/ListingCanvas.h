#pragma once
#include "analysis/geometric/ListingText.h"
#include "platform/ScrolledPicture.h"

#include <QWidget>

namespace orvex::analysis {

/// Prints a listing on a picture at its current point: each line's items at their columns and print
/// zones, in bold, underlined or light red as the line asks, then black and plain again.
void printListing(platform::PictureBox& picture, const Listing& lines);

/// Prints a listing on the printer the print commands use, with the same columns and print zones, a new
/// page when one is full, and ends the document; without a printer, on a PDF file the user chooses
/// (platform::choosePrintTarget, asked over `parent`), or nowhere when the user declines. Throws
/// platform::PrintError.
void printListingOnPrinter(const Listing& lines, QWidget* parent);

/// The scrolling listing of the paraxial analysis and real-ray windows: a canvas larger than the window
/// (13000 twips wide), seen through a bordered viewport below the window's band of controls, with scroll
/// bars that show only when the canvas does not fit. Printed text stays on the canvas until the next
/// clear; scrolling only moves it.
class ListingCanvas {
  public:
    /// `window` is the widget that holds the band and the viewport; the band is `bandTwips` high.
    ListingCanvas(QWidget* window, int bandTwips, int canvasWidthTwips, int canvasHeightTwips);
    ListingCanvas(const ListingCanvas&) = delete;
    ListingCanvas& operator=(const ListingCanvas&) = delete;

    QWidget* const area; // the part of the window below the band
    platform::ScrolledPicture pane;
    platform::PictureBox* picInner() const { return pane.picInner; }

    /// ArrangeListingScroll: places the viewport and the scroll bars for the window's present size.
    void arrange();
    /// Clears the canvas and puts its text cursor at the top left; the scroll position stays.
    void clear();
    void print(const Listing& lines) { printListing(*pane.picInner, lines); }

  private:
    QWidget* const m_window;
    const int m_bandTwips;
};

} // namespace orvex::analysis
