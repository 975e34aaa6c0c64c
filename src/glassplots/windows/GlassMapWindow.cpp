/*
 * Lays out the parts the glass map windows share and runs their hover read-out. The constructor
 * starts the read-out tables zeroed for the map catalog rows and keeps the environment by
 * reference, so the registers must outlive the window. buildMapControls places the catalog frame,
 * the plot and the five read-out labels. lookUpTickedCatalogs gathers each ticked row's glasses at
 * that environment. Each mouse move over the plot shows the cursor's position and, when findMapHit
 * reports one, the glass under it.
 */
#include "glassplots/windows/GlassMapWindow.h"

#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QLabel>

namespace orvex::glassplots {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// The 3 is the placement divisor: on first show the window is set a third of the free space in,
// not centred.
GlassMapWindow::GlassMapWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                               const Menus& menus, const glass::GlassRegisters& environment, double hitX,
                               double hitY, QWidget* parent)
    : CatalogPlotWindow(name, caption, widthTwips, heightTwips, 3, menus, parent), m_environment(environment),
      m_readout(zeroReadoutTables(glassMapCatalogs())), m_hitX(hitX), m_hitY(hitY) {}

void GlassMapWindow::buildMapControls(QRect pictureTwips, int glassLabelWidthTwips) {
    buildCatalogFrame(glassMapCatalogs(), QRect(120, 480, 1600, 3480), QRect(120, 300, 1360, 270), 330,
                      QString(), QRect(120, 2700, 1360, 615));

    Picture1 = addPicture(QStringLiteral("Picture1"), pictureTwips);
    const int top = 120;
    // The read-outs start 2400 twips right of the plot's left edge, each value just after its
    // 450-twip caption, with 150 twips between the pairs.
    const int left = pictureTwips.x() + 2400;
    Label6 = addLabel(QStringLiteral("Label6"), QString(), QRect(left, top, 450, 255));
    Label1 = addLabel(QStringLiteral("Label1"), QString(), QRect(left + 450, top, 1000, 255));
    Label7 = addLabel(QStringLiteral("Label7"), QString(), QRect(left + 1600, top, 450, 255));
    Label2 = addLabel(QStringLiteral("Label2"), QString(), QRect(left + 2050, top, 1100, 255));
    Label5 =
        addLabel(QStringLiteral("Label5"), QString(), QRect(left + 3300, top, glassLabelWidthTwips, 255));
}

std::array<std::vector<MapGlass>, 7> GlassMapWindow::lookUpTickedCatalogs(bool withE) const {
    const MapCatalogRows& rows = glassMapCatalogs();
    const std::array<bool, 7> ticked = tickedCatalogs();
    std::array<std::vector<MapGlass>, 7> glasses;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (ticked[r])
            glasses[r] = lookUpMapCatalog(*rows[r].catalog, m_environment, withE);
    return glasses;
}

void GlassMapWindow::Picture1_MouseMove(Qt::MouseButtons, double x, double y) {
    // An exception from the hit search or the formatting ends the handler in a message box,
    // possibly after the coordinate labels were already updated.
    runCommand([&] {
        Label1->setText(text(numtext::fixedText(x, 2)));
        Label2->setText(text(numtext::fixedText(y, 5)));
        // Where no glass is within reach the last name stays.
        if (const auto hit = findMapHit(m_readout, tickedCatalogs(), x, y, m_hitX, m_hitY))
            Label5->setText(text(readoutGlassText(glassMapCatalogs(), *hit)));
    });
}

} // namespace orvex::glassplots
