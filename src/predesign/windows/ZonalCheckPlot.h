#pragma once
#include "analysis/geometric/ZonalTrace.h"
#include "platform/PictureBox.h"

#include <QColor>
#include <QString>

#include <array>

// The pictures of a wizard's zonal check: the table of the offence against the sine condition and the
// longitudinal aberration of the three wavelengths against the zone.
namespace orvex::predesign {

struct ZonalCheck;

/// Where the table's texts stand: the character columns of the zone number and of the three
/// wavelengths' OSC, and the decimals of the OSC.
struct OscTableLook {
    std::array<int, 4> columns = {1, 10, 25, 38};
    int decimals = 6;
    /// The zone is printed as a number with the blank of a positive sign (" 100").
    bool zoneSignBlank = false;
};

/// Clears the box and prints zones 100 (top) to 10 (bottom) of the table on the scale (0, 0)-(10000,
/// 2700): the zone in percent and the OSC of wavelengths 1 to 3 with the sign reversed.
void printZonalOscTable(platform::PictureBox& box, const ZonalTrace& zones, const OscTableLook& look = {});

/// The curve colours of wavelengths 1 to 3.
struct LsaPlotLook {
    std::array<QColor, 3> colours = {QColor(0, 128, 0), QColor(128, 0, 0), QColor(255, 0, 0)};
    /// The text at the top left, beside the 100 % zone.
    QString heading = QStringLiteral("100%Zone            LONG.SPHER.ABERR.");
};

/// The lens wizards' table (the OSC of wavelengths 1 to 3 at columns 7, 21, 34, the zone at 53) and
/// plot (wavelength 1 green, 2 light blue, 3 light red).
OscTableLook lensWizardOscTableLook();
LsaPlotLook lensWizardLsaPlotLook();

/// Clears the box and draws the LSA of zones 0..10 of the three wavelengths on the scale (-320, 190)-
/// (320, 30), its bottom lower where the picture is too low for a line of text under the frame: the frame,
/// its ticks, the full-scale values ±300 s under it (s = largest |LSA| / 295 mm per unit) and the curves,
/// wavelength 3 on top. Returns the largest |LSA|, mm; when every value is 0 the curves lie on the zero line
/// and the full scale reads 0.
double plotZonalLsa(platform::PictureBox& box, const ZonalTrace& zones, const LsaPlotLook& look = {});

/// Shows a zonal check on the wizard's table and plot boxes. A failed check clears both boxes and says
/// what failed in a message box over `parent`; returns whether the check succeeded.
bool showZonalCheck(const ZonalCheck& check, platform::PictureBox& table, platform::PictureBox& plot,
                    const OscTableLook& tableLook, const LsaPlotLook& plotLook, QWidget* parent);

} // namespace orvex::predesign
