/*
 * Builds a fixed help dialog for the geometric encircled energy plot: a bold title label, then
 * eight plain text labels stacked in one vertical layout, with a trailing stretch so the text
 * stays at the top when the window grows.
 */
#include "help/windows/Frmguidaeep.h"

#include <QVBoxLayout>

namespace orvex::help {

Frmguidaeep::Frmguidaeep(QWidget* parent)
    : QDialog(parent), Title(new QLabel(QStringLiteral("Geometrical E.E.P.(encircled energy plot)"), this)) {
    setWindowTitle(QStringLiteral("Geometrical EEP (encircled energy plot) "));
    // Exactly eight entries, one for each slot of Lines, so the copying loop below fills every
    // label.
    static const std::array<const char*, 8> texts{
        "The plot shows how the energy of the spot diagram is distributed geometrically.",
        "It is obtained by counting the spot points that fall inside circles of increasing",
        "diameter, all centred on the principal ray or on the centroid of the image,",
        "up to the circle that holds the whole spot.",
        "The energy inside each circle is compared with the total energy of the spot.",
        "The results are shown as a diagram and as a table:",
        "the radius of the circle on the abscissa,",
        "the percentage of the energy inside it on the ordinate.",
    };
    // Bold is set on a copy of the label's own font, so its family and size stay as they are.
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addSpacing(8);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Lines[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        layout->addWidget(Lines[i]);
    }
    layout->addStretch();
}

} // namespace orvex::help
