/*
 * Builds the surface-type help page. It prints an intro, adds a heading with a framed sample box,
 * then one term row per surface type. A grid of conic cases follows the CONIC row and indented
 * equation lines follow the HIGH-ORDER row, so each detail block sits under the term it belongs
 * to.
 */
#include "shell/windows/Frmguidatiposup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex::shell {

Frmguidatiposup::Frmguidatiposup(QWidget* parent) : HelpPage(" Surface type  Help", 7695, 6525, parent) {
    printLines({"", "", "SURFACE TYPE means that the surface is :",
                "SPHERICAL ,CONIC ,HIGH-ORDER or Obscuration Screen."});
    auto* title = new QHBoxLayout;
    QLabel* heading = makeLabel("SURFACE TYPE", false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    title->addWidget(heading);
    title->addSpacing(20);
    title->addWidget(makeBoxLabel("SurfaceType Textbox"));
    title->addStretch(1);
    body()->addLayout(title);
    addLabel("Into \"SURFACE TYPE\" textbox select  the surface type :");

    // All four terms pass 2200 twips instead of the default 1500, so the longest term fits and
    // every explanation starts at the same x.
    addTerm("\"SPHERE\"", " No coefficient must be typed in this case", 2200);
    addTerm("\"CONIC\"",
            "In the new opening window,enter  the Conic Constant  K ( Schwarzschild Coefficient)  which is "
            "related "
            "to the eccentricity (E) by  : K= -E^2.",
            2200);
    auto* conics = new QGridLayout;
    // The 157 px left margin is the same value as the equation lines' indent, so the two indented
    // blocks line up with each other.
    conics->setContentsMargins(157, 0, 0, 0);
    // The grid has two columns: column 0 holds two cases in rows 0 and 1, column 1 holds three in
    // rows 0 to 2, so cell (2, 0) stays empty.
    conics->addWidget(makeLabel("Paraboloid            K= -1", false), 0, 0);
    conics->addWidget(makeLabel("Sphere                 K= 0", false), 1, 0);
    conics->addWidget(makeLabel("Iperboloid             K < -1", false), 0, 1);
    conics->addWidget(makeLabel("Prolate Ellipsoid   -1<K<0", false), 1, 1);
    conics->addWidget(makeLabel("Oblate  Ellipsoid     K>0", false), 2, 1);
    body()->addLayout(conics);

    addTerm("\"HIGH-ORDER\"",
            "in this case you can  enter the conic constant, K, plus the a4, a6, a8  coefficients   of the "
            "general  "
            "equation describing the shape of an high-order surface :",
            2200);
    // Each element becomes one label, indented 157 px by the loop below.
    const char* const equation[] = {
        " z= ch^2/(1+(1-(K+1)c^2h^2)^1/2) +a4h^4+a6h^6 +a8h^8 ",
        "where : z=  sagitta of the surface  in that point ",
        "h= distance from optical axis to any point  of the high-order surface",
        "c =1/curv.radius  (inverse of the curvature radius)",
        "a4 , a6 , a8  are high-order coefficients",
        "K is the conic constant [of course when K = -1  than  the first term of the equation above reduce "
        "to "
        "(ch^2)/2 ].",
    };
    for (const char* line : equation)
        addLabel(line)->setIndent(157);
    addTerm("\"Obscuration Screen\"", "This surface blocks the incoming rays and simulates an obstruction.",
            2200);
    // The stretch keeps everything packed at the top of a taller window.
    body()->addStretch(1);
}

} // namespace orvex::shell
