#include "predesign/windows/FrmHCass.h"

#include <QLabel>
#include <QPushButton>

namespace orvex::predesign {

FrmHCass::FrmHCass(QWidget* parent)
    : HoughtonCassegrainFrame(QString::fromLatin1(Name),
                              {"Anastigmatic    all-spherical   HOUGHTON-CASSEGR.", "Command1HCass",
                               "HOUGHTON CASSEGRAIN Calculation", false},
                              parent) {
    Command4HCcorto = okButton(QStringLiteral("Command4HCcorto"), QStringLiteral("Analyze COMPACT Design"),
                               kLeft, okTop(), kWidth, 420);
    Command5HClungo =
        okButton(QStringLiteral("Command5HClungo"), QStringLiteral(" Analyze NON COMPACT Design"), kLeft,
                 okTop() + 480, kWidth, 420);
    const ResultRow common[] = {
        {"Primary Curv.Radius", &Label15, "Label15"},    {"Second. Curv. Radius", &Label23, "Label23"},
        {"S (primary-sec. Dist.)", &Label16, "Label16"}, {"Magnification", &Label18, "Label18"},
        {"Back Focal Length", &Label19, "Label19"},      {"Aperture Ratio  ", &Label21, "Label21"}};
    const ResultRow designs[] = {{"D1 (Primary Diam.)", &Label25, "Label25", &Label61, "Label61"},
                                 {"D2 (Secondary Diam.)", &Label17, "Label17", &Label62, "Label62"},
                                 {"Linear Obstruction %", &Label20, "Label20", &Label63, "Label63"},
                                 {"DP (Corr.-mirror dist.)", &Label48, "Label48", &Label60, "Label60"},
                                 {"R1 (Corr. first radius)", &Label32, "Label32", &Label53, "Label53"},
                                 {"R2 (Corr.sec. radius)", &Label33, "Label33", &Label54, "Label54"},
                                 {"R3 (Corr.third radius)", &Label34, "Label34", &Label55, "Label55"},
                                 {"R4 (Corr.fourth rad.)", &Label35, "Label35", &Label57, "Label57"}};
    placeResults(common, designs, {{"Label46", "Compact Design"}, {"Label44", "Non-Comp. Design"}});
    connect(Command4HCcorto, &QPushButton::clicked, this, &FrmHCass::Command4HCcorto_Click);
    connect(Command5HClungo, &QPushButton::clicked, this, &FrmHCass::Command5HClungo_Click);
    openGlassSelection();
    drawSketch();
}

void FrmHCass::showDesigns(const HoughtonCassResult& result) {
    QLabel* const columns[2][8] = {{Label25, Label17, Label20, Label48, Label32, Label33, Label34, Label35},
                                   {Label61, Label62, Label63, Label60, Label53, Label54, Label55, Label57}};
    for (std::size_t i = 0; i < 2; ++i) {
        const HoughtonCassDesign& d = result.designs[i];
        QLabel* const* labels = columns[i];
        setLabel(labels[0], d.primaryDiamText);
        setLabel(labels[1], d.secondaryDiamText);
        setLabel(labels[2], d.obstructionText);
        setLabel(labels[3], d.distanceText);
        for (std::size_t r = 0; r < 4; ++r)
            setLabel(labels[4 + r], d.radiusTexts[r]);
    }
}

} // namespace orvex::predesign
