/*
 * Builds the lens data window as a Qt view of workspace().frmdati, a model that outlives the
 * window. The constructor reloads the model, creates the widgets at twip positions and maps each
 * model control to its widget in m_views. It then copies every control's state across and
 * subscribes, so later model changes reach the widgets through syncControl and grid layout changes
 * through syncGridHeight. User edits flow the other way: entry boxes write their text into the
 * model, and the handlers call the model's methods. The static CmdUpdate_Click runs the central
 * update and, while it fails, disables the open analysis windows.
 */
#include "core/windows/Frmdati.h"

#include "core/CentralUpdate.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmnumsup.h"
#include "core/windows/frmSurface.h"
#include "platform/CellEditor.h"
#include "platform/ColorRef.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "shell/MenuTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextOption>
#include <QTimer>

#include <algorithm>

namespace orvex {

namespace {

using platform::twipsToPixels;

// Window size in twips, turned into pixels by twipsToPixels like every other position here.
constexpr int kWidthTwips = 12000;
constexpr int kHeightTwips = 7300;
constexpr int kGridLeftTwips = 120;
constexpr int kGridTopTwips = 120;
// Only the grid's width is fixed; its height follows the row count through lens_grid::heightTwips.
constexpr int kGridWidthTwips = 8760;

// Notes wrap at blanks. A text holding a run without a blank longer than a line of the box is broken
// anywhere instead: wrapping at blanks where it can, the layout would search such a run again for every
// line it breaks, which takes minutes for a long one.
constexpr int kLongestRunWrappedAtBlanks = 80;

// Measures the longest run of non-blank characters. For "ab cdefg" the run reaches 2, resets at
// the blank, then reaches 5, so the longest is 5 and word wrap stays; a run of 81 switches to
// wrapping anywhere. The mode is set only when it changes.
void fitNotesWrap(QPlainTextEdit* notes, const QString& text) {
    int run = 0;
    int longest = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    const QTextOption::WrapMode mode =
        longest > kLongestRunWrappedAtBlanks ? QTextOption::WrapAnywhere : QTextOption::WordWrap;
    if (notes->wordWrapMode() != mode)
        notes->setWordWrapMode(mode);
}

void place(QWidget* w, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    w->setGeometry(twipsToPixels(leftTwips), twipsToPixels(topTwips), twipsToPixels(widthTwips),
                   twipsToPixels(heightTwips));
}

// Height defaults to 300 twips, the same as the entry boxes and option buttons.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 300) {
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, height);
    return l;
}

QRadioButton* option(QWidget* parent, const char* name, int left, int top, int width) {
    auto* o = new QRadioButton(parent);
    o->setObjectName(name);
    place(o, left, top, width, 300);
    return o;
}

// Item texts are read as UTF-8, and the background comes from the colour reference through a style
// sheet. The list starts hidden until its control's visibility says otherwise.
void fillList(QComboBox* list, const auto& items, GridModel::Color back) {
    for (const ListItem& item : items)
        list->addItem(QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
    list->setStyleSheet(
        QStringLiteral("QComboBox { background-color: %1; }").arg(platform::colorFromRef(back).name()));
    list->hide();
}

// Keys the full-field boxes and the cell editor take: Backspace, "-", ".", "/" and the digits.
bool numericKey(const QString& text) {
    // Any text that is not exactly one character passes, such as the empty text of a modifier key.
    // Codes below 32 cover Backspace (8) and Enter, and 45 to 57 spans "-", ".", "/" and "0" to
    // "9". For example, "5" is 53 and passes, while "a" is 97 and is refused.
    if (text.size() != 1)
        return true;
    const ushort code = text[0].unicode();
    return code == 8 || code == '\r' || code < 32 || (code >= 45 && code <= 57);
}

} // namespace

// m_model is a reference to the workspace's model, so this window edits the shared design state
// itself.
Frmdati::Frmdati(QWidget* parent) : QWidget(parent), m_model(workspace().frmdati) {
    Workspace& ws = workspace();
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    // The optimisation window builds its variable grid when it loads.
    if (platform::windows().isAvailable(QStringLiteral("FrmOpt")))
        platform::windows().window(QStringLiteral("FrmOpt"));
    // Form_Load runs before the observers exist; its changes reach the widgets through the
    // explicit sync loop that follows.
    m_model.Form_Load(ws.lens, ws.glassRegisters);

    buildControls();
    for (ControlModel* control : m_model.controls())
        syncControl(*control);
    syncGridHeight();
    // Observers are registered only after the first full sync; their ids are kept so the
    // destructor can remove them.
    m_modelObserver = m_model.addObserver([this](const ControlModel& control) { syncControl(control); });
    // Only layout changes resize the grid widget; other grid changes are ignored here.
    m_gridObserver = m_model.MSFlexGrid1.addObserver([this](GridChange change, int, int) {
        if (change == GridChange::Layout)
            syncGridHeight();
    });
    connectGrid();
}

