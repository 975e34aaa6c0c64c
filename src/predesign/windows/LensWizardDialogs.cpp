/*
 * Two modal dialogs of the lens wizards that edit a LensWizardGlasses held by reference. One picks
 * the three wavelengths; the other picks the glass of one lens, A, B or C. Both build their
 * controls at fixed twip positions and make sure three wavelengths are in use while loading. On OK
 * they pass the edited state to a chooser function, and only an accepted outcome is copied back
 * into the shared glasses before the dialog closes. A refusal shows its message and keeps the
 * dialog open. Cancel closes without the chooser, but the load's ensureThreeWavelengths has
 * already run on the shared glasses.
 */
#include "predesign/windows/LensWizardDialogs.h"

#include "base/Errors.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace orvex::predesign {

namespace {

using platform::twipsToPixels;

// Names the widget and sets its geometry from twips, returning it with its own type so it can be
// assigned directly.
template <class W> W* place(W* w, const QString& name, int left, int top, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return w;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              int height = 285) {
    auto* l = place(new QLabel(text, parent), name, left, top, width, height);
    l->setWordWrap(true);
    return l;
}

// Both Window and Base are set, so labels and lists take the same ground. setAutoFillBackground is
// what makes a label actually paint it.
void setColors(QWidget* w, const QColor& ground, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ground);
    p.setColor(QPalette::Base, ground);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setTextColor(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
}

// lower() sends the frame to the back of its siblings, so controls inside its area stay drawn
// above it.
void decorativeFrame(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* frame = place(new QFrame(parent), name, left, top, width, height);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->lower();
}

// The outcome decides between the information icon and none.
void showRefusal(const LensDialogOutcome& out, QWidget* parent) {
    platform::msgBox(QString::fromStdString(out.message), platform::MsgButtons::Ok,
                     out.informationIcon ? platform::MsgIcon::Information : platform::MsgIcon::None,
                     QString(), parent);
}

const QColor kLightGreen(192, 255, 192);

} // namespace

LensWavelengthLook doubletWavelengthLook() {
    return {
        QStringLiteral("FrmWLDopp"), QStringLiteral("Doublet - Wave Lengths Selection"),
        QStringLiteral("Select the  WaveLengths (default lines are: e, F,C)    then  click the OK button ")};
}

LensWavelengthLook tripletWavelengthLook() {
    return {
        QStringLiteral("FrmWLTripl"), QStringLiteral("Triplet - Wave Lengths selection"),
        QStringLiteral("Select the  WaveLengths (default lines are: e, C, F)    then  click the OK button ")};
}

LensWavelengthDialog::LensWavelengthDialog(const LensWavelengthLook& look, LensWizardGlasses& glasses,
                                           QWidget* parent)
    : QDialog(parent), m_glasses(glasses) {
    setObjectName(look.name);
    setWindowTitle(look.caption);
    // Fixed at 10200 by 5280 twips.
    setFixedSize(twipsToPixels(10200), twipsToPixels(5280));

    const QString captions[] = {QStringLiteral("W.L.1-  (ref .wavelength)  Usually  E or d line"),
                                QStringLiteral("W.L. 2 - Blue Side wavelength (Usually F line)"),
                                QStringLiteral("W.L. 3 - Red Side wavelength (Usually C line)")};
    QLabel** const heads[] = {&Label1, &Label2, &Label3};
    for (int k = 0; k < 3; ++k) {
        // There are three columns 3300 twips apart, at 240, 3540 and 6840, each 3060 wide. The
        // lists are named ListWL0 to ListWL2, while their heads are Label1 to Label3.
        const int left = 240 + k * 3300;
        *heads[k] = label(this, QStringLiteral("Label%1").arg(k + 1), captions[k], left, 240, 3060, 555);
        (*heads[k])->setAlignment(Qt::AlignCenter);
        ListWL[static_cast<std::size_t>(k)] =
            place(new QListWidget(this), QStringLiteral("ListWL%1").arg(k), left, 840, 3060, 3240);
    }
    // Column colours: green for the reference wavelength, blue for the blue side, red for the red
    // side.
    setColors(Label1, kLightGreen, Qt::black);
    setColors(ListWL[0], kLightGreen, Qt::black);
    setColors(Label2, QColor(0, 0, 255), Qt::white);
    setColors(Label3, QColor(255, 0, 0), Qt::white);
    decorativeFrame(this, QStringLiteral("Frame1"), 120, 120, 9960, 4080);
    Label7 = label(this, QStringLiteral("Label7"), look.instruction, 240, 4380, 6600, 555);
    CmdOK =
        place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("CmdOK"), 7020, 4380, 1400, 555);
    Cmdcancel = place(new QPushButton(QStringLiteral("CANCEL"), this), QStringLiteral("Cmdcancel"), 8580,
                      4380, 1400, 555);
    decorativeFrame(this, QStringLiteral("Frame2"), 120, 4260, 9960, 795);
    connect(CmdOK, &QPushButton::clicked, this, &LensWavelengthDialog::CmdOK_Click);
    connect(Cmdcancel, &QPushButton::clicked, this, &LensWavelengthDialog::CmdCancel_Click);

    // The load: the lists filled, three wavelengths in use, the lines equal to them selected.
    platform::CenterForm(this, 2, 2);
    // All three lists hold the same lines, so a row number means the same line in each.
    for (QListWidget* list : ListWL)
        for (const LensWavelengthLine& line : lensWavelengthLines())
            list->addItem(QString::fromLatin1(line.text));
    // Guarantees three wavelengths before each list's row is looked up from wavelengths[k].
    m_glasses.ensureThreeWavelengths();
    for (std::size_t k = 0; k < 3; ++k)
        ListWL[k]->setCurrentRow(lensWavelengthRow(m_glasses.wavelengths[k]));
}

