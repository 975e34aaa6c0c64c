/*
 * Builds the curvature-radius help page: a bold heading beside a framed sample of the radius box,
 * the three sign cases as term rows, the Radius drawing and an example line.
 */
#include "shell/windows/Frmguidaraggi.h"

#include "shell/windows/HelpIllustration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex::shell {

Frmguidaraggi::Frmguidaraggi(QWidget* parent) : HelpPage("Curvature Radius Help", 8130, 5925, parent) {
    // The heading is made bold by copying its font. The 20 px gap and the trailing stretch keep
    // the heading and the sample box together at the left.
    auto* title = new QHBoxLayout;
    QLabel* heading = makeLabel("CURVATURE RADIUS", false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    title->addWidget(heading);
    title->addSpacing(20);
    title->addWidget(makeBoxLabel("Radius textbox"));
    title->addStretch(1);
    body()->addLayout(title);
    addLabel("The Curvature Radius, R,of an optical surface will be:");
    addTerm("POSITIVE", "if  Center of curvature of the optical surface lies to the right of surface.");
    addTerm("NEGATIVE", "if Center of curvature of the optical surface lies to the left of surface.");
    addTerm("  0 (Zero)", " if Curvature radius is infinity,that is  the optical surface is flat.");
    // Stretch 1 lets the drawing take all extra height, so the example line stays at the bottom.
    body()->addWidget(new HelpIllustration(HelpIllustration::Subject::Radius, this), 1);
    addLabel("EX: in a biconvex lens (light entering from left)the first radius will be positive,the  second "
             "Negative.");
}

} // namespace orvex::shell