// The model lives in the workspace and outlives this window, so both callbacks, which capture
// this, must be removed here.
Frmdati::~Frmdati() {
    m_model.removeObserver(m_modelObserver);
    m_model.MSFlexGrid1.removeObserver(m_gridObserver);
}

void Frmdati::buildControls() {
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setModel(&m_model.MSFlexGrid1);
    // Placed one row high; syncGridHeight gives it its real height once the model is loaded.
    place(MSFlexGrid1, kGridLeftTwips, kGridTopTwips, kGridWidthTwips, lens_grid::heightTwips(1));

    TxtDataEntry = new platform::CellEditor(this);
    TxtDataEntry->setObjectName(QStringLiteral("TxtDataEntry"));
    // The editor filters each character with CellEditor's own numericKey, not the one in this
    // file.
    TxtDataEntry->setKeyFilter([](QChar c) { return platform::CellEditor::numericKey(c); });
    connect(TxtDataEntry, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The typed text goes into the model's editor control as well as into the grid cell.
        m_model.TxtDataEntry.setText(text.toStdString());
        // The cell under the editor always shows what has been typed.
        GridModel& grid = m_model.MSFlexGrid1;
        grid.setText(grid.row(), grid.col(), text.toStdString());
    });
    // Enter presses UPDATE when it is enabled.
    connect(TxtDataEntry, &QLineEdit::returnPressed, this, &Frmdati::pressDefaultButton);

    ComboGlass = new QComboBox(this);
    ComboGlass->setObjectName(QStringLiteral("ComboGlass"));
    fillList(ComboGlass, kComboGlassItems, lens_grid::MediumListBack);
    // activated fires only on a user's choice, so setCurrentIndex from syncControl does not run
    // the click handlers again.
    connect(ComboGlass, &QComboBox::activated, this, &Frmdati::ComboGlass_Click);
    Combotipo = new QComboBox(this);
    Combotipo->setObjectName(QStringLiteral("Combotipo"));
    fillList(Combotipo, kCombotipoItems, lens_grid::TypeListBack);
    connect(Combotipo, &QComboBox::activated, this, &Frmdati::Combotipo_Click);

    txtnumsup = new QLineEdit(this);
    txtnumsup->setObjectName(QStringLiteral("txtnumsup"));

    label(this, QStringLiteral("Notes"), 120, 4700, 1500, 250);
    Txtcaratteristiche = new QPlainTextEdit(this);
    Txtcaratteristiche->setObjectName(QStringLiteral("Txtcaratteristiche"));
    place(Txtcaratteristiche, 120, 4950, 5600, 1500);
    // Tab walks the window's cells and controls; in the notes it would type a tab into the description.
    Txtcaratteristiche->setTabChangesFocus(true);
    // The filter refuses a double quote typed into the notes.
    Txtcaratteristiche->installEventFilter(this);
    // textChanged also fires when syncControl sets the text; the wrap mode is fitted before the
    // model receives the text.
    connect(Txtcaratteristiche, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Txtcaratteristiche->toPlainText();
        fitNotesWrap(Txtcaratteristiche, text);
        m_model.Txtcaratteristiche.setText(text.toStdString());
    });

    Label4 = label(this, QString(), 5900, 5000, 3000);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    place(SSTab1, 9000, 120, 2850, 3700);
    auto* general = new QWidget;
    auto* field = new QWidget;
    SSTab1->addTab(general, QStringLiteral("GENERAL"));
    SSTab1->addTab(field, QStringLiteral("FIELD"));
    buildGeneralTab(general);
    buildFieldTab(field);

    // Caption and value columns share rows 330 twips apart, starting at 3950; for example, the
    // third row sits at 3950 + 2*330 = 4610.
    const int captionLeft = 9000, valueLeft = 10450, rowTwips = 330;
    label(this, QStringLiteral("Focal  Length"), captionLeft, 3950, 1400)
        ->setToolTip(QStringLiteral("Effective system focal lenght"));
    Label15 = label(this, QString(), captionLeft, 3950 + rowTwips, 1400);
    Label15->setToolTip(QStringLiteral("Focal ratio"));
    label(this, QStringLiteral("Ref.   B. F. L."), captionLeft, 3950 + 2 * rowTwips, 1400)
        ->setToolTip(QStringLiteral("Back Focal Length (Last surface to focal plane distance)"));
    label(this, QStringLiteral("Image Height"), captionLeft, 3950 + 3 * rowTwips, 1400);
    // Value labels take the rows in this order, so Lblrappfoc sits beside Label15 and Lblbfl sits
    // beside the B.F.L. caption.
    QLabel** values[] = {&Lblfocale, &Lblrappfoc, &Lblbfl, &LblImage};
    for (int k = 0; k < 4; ++k) {
        *values[k] = label(this, QString(), valueLeft, 3950 + k * rowTwips, 1400);
        (*values[k])->setStyleSheet(QStringLiteral("QLabel { background-color: white; }"));
    }

    CmdWLSel = new QPushButton(this);
    CmdWLSel->setToolTip(QStringLiteral("Click to select the WaveLengths"));
    place(CmdWLSel, 9000, 5400, 2850, 400);
    connect(CmdWLSel, &QPushButton::clicked, this, &Frmdati::CmdWLSel_Click);
    cmdupdate = new QPushButton(this);
    cmdupdate->setToolTip(QStringLiteral("UPDATE PARAMETERS"));
    place(cmdupdate, 9000, 5900, 2850, 600);
    // CmdUpdate_Click is static and returns a flag, so it is connected through a lambda that drops
    // the result.
    connect(cmdupdate, &QPushButton::clicked, this, [] { CmdUpdate_Click(); });

    // syncControl uses this map to find each control's widget; Caption is handled apart, and any
    // other unmapped control is ignored.
    m_views = {{&m_model.TxtDataEntry, TxtDataEntry},
               {&m_model.ComboGlass, ComboGlass},
               {&m_model.Combotipo, Combotipo},
               {&m_model.cmdupdate, cmdupdate},
               {&m_model.CmdWLSel, CmdWLSel},
               {&m_model.txtnumsup, txtnumsup},
               {&m_model.Txtcaratteristiche, Txtcaratteristiche},
               {&m_model.Text1, Text1},
               {&m_model.Text2, Text2},
               {&m_model.Label10, Label10},
               {&m_model.Frame2, Frame2},
               {&m_model.Option1, Option1},
               {&m_model.Option2, Option2},
               {&m_model.OptionImgHeight, OptionImgHeight},
               {&m_model.OptionAngle, OptionAngle},
               {&m_model.Txt1y, Txt1y},
               {&m_model.Txt1x, Txt1x},
               {&m_model.Txt2y, Txt2y},
               {&m_model.Txt2x, Txt2x},
               {&m_model.Txt3y, Txt3y},
               {&m_model.Txt3x, Txt3x},
               {&m_model.Txtangolo, Txtangolo},
               {&m_model.TxtangoloX, TxtangoloX},
               {&m_model.Lblbfl, Lblbfl},
               {&m_model.Lblfocale, Lblfocale},
               {&m_model.Lblrappfoc, Lblrappfoc},
               {&m_model.Label15, Label15},
               {&m_model.LblImage, LblImage},
               {&m_model.Label4, Label4}};
    // A widget without an object name takes its control's name, so every mapped widget is named
    // like its control.
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
        if (it.value()->objectName().isEmpty())
            it.value()->setObjectName(QString::fromStdString(it.key()->name()));
}

