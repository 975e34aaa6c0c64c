/*
 * Builds and runs the modal text window that shows an MTF listing. The constructor lays out a
 * fixed-size scrolled canvas with Exit and Print menus, and names the window by kind. showListing
 * keeps a copy of the lines and prints them on the canvas, and Print later rebuilds what goes to
 * the printer from that copy, with the optional title on top. openMtfText creates, fills and then
 * execs the window, so the listing is on the canvas before the dialog appears.
 */
#include "analysis/mtf/windows/MtfTextWindow.h"

#include "analysis/geometric/windows/ListingCanvas.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace orvex::mtf {

namespace {

// The canvas has a fixed size in twips, independent of the dialog's size; the pane's scroll bars
// cover the difference.
constexpr int kCanvasWidthTwips = 13000;
constexpr int kCanvasHeightTwips = 33000;

} // namespace

MtfTextWindow::MtfTextWindow(MtfTextKind kind, QWidget* parent, std::string printTitle)
    : QDialog(parent), pane(this, kCanvasWidthTwips, kCanvasHeightTwips),
      m_printTitle(std::move(printTitle)) {
    const bool geometric = kind == MtfTextKind::Geometric;
    setObjectName(geometric ? QStringLiteral("FrmMTFGeoText") : QStringLiteral("FrmMTFText"));
    setWindowTitle(geometric ? QStringLiteral("Geometric MTF data") : QStringLiteral("Diffrection MTF data"));
    // Qt deletes the dialog once it closes, which is what frees the window openMtfText allocates
    // with new.
    setAttribute(Qt::WA_DeleteOnClose);
    pane.picInner->setObjectName(QStringLiteral("picInner"));
    pane.picOuter->setObjectName(QStringLiteral("picOuter"));
    pane.hbarMarble->setObjectName(QStringLiteral("hbarMarble"));
    pane.vbarMarble->setObjectName(QStringLiteral("vbarMarble"));
    pane.picInner->setFontName(QStringLiteral("Verdana"));
    pane.picInner->setFontSize(8.25);
    menuBar = new QMenuBar(this);
    connect(menuBar->addAction(QStringLiteral("Exit")), &QAction::triggered, this,
            &MtfTextWindow::Exit_Click);
    connect(menuBar->addAction(QStringLiteral("Print")), &QAction::triggered, this,
            &MtfTextWindow::Print_Click);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    // The dialog opens at 9300 x 7500 twips, smaller than the canvas in both directions.
    resize(platform::twipsToPixels(9300), platform::twipsToPixels(7500));
    platform::CenterForm(this, 3, 3);
    pane.picInner->move(0, 0);
}

void MtfTextWindow::showListing(const Listing& lines) {
    // A copy is kept because printedLines rebuilds the printout from it later, independent of the
    // caller's vector.
    m_lines = lines;
    pane.picInner->cls();
    analysis::printListing(*pane.picInner, m_lines);
}

Listing MtfTextWindow::printedLines() const {
    Listing lines;
    // An empty title adds no line, so the printout then starts directly with the listing.
    if (!m_printTitle.empty())
        lines.push_back({{atColumn(1, m_printTitle)}});
    lines.insert(lines.end(), m_lines.begin(), m_lines.end());
    return lines;
}

void MtfTextWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The base class applies the new size first, then the pane rechecks how much of the fixed
    // canvas fits.
    pane.SetScrollBars();
}

void MtfTextWindow::Exit_Click() {
    close();
}

void MtfTextWindow::Print_Click() {
    if (platform::msgBox(QStringLiteral("Do you want to print this window?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::None, QString(), this) != platform::MsgResult::Yes)
        return;
    // Any std::exception from printing is reported in a message box instead of leaving the slot.
    try {
        analysis::printListingOnPrinter(printedLines(), this);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("Print Error!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

void openMtfText(MtfTextKind kind, const Listing& lines, QWidget* parent, const std::string& printTitle) {
    auto* window = new MtfTextWindow(kind, parent, printTitle);
    window->showListing(lines);
    // exec blocks until the user closes the window, and deletion on close follows, so window must
    // not be used after this line.
    window->exec();
}

} // namespace orvex::mtf
