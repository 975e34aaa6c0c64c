#include "predesign/windows/FrmHCassAsf.h"

#include <QLabel>
#include <QPushButton>

namespace orvex::predesign {

FrmHCassAsf::FrmHCassAsf(QWidget* parent)
    : HoughtonCassegrainFrame(QString::fromLatin1(Name),
                              {"Anastigmatic Aspherical  HOUGHTON-CASSEGRAIN ", "Command1HCassAsf",
                               "Aspheric HOUGHTON-CASSEGRAIN Calculation", true},
                              parent) {
    Command5HCAsfsec =
        okButton(QStringLiteral("Command5HCAsfsec"), QStringLiteral("Analyze  Aspher. Secondary  Design"),
                 kLeft, okTop(), kWidth, 420);
    Command4HCAsfprim =
        okButton(QStringLiteral("Command4HCAsfprim"), QStringLiteral("Analyze  Aspher. Primary  Design"),
                 kLeft, okTop() + 480, kWidth, 420);
    const ResultRow common[] = {
        {"Primary Curv.Radius", &Label15, "Label15"},    {"Second. Curv. Radius", &Label23, "Label23"},
        {"S (primary-sec. Dist.)", &Label16, "Label16"}, {"D1 (Primary Diam.)", &Label25, "Label25"},
        {"D2 (Secondary Diam.)", &Label17, "Label17"},   {"Magnification", &Label18, "Label18"},
        {"Back Focal Length", &Label19, "Label19"},      {"Linear Obstruction %", &Label20, "Label20"},
        {"Aperture Ratio  ", &Label21, "Label21"}};
    const ResultRow designs[] = {{"Conic Costant    K ", &Label48, "Label48", &Label60, "Label60"},
                                 {"R1 (Corr. first radius)", &Label32, "Label32", &Label53, "Label53"},
                                 {"R2 (Corr.sec. radius)", &Label33, "Label33", &Label54, "Label54"},
                                 {"R3 (Corr.third radius)", &Label34, "Label34", &Label55, "Label55"},
                                 {"R4 (Corr.fourth rad.)", &Label51, "Label51", &Label52, "Label52"}};
    placeResults(common, designs, {{"Label46", "Aspher.Secondary"}, {"Label44", "Aspher. Primary "}});
    connect(Command5HCAsfsec, &QPushButton::clicked, this, &FrmHCassAsf::Command5HCAsfsec_Click);
    connect(Command4HCAsfprim, &QPushButton::clicked, this, &FrmHCassAsf::Command4HCAsfprim_Click);
    openGlassSelection();
    drawSketch();
}

void FrmHCassAsf::showDesigns(const HoughtonCassResult& result) {
    const HoughtonCassDesign& secondary = result.designs[0];
    setLabel(Label25, secondary.primaryDiamText);
    setLabel(Label17, secondary.secondaryDiamText);
    setLabel(Label20, secondary.obstructionText);
    QLabel* const columns[2][5] = {{Label48, Label32, Label33, Label34, Label51},
                                   {Label60, Label53, Label54, Label55, Label52}};
    for (std::size_t i = 0; i < 2; ++i) {
        const HoughtonCassDesign& d = result.designs[i];
        setLabel(columns[i][0], d.conicText);
        for (std::size_t r = 0; r < 4; ++r)
            setLabel(columns[i][1 + r], d.radiusTexts[r]);
    }
}

} // namespace orvex::predesign