// textEdited fires only on user edits, not on setText from syncControl, so a synced value is not
// echoed back into the model. control is captured by reference and belongs to the workspace's
// model.
QLineEdit* Frmdati::entryBox(QWidget* parent, ControlModel& control, int leftTwips, int topTwips,
                             int widthTwips) {
    auto* box = new QLineEdit(parent);
    place(box, leftTwips, topTwips, widthTwips, 300);
    connect(box, &QLineEdit::textEdited, this,
            [&control](const QString& text) { control.setText(text.toStdString()); });
    connect(box, &QLineEdit::returnPressed, this, &Frmdati::pressDefaultButton);
    return box;
}

void Frmdati::buildGeneralTab(QWidget* tab) {
    label(tab, QStringLiteral("Entr.Beam Half-Diam."), 120, 150, 2400);
    Text1 = entryBox(tab, m_model.Text1, 120, 420, 1500);
    // Filtered so that taking the focus selects the whole entry.
    Text1->installEventFilter(this);

    Frame1 = new QGroupBox(QStringLiteral("Object  Distance"), tab);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 60, 900, 2650, 2200);
    Option1 = option(Frame1, "Option1", 150, 300, 2000);
    Option2 = option(Frame1, "Option2", 150, 650, 2000);
    // The group makes Option1 and Option2 exclusive; it is parented to the window, not the frame.
    auto* objectGroup = new QButtonGroup(this);
    objectGroup->addButton(Option1);
    objectGroup->addButton(Option2);
    connect(Option1, &QRadioButton::clicked, this, &Frmdati::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Frmdati::Option2_Click);
    Label10 = label(Frame1, QString(), 150, 1100, 2000);
    Text2 = entryBox(Frame1, m_model.Text2, 150, 1400, 2000);
    Text2->installEventFilter(this);
}

