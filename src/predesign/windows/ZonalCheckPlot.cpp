#include "predesign/windows/ZonalCheckPlot.h"

#include "platform/Dialogs.h"
#include "predesign/WizardZonalCheck.h"

#include <algorithm>
#include <numeric>

namespace orvex::predesign {

namespace {

void printAt(platform::PictureBox& box, double x, double y, const QString& text) {
    box.setCurrentX(x);
    box.setCurrentY(y);
    box.printContinue(text);
}

} // namespace

void printZonalOscTable(platform::PictureBox& box, const ZonalTrace& zones, const OscTableLook& look) {
    box.cls();
    box.scale(0, 0, 10000, 2700);
    // The fields go left to right, whichever column the zone stands in.
    std::array<std::size_t, 4> order{};
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return look.columns[a] < look.columns[b]; });
    for (const OscTableLine& line : zonalOscTable(zones, look.decimals)) {
        box.setCurrentX(0);
        box.setCurrentY(line.y);
        const std::string zone = look.zoneSignBlank ? " " + line.zone : line.zone;
        for (std::size_t field : order) {
            box.tabToColumn(look.columns[field]);
            box.printContinue(QString::fromStdString(field == 0 ? zone : line.osc[field - 1]));
        }
    }
}

double plotZonalLsa(platform::PictureBox& box, const ZonalTrace& zones, const LsaPlotLook& look) {
    box.cls();
    box.scale(-320, 190, 320, 30);
    // The full-scale values hang below the frame's bottom edge (y = 40); in a low picture the margin
    // under it is shorter than a line of text, so the bottom of the scale drops until they show whole.
    const double pixels = box.toPixelY(30) - box.toPixelY(190);
    const double textPixels = box.textHeight(QStringLiteral("0")) * pixels / 160;
    if (textPixels > 0 && textPixels < pixels && box.toPixelY(40) + textPixels > pixels)
        box.scale(-320, 190, 320, (40 * pixels - 190 * textPixels) / (pixels - textPixels));
    const QColor grey(192, 192, 192);
    box.line(-300, 40, 300, 40, grey);
    box.line(0, 40, 0, 180, grey);
    box.line(-300, 40, -300, 180, grey);
    box.line(-300, 180, 300, 180, grey);
    box.line(300, 180, 300, 40, grey);
    box.line(-300, 40, -300, 38);
    box.line(300, 40, 300, 38);
    for (double x : {-150, 150, -75, 75, -225, 225})
        box.line(x, 42, x, 40);
    for (int y = 110; y <= 180; y += 14)
        box.line(-300, y, -296, y);

    const LsaPlotScale scale = zonalLsaScale(zones);
    const double maxLsa = scale.maxLsa;
    printAt(box, -10, 40, QStringLiteral("0"));
    printAt(box, -300, 40, QString::fromStdString(scale.left));
    // In a narrow picture the right value ends at the edge rather than beyond it.
    const QString right = QString::fromStdString(scale.right);
    printAt(box, std::min(250.0, 316 - box.textWidth(right)), 40, right);
    printAt(box, -320, 190, look.heading);
    printAt(box, -320, 140, QStringLiteral("70"));
    printAt(box, -320, 110, QStringLiteral("50"));

    // Plot units per millimetre; a design without aberration draws every curve on the zero line.
    const double perMm = maxLsa > 0 ? 295 / maxLsa : 0;
    double y = 40;
    for (int z = 1; z <= kZonalCheckZones; ++z) {
        for (int wavelength = 1; wavelength <= 3; ++wavelength) {
            const ZoneArray& lsa = zones.LSAWL(wavelength);
            box.line(lsa[z - 1] * perMm, y, lsa[z] * perMm, y + 14,
                     look.colours[static_cast<std::size_t>(wavelength - 1)]);
        }
        y += 14;
    }
    return maxLsa;
}

OscTableLook lensWizardOscTableLook() {
    OscTableLook look;
    look.columns = {53, 7, 21, 34};
    look.zoneSignBlank = true;
    return look;
}

LsaPlotLook lensWizardLsaPlotLook() {
    LsaPlotLook look;
    look.colours = {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0)};
    look.heading = QStringLiteral("100%Zone");
    return look;
}

bool showZonalCheck(const ZonalCheck& check, platform::PictureBox& table, platform::PictureBox& plot,
                    const OscTableLook& tableLook, const LsaPlotLook& plotLook, QWidget* parent) {
    if (!check.valid) {
        // No table or curve of an earlier design stays beside the new one.
        table.cls();
        plot.cls();
        platform::msgBox(QStringLiteral("The zonal trace failed: ") + QString::fromStdString(check.message),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), parent);
        return false;
    }
    printZonalOscTable(table, check.zones, tableLook);
    plotZonalLsa(plot, check.zones, plotLook);
    return true;
}

} // namespace orvex::predesign