void LensWavelengthDialog::CmdOK_Click() {
    // A list with no selected item reports -1, so the chooser can tell "nothing chosen" from row
    // 0.
    std::array<int, 3> rows{};
    for (std::size_t k = 0; k < 3; ++k)
        rows[k] = ListWL[k]->selectedItems().isEmpty() ? -1 : ListWL[k]->currentRow();
    // The catalogs compute at the design's temperature and pressure; the registers stay as they are.
    const LensDialogOutcome out = chooseLensWavelengths(m_glasses, rows, workspace().glassRegisters);
    if (!out.accepted) {
        showRefusal(out, this);
        return;
    }
    // The shared glasses change only when the chooser accepts.
    m_glasses = out.glasses;
    accept();
}

void LensWavelengthDialog::CmdCancel_Click() {
    reject();
}

// Maps a dialog name to its caption and lens index 0 to 2. Only lens C, index 2, gets a
// direct-entry hint; the other lenses keep the look's default.
LensGlassLook lensGlassLook(const QString& name) {
    struct Entry {
        const char* name;
        const char* caption;
        int lens;
    };
    static const Entry entries[] = {{"FrmLensADopp", "Doublet- Lens A glass selection", 0},
                                    {"FrmLensBDopp", "Doublet - Lens B Glass selection", 1},
                                    {"FrmLensATripl", "Triplet- Lens A glass selection", 0},
                                    {"FrmLensBTripl", "Triplet- Lens B glass selection", 1},
                                    {"FrmLensCTripl", "Triplet- Lens C glass selection", 2}};
    for (const Entry& e : entries)
        if (name == QLatin1String(e.name)) {
            LensGlassLook look;
            look.name = name;
            look.caption = QString::fromLatin1(e.caption);
            look.lens = e.lens;
            if (e.lens == 2)
                look.directHint = QStringLiteral(" Enter the Indexes in  the text boxes -->");
            return look;
        }
    // An unknown name throws rather than returning a look.
    throw IndexOutOfRangeError("No lens glass dialog " + name.toStdString());
}