void Frmdati::buildFieldTab(QWidget* tab) {
    Frame2 = new QGroupBox(tab);
    place(Frame2, 60, 90, 2650, 3150);
    OptionImgHeight = option(Frame2, "OptionImgHeight", 100, 300, 1450);
    OptionAngle = option(Frame2, "OptionAngle", 1600, 300, 1000);
    auto* fieldGroup = new QButtonGroup(this);
    fieldGroup->addButton(OptionImgHeight);
    fieldGroup->addButton(OptionAngle);
    connect(OptionImgHeight, &QRadioButton::clicked, this, &Frmdati::OptionImgHeight_Click);
    connect(OptionAngle, &QRadioButton::clicked, this, &Frmdati::OptionAngle_Click);

    label(Frame2, QStringLiteral("Y field"), 550, 750, 900);
    label(Frame2, QStringLiteral("X field"), 1600, 750, 900);
    // Four rows share the layout: three field points and the angle pair, at tops 1050, 1500, 1950
    // and 2400 twips (1050 + k*450).
    QLineEdit** y[] = {&Txt1y, &Txt2y, &Txt3y, &Txtangolo};
    QLineEdit** x[] = {&Txt1x, &Txt2x, &Txt3x, &TxtangoloX};
    ControlModel* yModel[] = {&m_model.Txt1y, &m_model.Txt2y, &m_model.Txt3y, &m_model.Txtangolo};
    ControlModel* xModel[] = {&m_model.Txt1x, &m_model.Txt2x, &m_model.Txt3x, &m_model.TxtangoloX};
    for (int k = 0; k < 4; ++k) {
        const int top = 1050 + k * 450;
        label(Frame2, QString::number(k + 1), 150, top, 250);
        *y[k] = entryBox(Frame2, *yModel[k], 450, top, 950);
        *x[k] = entryBox(Frame2, *xModel[k], 1500, top, 950);
    }
    // Only the angle boxes get key checks; the field point boxes take any key.
    Txtangolo->installEventFilter(this);
    TxtangoloX->installEventFilter(this);
}

// Caption goes to the window title, and controls without a widget are ignored. Text is written
// only when it differs, so a box's cursor and selection are not disturbed. Visibility is set last,
// after the content.
void Frmdati::syncControl(const ControlModel& control) {
    if (&control == &m_model.Caption) {
        setWindowTitle(QString::fromStdString(control.text()));
        return;
    }
    QWidget* w = m_views.value(&control);
    if (!w)
        return;
    const QString text = QString::fromStdString(control.text());
    w->setEnabled(control.enabled());
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        if (box->text() != text)
            box->setText(text);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(w)) {
        // The wrap mode is fitted before the text is set, so a long unbroken note is never laid
        // out with word wrap first.
        if (notes->toPlainText() != text) {
            fitNotesWrap(notes, text);
            notes->setPlainText(text);
        }
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // An index of -1 clears the selection.
        list->setCurrentIndex(control.listIndex());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        radio->setText(text);
        radio->setChecked(control.value());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        frame->setTitle(text);
    } else if (auto* caption = qobject_cast<QLabel*>(w)) {
        caption->setText(text);
    }
    w->setVisible(control.visible());
}

void Frmdati::syncGridHeight() {
    // The height passed is for one fewer row than the grid holds.
    const int n = m_model.MSFlexGrid1.rows() - 1;
    MSFlexGrid1->resize(MSFlexGrid1->width(), twipsToPixels(lens_grid::heightTwips(n)));
}

