/*
 * Builds the axial-thickness help page. It prints a definition preceded by two blank lines, then
 * adds a bold heading with a framed sample of the thickness box, the sign rules, the count rule
 * with an example, and last the Thickness drawing.
 */
#include "shell/windows/Frmguidaspessori.h"

#include "shell/windows/HelpIllustration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex::shell {

Frmguidaspessori::Frmguidaspessori(QWidget* parent) : HelpPage("Axial Thickness Help", 8235, 6285, parent) {
    // No next-top value is given, so the heading row sits right below the printed block. The two
    // empty strings print as blank lines and are kept in printedLines like any other line.
    printLines({"", "", "Axial thickness is the distance ,along optical axis, from actual surface",
                " to the next surface."});
    auto* title = new QHBoxLayout;
    QLabel* heading = makeLabel("AXIAL THICKNESS", false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    title->addWidget(heading);
    title->addSpacing(20);
    title->addWidget(makeBoxLabel("Thickn textbox"));
    title->addStretch(1);
    body()->addLayout(title);
    addLabel(" POSITIVE  value if light is travelling from left to right");
    addLabel(" NEGATIVE value if light is travelling from right to left (ex: after a reflection).");
    addLabel(
        "The number of needed axial thicknesses is equal to  the number of surfaces  of the optical system "
        "minus one. The distance from  last surface to focal plane  must not  be  considered. (this  "
        "distance "
        "is called Back Focal Lenght and is calculated by the program).");
    addLabel("EX: a single lens includes  2 surfaces  and one axial  thickness (between the two surfaces), "
             "while a "
             "system with 2  air-spaced lenses (4 surfaces) will includes 3 AXIAL THICKNESSES ( in the next "
             "example "
             "they are, respectively D1,D2,D3).");
    // The drawing comes last with stretch 1, so it absorbs all extra height. The D1, D2 and D3 in
    // the example above are the labels this drawing marks.
    body()->addWidget(new HelpIllustration(HelpIllustration::Subject::Thickness, this), 1);
}

} // namespace orvex::shell
