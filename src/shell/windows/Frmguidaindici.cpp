/*
 * Builds the refraction-index help page. It adds a fixed list of instruction lines, one wrapped
 * label each, then two indented lines for the sign of the index, a closing note and a stretch. The
 * page never calls printLines, so its printedLines stays empty.
 */
#include "shell/windows/Frmguidaindici.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvex::shell {

// The size is given in twips; showEvent may grow it on first show.
Frmguidaindici::Frmguidaindici(QWidget* parent)
    : HelpPage("Refraction Index input Help", 7665, 7710, parent) {
    // Each element becomes its own label, in array order, so inserting an element at its place
    // adds a line at that point on the page.
    const char* const lines[] = {
        "Before Medium (glass/air ) selection click <WaveLength selection> button to select necessary wave "
        "lengths",
        "In the opening window you can select and store up to SIX  different wavelengsht (LINES or Colors).",
        "Wave length 1 is the reference wavelength (default for this wavelength is  -e line- )",
        "The  other wavelenghts  could be selected or not according to design requirements.",
        "Obviously successive analysis will  not consider  wavelenghts not selected.",
        "Then by clicking each medium box you can select the following Medium:",
        " + AIR  (with positive  Index)",
        " - AIR  (with negative Index)",
        "SCHOTT GLASS (select the glass into the opening window and store with Positive or Negative  index)",
        "OHARA GLASS  (select the glass into the opening window and store  with Positive or Negative  index)",
        "CORNING GLASS  (select the glass into the opening window and store  with Positive or Negative  "
        "index)",
        "HOYA GLASS  (select the glass into the opening window and store  with Positive or Negative  index)",
        "LZOS GLASS  (select the glass into the opening window and store  with Positive or Negative  index)",
        "CHENGDUGLASS  (select the glass into the opening window and store  with Positive or Negative  "
        "index)",
        "SPECIAL GLASS  (select the glass into the opening window and store  with Positive or Negative  "
        "index)",
        "DIRECT (enter into the textboxes direct index values)",
        "The selected Medium (air or glass)   is always the medium after optical surface",
        "Refraction Indexes for selected Glasses (and for the selected wavelength) are automatically "
        "computed",
        " REFRACTION INDEX  of the Medium crossed by light is:",
    };
    for (const char* line : lines)
        addLabel(line);
    for (const char* line : {"POSITIVE when light is travelling from Left to Right.",
                             "NEGATIVE when light is travelling from Right to Left."})
        addLabel(line)->setIndent(40);
    addLabel("For each analysis (graphical plot),  user will notice  on the screen  the same colors (which "
             "represent "
             "the six wavelenghts) selected in the WaveLenght Window.");
    // The stretch keeps the labels packed at the top when the window is taller than the text.
    body()->addStretch(1);
}

} // namespace orvex::shell