void Frmdati::pressDefaultButton() {
    // A disabled UPDATE button makes Enter do nothing.
    if (cmdupdate->isEnabled())
        cmdupdate->click();
}

// Refused keys show a message and are swallowed by returning true. In the angle boxes numericKey
// decides; in the notes only a double quote is refused; other watched boxes get no key check.
bool Frmdati::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        const bool refused = (watched == Txtangolo || watched == TxtangoloX)
                                 ? !numericKey(text)
                                 : watched == Txtcaratteristiche && text == QStringLiteral("\"");
        if (refused) {
            platform::msgBox(QStringLiteral(" Invalid entry"));
            return true;
        }
    } else if (event->type() == QEvent::FocusIn &&
               (watched == Text1 || watched == Text2 || watched == Txtangolo)) {
        // After the click that gave the focus has placed the cursor.
        auto* box = static_cast<QLineEdit*>(watched);
        // A zero timer defers the call to the next turn of the event loop.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

void Frmdati::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Controls are rescaled first; the grid height is refitted only when reachesFormHeight says
    // so.
    platform::ResizeFormControls(this, true);
    if (platform::reachesFormHeight(this))
        syncGridHeight();
}

namespace {

// A failed update keeps the records of the last good design while the entries say otherwise: a window
// that computed now would put labels of the new entries over a result of the old design. So every open
// analysis window clears its pictures and takes no command until an update succeeds again.
void holdAnalysisWindows(bool failed) {
    // Only loaded analysis windows are touched, and their pictures are cleared only on failure.
    for (const std::string_view name : shell::analysisWindows()) {
        QWidget* window =
            platform::windows().loaded(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        if (!window)
            continue;
        if (failed)
            for (platform::PictureBox* picture : window->findChildren<platform::PictureBox*>())
                picture->cls();
        // A success enables them again.
        window->setEnabled(!failed);
    }
}

} // namespace

// Returns false without updating while the optimiser window is loaded and busy.
bool Frmdati::CmdUpdate_Click() {
    // While the optimiser runs, the design records hold its accepted design: an update now would mix
    // it with the grid's.
    if (const QWidget* optimizer = platform::windows().loaded(QStringLiteral("FrmOpt"));
        optimizer && platform::CommandGuard::isBusy(optimizer))
        return false;
    const CentralUpdateResult result = orvex::CmdUpdate_Click(workspace(), frameCommands());
    // An update that applied an environmental correction unloads the Environmental Conditions
    // window.
    if (result.environmentCorrected)
        platform::windows().unload(QStringLiteral("FrmEnvCond"));
    holdAnalysisWindows(!result.succeeded);
    showMessages(result.messages);
    return result.succeeded;
}

SurfaceCountChange Frmdati::setSurfaceCount(const QString& text) {
    Workspace& ws = workspace();
    // The method is static, so it writes through workspace() rather than a window instance;
    // invalid text comes back as InputError and shows a box.
    const SurfaceCountChange change = ws.frmdati.setTxtnumsup(text.toStdString(), ws.lens);
    if (change == SurfaceCountChange::InputError)
        platform::msgBox(QStringLiteral("Input Error"));
    return change;
}

void Frmdati::CmdWLSel_Click() {
    // The returned window, or nullptr when FrmWL is missing, is not used.
    showModalWindow(QStringLiteral("FrmWL"), QStringLiteral("The wavelength window"), this);
}

void Frmdati::Option1_Click() {
    // Only Option1 needs the lens records; the other options change only the model.
    m_model.Option1_Click(workspace().lens);
}

void Frmdati::Option2_Click() {
    m_model.Option2_Click();
}

void Frmdati::OptionAngle_Click() {
    m_model.OptionAngle_Click();
}

void Frmdati::OptionImgHeight_Click() {
    m_model.OptionImgHeight_Click();
}

void registerLensDataWindows() {
    using platform::WindowKind;
    // The lens data window registers with the registry's default kind, while New Design and the
    // coefficient dialog register as top-level windows.
    platform::windows().registerWindow(QString::fromLatin1(Frmdati::Name), [] { return new Frmdati; });
    platform::windows().registerWindow(
        QString::fromLatin1(Frmnumsup::Name), [] { return new Frmnumsup; }, WindowKind::TopLevel);
    platform::windows().registerWindow(
        QString::fromLatin1(frmSurface::Name), [] { return new frmSurface; }, WindowKind::TopLevel);
}

} // namespace orvex
