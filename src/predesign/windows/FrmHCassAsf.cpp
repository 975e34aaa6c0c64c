/*
 * Configures the shared Houghton-Cassegrain frame for the aspheric variant, with
 * computeHoughtonCassegrainAspheric as the calculation and both boolean options true where the
 * all-spherical window passes false. The two designs are an aspheric secondary and an aspheric
 * primary, in that order for the hand-over buttons, their captions, the headings and each design
 * row's two labels.
 */
#include "predesign/windows/FrmHCassAsf.h"

namespace orvex::predesign {

FrmHCassAsf::FrmHCassAsf(QWidget* parent)
    : HoughtonCassegrainFrame(QString::fromLatin1(Name),
                              {"Anastigmatic Aspherical  HOUGHTON-CASSEGRAIN ",
                               "Command1HCassAsf",
                               "Aspheric HOUGHTON-CASSEGRAIN Calculation",
                               true,
                               {"Command5HCAsfsec", "Command4HCAsfprim"},
                               {"Analyze  Aspher. Secondary  Design", "Analyze  Aspher. Primary  Design"},
                               true,
                               {{"Label46", "Aspher.Secondary"}, {"Label44", "Aspher. Primary "}}},
                              &computeHoughtonCassegrainAspheric, parent) {
    // D1, D2 and the obstruction are common to both solutions.
    const ResultRow common[] = {{Shown::PrimaryRadius, "Label15"},     {Shown::SecondaryRadius, "Label23"},
                                {Shown::Separation, "Label16"},        {Shown::PrimaryDiameter, "Label25"},
                                {Shown::SecondaryDiameter, "Label17"}, {Shown::Magnification, "Label18"},
                                {Shown::BackFocalLength, "Label19"},   {Shown::Obstruction, "Label20"},
                                {Shown::ApertureRatio, "Label21"}};
    // The aspheric-secondary column, then the aspheric-primary one's.
    const ResultRow designs[] = {{Shown::Conic, "Label48", "Label60"},
                                 {Shown::R1, "Label32", "Label53"},
                                 {Shown::R2, "Label33", "Label54"},
                                 {Shown::R3, "Label34", "Label55"},
                                 {Shown::R4, "Label51", "Label52"}};
    // Each design row pairs one label per design for the conic constant and the four corrector
    // radii; finishWindow receives both tables.
    finishWindow(common, designs);
}

} // namespace orvex::predesign
