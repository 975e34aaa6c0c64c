/*
 * Builds the parameters-input help page on top of HelpPage. Every add goes below what the body
 * layout already holds, so the constructor works from top to bottom: a printed block of steps,
 * wrapped labels, then a row with a grid of four coloured sample boxes beside a column holding a
 * units notice and the surface-data drawing, then more labels and a red warning row. Each grid row
 * gets a Details button that addDetailRow wires to one of the four click handlers. Each handler
 * opens the matching help page modally by name through the window registry.
 */
#include "shell/windows/Frmguidadati.h"

#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/WindowRegistry.h"
#include "shell/windows/HelpIllustration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::shell {

using platform::Modality;
using platform::windows;

namespace {

// Turns on background filling so the palette's Window colour is actually painted behind the text;
// without it the label stays transparent and the colour never shows. Returns the same label, so it
// can wrap a makeLabel call inline.
QLabel* colouredLabel(QLabel* label, const QColor& text, const QColor& background) {
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    label->setMargin(4);
    return label;
}

} // namespace

// The size is given in twips and converted to pixels by HelpPage; showEvent may still grow it when
// the texts need more room.
Frmguidadati::Frmguidadati(QWidget* parent) : HelpPage(" Parameters input-Help", 8955, 8265, parent) {
    // Passing 4200 makes what follows start no higher than 4200 twips below the top of the page,
    // leaving room under the printed steps.
    printLines(
        {
            "        1--NEW DESIGN",
            "        2--OPEN EXISTING DESIGN",
            "",
            "1- To create and analyze a NEW DESIGN  click -NEW- then  follow the next steps for data input:",
            "",
            "  a) NUMBER of SURFACES of the optical system : Max. allowed number is 100 SURF.(excepted Focal "
            "Plane)",
            "     Enter the number of surfaces into the special box then click --> O.K.",
            "     (the necessary textboxes for entering all system parameters will appear)",
            "     N.B.:The light path inside the optical system is always from LEFT to RIGHT up to first "
            "surface,",
            "     then after refractions and/or refletions up to last surface of the system:",
        },
        4200);

    addLabel("For each optical surface enter the following parameters:");
    addLabel("b) - Half-Diameter of every surface crossed by rays (Half-Diam. textbox)");

    // The grid goes in with stretch 0 and the aside column with stretch 1, so extra width goes to
    // the drawing column and not to the boxes.
    auto* rows = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Rows 0 to 3 keep the c) to f) order. Each call names the box and the button and passes the
    // handler that its Details button runs.
    addDetailRow(grid, 0, "c) -", "Text1", "Curvature Radius   ----------------->", QColor(255, 192, 192),
                 "Cmddettagliraggi", &Frmguidadati::Cmddettagliraggi_Click);
    addDetailRow(grid, 1, "d) -", "Text2", "Axial Thickness     ------------------>", QColor(192, 255, 255),
                 "Cmddettaglispessori", &Frmguidadati::Cmddettaglispessori_Click);
    addDetailRow(grid, 2, "e) -", "Text3", "Medium (Air/Glass) ----------------->", QColor(192, 255, 192),
                 "Cmddettagliindici", &Frmguidadati::Cmddettagliindici_Click);
    addDetailRow(grid, 3, "f) -", "Text4", "Surface Type       ------------------->", QColor(255, 255, 192),
                 "Cmddettaglitiposup", &Frmguidadati::Cmddettaglitiposup_Click);
    rows->addLayout(grid);

    auto* aside = new QVBoxLayout;
    // This label keeps makeLabel's default wrapping, so the notice can break across lines in the
    // narrow column.
    QLabel* metric = colouredLabel(makeLabel("Use METRIC Units and DEGREES for Angles"), QColor(64, 64, 64),
                                   QColor(255, 255, 128));
    metric->setAlignment(Qt::AlignCenter);
    aside->addWidget(metric);
    // Stretch 1 in the column gives the drawing all extra height, while the notice above keeps its
    // natural height.
    aside->addWidget(new HelpIllustration(HelpIllustration::Subject::SurfaceData, this), 1);
    rows->addLayout(aside, 1);
    body()->addLayout(rows);

    addLabel("g) -Into   \"Entering beam half-Diameter\" textbox  you can enter the size of the needed beam");
    addLabel("h) - Into  \"Half-Field Angle\" textbox enter half-field angle of the entering beam.");
    addLabel("2-Open Existing design");
    addLabel("  Click on \"File Menu'\" then click--->\"Open\", otherwise click the \" Open\" icon on the "
             "toolbar.Then select the file.");

    auto* warningRow = new QHBoxLayout;
    // The word is built without wrapping so it stays on one line. It is aligned to the top so it
    // sits level with the first line of the wrapped sentence beside it, which takes stretch 1.
    QLabel* warning = colouredLabel(makeLabel("WARNING", false), Qt::white, Qt::red);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    warningRow->addWidget(warning, 0, Qt::AlignTop);
    warningRow->addWidget(
        makeLabel("After any parameter change and before  Analyzing click  always the OK (update) button ."),
        1);
    body()->addLayout(warningRow);
    // The final stretch takes any extra height, so the content stays packed at the top of a taller
    // window.
    body()->addStretch(1);
}

// Lays out one grid row: the letter in column 0, a coloured box in column 1 and a Details button
// in column 2. The box is read-only and never takes focus, so it serves only as a coloured sample,
// never as an input. Its minimum width is the text's pixel advance plus 16, so the whole text
// shows inside the line edit's frame. The handler is a pointer to a member connected to the
// button's clicked signal, so each row opens its own page.
void Frmguidadati::addDetailRow(QGridLayout* grid, int row, const QString& letter, const QString& boxName,
                                const QString& boxText, const QColor& colour, const QString& buttonName,
                                void (Frmguidadati::*handler)()) {
    grid->addWidget(makeLabel(letter, false), row, 0);
    auto* box = new QLineEdit(boxText, this);
    box->setObjectName(boxName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(boxText) + 16);
    grid->addWidget(box, row, 1);
    auto* button = new QPushButton("Details", this);
    button->setObjectName(buttonName);
    connect(button, &QPushButton::clicked, this, handler);
    grid->addWidget(button, row, 2);
}

// Each string must match the name its page is registered under. Modality::Modal is passed to the
// registry as the page's mode.
void Frmguidadati::Cmddettagliraggi_Click() {
    windows().show("Frmguidaraggi", Modality::Modal);
}
void Frmguidadati::Cmddettaglispessori_Click() {
    windows().show("Frmguidaspessori", Modality::Modal);
}
void Frmguidadati::Cmddettagliindici_Click() {
    windows().show("Frmguidaindici", Modality::Modal);
}
void Frmguidadati::Cmddettaglitiposup_Click() {
    windows().show("Frmguidatiposup", Modality::Modal);
}

} // namespace orvex::shell
