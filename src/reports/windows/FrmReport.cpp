/*
 * Shows the system data report on the inner picture of a scrolled pane. Form_Activate rebuilds the
 * Screen listing from the workspace on every activation, grows the surface when the listing is
 * taller than the default height, rescales the scroll unit and prints from a top margin.
 * Print_Click builds the Printer listing instead and sends it to the printer. Both listings read
 * the field box and glass column through lensWindowTexts.
 */
#include "reports/windows/FrmReport.h"

#include "analysis/geometric/windows/ListingCanvas.h"
#include "core/FrmdatiModel.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

namespace orvex::reports {

namespace {

constexpr int kSurfaceWidthTwips = 13000;
constexpr int kSurfaceHeightTwips = 37000;
constexpr int kTopMarginTwips = 50;
// The bars' settings are 16-bit: a report of a hundred surfaces is scrolled in steps of several twips.
constexpr int kBarLimit = 32767;

} // namespace

FrmReport::FrmReport(Workspace& ws, QWidget* parent)
    : ReportWindowFrame(QLatin1String(Name), QStringLiteral("Data Report"), 10400, 7600, Placement::OneThird,
                        parent),
      pane(client(), kSurfaceWidthTwips, kSurfaceHeightTwips), m_ws(ws) {
    finishMenus();
    pane.picOuter->setObjectName(QStringLiteral("picOuter"));
    pane.picInner->setObjectName(QStringLiteral("picInner"));
    pane.hbarMarble->setObjectName(QStringLiteral("hbarMarble"));
    pane.vbarMarble->setObjectName(QStringLiteral("vbarMarble"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    pane.picInner->setFont(font);
    pane.picInner->setAutoSize(true);
    pane.picInner->move(0, 0);
    // Keeps the bar range below the 16-bit limit: 37000 / 32767 + 1 gives 2 twips per unit, for a
    // range of 18500.
    pane.setTwipsPerBarUnit(kSurfaceHeightTwips / kBarLimit + 1);
}

SystemReportTexts FrmReport::lensWindowTexts() const {
    SystemReportTexts texts;
    const FrmdatiModel& lensWindow = m_ws.frmdati;
    texts.fieldBox = lensWindow.Txtangolo.text();
    const GridModel& grid = lensWindow.MSFlexGrid1;
    const int n = m_ws.lens.SurfaceCount;
    // Indexed by surface number 1..n, with slot 0 left empty and a negative count treated as 0.
    // Surfaces beyond the grid's rows keep empty texts.
    texts.glassCells.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, std::string());
    for (int i = 1; i <= n && i < grid.rows(); ++i)
        if (lens_grid::GlassIndex < grid.cols())
            texts.glassCells[static_cast<std::size_t>(i)] = grid.text(i, lens_grid::GlassIndex);
    return texts;
}

void FrmReport::Form_Activate() {
    const Listing lines = systemDataReport(m_ws.lens, m_ws.paraxial, lensWindowTexts(), ReportMedium::Screen);
    platform::PictureBox& surface = *pane.picInner;
    const double lineTwips = surface.textHeight();
    // With 300 lines of 195 twips this gives 50 + 302 × 195 = 58940, which is above 37000, so the
    // surface grows; 58940 / 32767 + 1 keeps 2 twips per unit.
    const int needed = static_cast<int>(std::ceil(kTopMarginTwips + (lines.size() + 2) * lineTwips));
    const int height = std::max(kSurfaceHeightTwips, needed);
    // Resizing only on a change keeps the scroll position across activations; the surface never
    // shrinks below the default height.
    if (platform::twipsToPixels(height) != surface.height()) {
        surface.resize(surface.width(), platform::twipsToPixels(height));
        pane.setTwipsPerBarUnit(height / kBarLimit + 1);
        pane.SetScrollBars();
    }
    surface.cls();
    surface.setCurrentX(0);
    surface.setCurrentY(kTopMarginTwips);
    analysis::printListing(surface, lines);
}

void FrmReport::Form_Resize() {
    pane.SetScrollBars();
}

void FrmReport::Print_Click() {
    if (platform::msgBox(QStringLiteral("Do you want to print this window?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::None, QString(), this) != platform::MsgResult::Yes)
        return;
    // Any exception thrown while the listing is built or printed ends in the same message box.
    try {
        analysis::printListingOnPrinter(
            systemDataReport(m_ws.lens, m_ws.paraxial, lensWindowTexts(), ReportMedium::Printer), this);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("Print ERROR!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

} // namespace orvex::reports