LensGlassDialog::LensGlassDialog(const LensGlassLook& look, LensWizardGlasses& glasses, QWidget* parent)
    : QDialog(parent), m_look(look), m_glasses(glasses) {
    setObjectName(look.name);
    setWindowTitle(look.caption);
    // Fixed at 7200 by 4140 twips.
    setFixedSize(twipsToPixels(7200), twipsToPixels(4140));

    decorativeFrame(this, QStringLiteral("Shape1"), 120, 120, 3480, 2880);
    Label14 = label(this, QStringLiteral("Label14"), QStringLiteral("Catalog selection"), 240, 240, 3240);
    ComboCatalog = place(new QComboBox(this), QStringLiteral("ComboCatalog"), 240, 555, 3240, 315);
    for (const std::string& word : correctorCatalogWords())
        ComboCatalog->addItem(QString::fromStdString(word));
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Glass selection"), 240, 1080, 3240);
    ComboGlass = place(new QComboBox(this), QStringLiteral("ComboGlass"), 240, 1395, 3240, 315);
    ComboGlass->setMaxVisibleItems(20);
    Label11 =
        label(this, QStringLiteral("Label11"),
              QStringLiteral("Select Catalog and Glass then Click the OK button"), 240, 1920, 3240, 555);
    // Label8 shares ComboGlass's place at top 1395. setDirectMode shows one or the other.
    Label8 = label(this, QStringLiteral("Label8"), look.directHint, 240, 1395, 3240, 555);

    decorativeFrame(this, QStringLiteral("Shape2"), 3720, 120, 3360, 2880);
    Label15 = label(this, QStringLiteral("Label15"), QStringLiteral("INDEX"), 5160, 240, 1700);
    const QString captions[] = {QStringLiteral("WL -1 (Refer.)"), QStringLiteral("WL -2"),
                                QStringLiteral("WL -3")};
    const QColor colors[] = {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0)};
    QLabel** const heads[] = {&Label7, &Label2, &Label3};
    const char* const headNames[] = {"Label7", "Label2", "Label3"};
    for (int k = 0; k < 3; ++k) {
        const int top = 660 + 600 * k;
        *heads[k] = label(this, QString::fromLatin1(headNames[k]), captions[k], 3840, top + 30, 1300);
        setTextColor(*heads[k], colors[k]);
        QLineEdit* box = place(new QLineEdit(this), QStringLiteral("TextA%1").arg(k), 5160, top, 1800, 315);
        QPalette p = box->palette(); // computed indices stay readable while the box is closed to typing
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        box->setPalette(p);
        TextA[static_cast<std::size_t>(k)] = box;
    }
    CommandOK = place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("CommandOK"), 1800, 3300,
                      1500, 555);
    Command1 = place(new QPushButton(QStringLiteral("CANCEL"), this), QStringLiteral("Command1"), 3900, 3300,
                     1500, 555);

    connect(ComboCatalog, &QComboBox::activated, this, &LensGlassDialog::ComboCatalog_Click);
    connect(ComboGlass, &QComboBox::activated, this, &LensGlassDialog::ComboGlass_Click);
    connect(CommandOK, &QPushButton::clicked, this, &LensGlassDialog::CommandOK_Click);
    connect(Command1, &QPushButton::clicked, this, &LensGlassDialog::Command1_Click);
    // textEdited fires only on typing, so showChoice's setText does not feed computed indices back
    // into the model.
    for (int k = 0; k < 3; ++k)
        connect(TextA[static_cast<std::size_t>(k)], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { m_choice->typeIndex(k + 1, text.toStdString()); });

    // The load: three wavelengths in use, then the lens's stored choice shown again.
    platform::CenterForm(this, 2, 2);
    // The wavelengths are ensured before the lens's stored choice is opened. The opening works on
    // a copy of the shared registers.
    m_glasses.ensureThreeWavelengths();
    glass::GlassRegisters regs = workspace().glassRegisters;
    // m_choice is filled here, and every handler dereferences it.
    m_choice.emplace(openLensGlassChoice(m_glasses, look.lens, regs));
    showChoice();
}

// Direct mode hides the glass list and its captions, shows the hint, and opens the index boxes for
// typing.
void LensGlassDialog::setDirectMode(bool direct) {
    ComboGlass->setVisible(!direct);
    Label1->setVisible(!direct);
    Label11->setVisible(!direct);
    Label14->setVisible(!direct);
    Label8->setVisible(direct);
    for (QLineEdit* box : TextA)
        box->setEnabled(direct);
}

// Rebuilds every control from the model. findText gives -1 for a catalog word that is not in the
// list, which leaves the catalog combo with no selection.
void LensGlassDialog::showChoice() {
    const GlassChoiceModel& c = *m_choice;
    ComboCatalog->setCurrentIndex(ComboCatalog->findText(QString::fromStdString(c.catalogWord())));
    ComboGlass->clear();
    for (const std::string& name : c.glassList())
        ComboGlass->addItem(QString::fromStdString(name));
    ComboGlass->setCurrentIndex(c.glassRow());
    setDirectMode(c.direct());
    for (int k = 1; k <= 3; ++k)
        TextA[static_cast<std::size_t>(k - 1)]->setText(QString::fromStdString(c.indexText(k)));
}

// A catalog change only refills the controls. No glass selection runs until a glass is clicked.
void LensGlassDialog::ComboCatalog_Click() {
    m_choice->chooseCatalog(ComboCatalog->currentText().toStdString());
    showChoice();
}

void LensGlassDialog::ComboGlass_Click() {
    m_choice->chooseGlass(ComboGlass->currentIndex());
    // A copy of the registers, so the catalog computation leaves the workspace's registers
    // unchanged.
    glass::GlassRegisters regs = workspace().glassRegisters;
    try {
        // The three wavelengths are passed as a vector built from the array.
        m_choice->selectGlass({m_glasses.wavelengths.begin(), m_glasses.wavelengths.end()}, regs);
    } catch (const std::exception& e) {
        // On failure the controls show the model as it stands, and then the error text appears.
        showChoice();
        platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
        return;
    }
    showChoice();
}

void LensGlassDialog::CommandOK_Click() {
    // The chooser decides whether the lens's choice is acceptable and gives the glasses to keep.
    const LensDialogOutcome out = chooseLensGlass(m_glasses, m_look.lens, *m_choice);
    if (!out.accepted) {
        showRefusal(out, this);
        return;
    }
    m_glasses = out.glasses;
    accept();
}

void LensGlassDialog::Command1_Click() {
    reject();
}

} // namespace orvex::predesign
