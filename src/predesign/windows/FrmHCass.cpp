/*
 * Configures the shared Houghton-Cassegrain frame for the all-spherical variant, where one
 * calculation yields two designs. The base receives the window title, the calculation button, two
 * hand-over buttons with their captions, the two column headings and computeHoughtonCassegrain as
 * the calculation. The constructor then names the label that shows each quantity and hands both
 * tables to finishWindow.
 */
#include "predesign/windows/FrmHCass.h"

namespace orvex::predesign {

FrmHCass::FrmHCass(QWidget* parent)
    : HoughtonCassegrainFrame(QString::fromLatin1(Name),
                              {"Anastigmatic    all-spherical   HOUGHTON-CASSEGR.",
                               "Command1HCass",
                               "HOUGHTON CASSEGRAIN Calculation",
                               false,
                               {"Command4HCcorto", "Command5HClungo"},
                               {"Analyze COMPACT Design", " Analyze NON COMPACT Design"},
                               false,
                               {{"Label46", "Compact Design"}, {"Label44", "Non-Comp. Design"}}},
                              &computeHoughtonCassegrain, parent) {
    // Quantities with a single value for both designs, so each row names one label.
    const ResultRow common[] = {{Shown::PrimaryRadius, "Label15"},   {Shown::SecondaryRadius, "Label23"},
                                {Shown::Separation, "Label16"},      {Shown::Magnification, "Label18"},
                                {Shown::BackFocalLength, "Label19"}, {Shown::ApertureRatio, "Label21"}};
    // The compact design's column, then the non-compact one's.
    const ResultRow designs[] = {{Shown::PrimaryDiameter, "Label25", "Label61"},
                                 {Shown::SecondaryDiameter, "Label17", "Label62"},
                                 {Shown::Obstruction, "Label20", "Label63"},
                                 {Shown::Distance, "Label48", "Label60"},
                                 {Shown::R1, "Label32", "Label53"},
                                 {Shown::R2, "Label33", "Label54"},
                                 {Shown::R3, "Label34", "Label55"},
                                 {Shown::R4, "Label35", "Label57"}};
    // Both tables go in together; in each design row the first label belongs to the compact
    // design, matching the first hand-over button and the first heading.
    finishWindow(common, designs);
}

} // namespace orvex::predesign
