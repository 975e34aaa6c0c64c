#pragma once
#include "analysis/geometric/ListingText.h"
#include "platform/ScrolledPicture.h"

#include <QDialog>

class QMenuBar;

namespace orvex::mtf {

/// Which MTF text window: the diffraction windows' FrmMTFText or the geometric windows' FrmMTFGeoText.
enum class MtfTextKind { Diffraction, Geometric };

/// The scrolled text window of the MTF windows: the opener's listing printed on a canvas of 13000 x
/// 33000 twips (Verdana 8.25 pt, print zones of 14 characters), scroll bars that show where the canvas
/// does not fit, Exit, and Print, which prints the listing shown.
class MtfTextWindow : public QDialog {
    Q_OBJECT
  public:
    /// `printTitle`, when not empty, is printed above the listing (the design's title).
    explicit MtfTextWindow(MtfTextKind kind, QWidget* parent = nullptr, std::string printTitle = {});

    QMenuBar* menuBar = nullptr;
    platform::ScrolledPicture pane;

    /// Clears the canvas and prints `lines` on it from the top left.
    void showListing(const Listing& lines);
    const Listing& listing() const { return m_lines; }
    /// What Print sends to the printer: the title, when there is one, and the listing shown.
    Listing printedLines() const;

    void Exit_Click();
    /// Asks, then prints; a failure shows "Print Error!".
    void Print_Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Listing m_lines;
    std::string m_printTitle;
};

/// What an opener does: a fresh window of `kind` with `lines` on its canvas, shown modally; returns when
/// the user has closed it.
void openMtfText(MtfTextKind kind, const Listing& lines, QWidget* parent, const std::string& printTitle = {});

} // namespace orvex::mtf
