/*
 * Gives every aberration-analysis window one frame driven by a static table. Keyed by
 * AberrationWindow, each entry sets the caption, the menu, how help and printing work, how
 * resizing is passed on, and the size and place at load. The constructor puts a menu bar above a
 * client widget and builds the menu from the entry. It connects Exit, Print, Save and Help to the
 * frame's own handlers and leaves every other item for the window to fetch through action(). On
 * its first show the frame sizes and places itself, starts following its MDI sub-window's
 * activation and runs a first Form_Resize. From then on, activation and visible resizes reach the
 * window through Form_Activate and Form_Resize_Update.
 */
#include "analysis/geometric/windows/AberrationFrame.h"

#include "help/windows/FrmGuida.h"
#include "platform/Capture.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/Printing.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QVBoxLayout>

namespace orvex::analysis {

namespace {

using enum FrameItem;

// These menu entries are shared by most windows. Both the "&Windows" and the "&Window" caption
// make the window-list submenu.
constexpr FrameMenuItem kExit{Exit, "&Exit"};
constexpr FrameMenuItem kPrint{Print, "&Print"};
constexpr FrameMenuItem kSave{SaveImage, "&Save as bmp file"};
constexpr FrameMenuItem kHelp{Help, "&Help"};
constexpr FrameMenuItem kWindows{WindowList, "&Windows"};
constexpr FrameMenuItem kWindow{WindowList, "&Window"};

// A function-local static, built once on first use. Each entry gives, in order: name, caption,
// menu items in menu-bar order, help style, help key (a topic or message-box text), message-box
// lines, print style, resize style, width and height in twips, and load place.
const std::map<AberrationWindow, AberrationFrameDescriptor>& descriptors() {
    static const std::map<AberrationWindow, AberrationFrameDescriptor> table = {
        {AberrationWindow::Frmabsferica,
         {"Frmabsferica",
          "Spherical Aberration  + COMA  (O.S.C.)",
          {kExit, kPrint, kSave, kHelp, kWindows},
          HelpForm::TopicModal,
          "AbSferica",
          {},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          13500,
          8100,
          LoadPlace::OneThird}},
        {AberrationWindow::Frmcodding,
         {"Frmcodding",
          "Field Curvature /Astigmatism",
          {kExit, kPrint, kSave, kHelp, kWindows},
          HelpForm::TopicModal,
          "FieldCurvature",
          {},
          PrintForm::Canvas,
          ResizeForm::ControlsThenUpdate,
          9800,
          7650,
          LoadPlace::Centred}},
        {AberrationWindow::FrmDist,
         {"FrmDist",
          "Distortion",
          {kPrint, kSave, kHelp, kExit, {Update, "&Update"}, kWindows},
          HelpForm::MessageBox,
          "Distortion ",
          {"-DISTORTION PLOT-", "This feature compute distortion which is defined as the real ",
           "chief ray height, minus the paraxial chief ray height, ",
           "divided by the paraxial chief ray height, times 100.",
           "The vertical scale is always normalized to the maximum ", "field angle or height.",
           "-DISTORTION GRID-", "This feature computes the coordinates of a grid of chief rays and ",
           "then plot the distorted image of a perfect grid "},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          11600,
          7780,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmRayFan,
         {"FrmRayFan",
          "Ray-Intercept Curves",
          {kExit, kPrint, kSave, kHelp, kWindows},
          HelpForm::TopicModal,
          "RayFan",
          {},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          12000,
          8650,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmCFS,
         {"FrmCFS",
          "Chromatic Focal Shift  ( B.F.L. Shift vs WaveLength)",
          {kExit, kPrint, kSave, kHelp, {ExportToAberrator, "&ExportTo Aberrator"}, kWindows},
          HelpForm::MessageBox,
          "Chromatic Focal Shift Plot",
          {"This is a plot of the shift in back focal length with respect",
           "to the primary wavelength for the selected wavelengths range.",
           "At each plotted wavelength, the shift in the image plane required ",
           "to reach paraxial focus for that color marginal ray is computed.",
           "The Pupil Zone is the radial zone used to compute the back focus.",
           "Values between 0 (paraxial) and 1 (edge of the pupil or full aperture)",
           "mean real rays are used in the appropriate zone.", "Default value is zero (paraxial ray).",
           "The horizontal axis is the maximum shift and the vertical axis scale ",
           "is set by the range of wavelengths defined into the special textboxes."},
          PrintForm::CanvasWhiteSilent,
          ResizeForm::ControlsThenUpdate,
          12400,
          7400,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmLatCol,
         {"FrmLatCol",
          "Lateral  Color",
          {kExit, kPrint, kSave, kHelp, kWindow},
          HelpForm::MessageBox,
          "Distortion and Lateral Color",
          {"-LATERAL COLOR- ", "This feature computes the lateral color,which is the distance ",
           "on the image surface from the shortest wavelength chief ray ",
           "intercept to the longest wavelength chief ray intercept. ",
           "The vertical scale is always normalized to the maximum ", "field angle or height.",
           "The horizontal scale is the size of the Lateral Color"},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          9800,
          6200,
          LoadPlace::OneThird}},
        {AberrationWindow::Frmseidel1,
         {"Frmseidel1",
          "Paraxial  Analysis  and Third-Order Aberrations",
          {kExit, kPrint, kSave, kHelp, kWindow},
          HelpForm::TopicModal,
          "Seidel",
          {},
          PrintForm::OwnWindow,
          ResizeForm::ListingOnly,
          9300,
          7500,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmRealRay,
         {"FrmRealRay",
          "Real Ray ",
          {kExit, kPrint, kHelp, kWindows},
          HelpForm::TopicModeless,
          "RealRay",
          {},
          PrintForm::Canvas,
          ResizeForm::ListingOnly,
          11500,
          7450,
          LoadPlace::FrameDefault}},
        {AberrationWindow::FrmTilt,
         {"FrmTilt",
          "Tilted and/or  Decentered surfaces",
          {kExit, kHelp, {DeleteAllTiltDec, "&Delete all Tilt/Dec"}, kWindows},
          HelpForm::TopicModal,
          "TiltDecenter",
          {},
          PrintForm::None,
          ResizeForm::None,
          10500,
          6100,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmVign,
         {"FrmVign",
          "Vignetting / Relative Illumination ",
          {kExit, kPrint, kSave, kHelp, kWindows},
          HelpForm::TopicModal,
          "Vignetting",
          {},
          PrintForm::Canvas,
          ResizeForm::ControlsThenUpdate,
          13600,
          8600,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmGhost,
         {"FrmGhost",
          "Ghost  Analysis  (double-bounce)",
          {kExit, kPrint, {SaveImage, "&Save as Bitmap"}, {SaveText, "&Save as Text file"}, kHelp, kWindows},
          HelpForm::TopicModal,
          "GhostAnalysis",
          {},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          15800,
          9300,
          LoadPlace::OneThird}},
        {AberrationWindow::FrmTolerance1,
         {"FrmTolerance1",
          " Tolerance Analysis:  Sensitivity",
          {kExit, kPrint, {SaveImage, "&Save As Bitmap"}, kHelp, kWindows},
          HelpForm::TopicModal,
          "ToleranceAnalysisSensitivity",
          {},
          PrintForm::CanvasWhite,
          ResizeForm::None,
          12700,
          7800,
          LoadPlace::FrameDefault}},
        {AberrationWindow::FrmMultiAnl,
         {"FrmMultiAnl",
          "Multi-Analisys Plot",
          {kExit,
           {Update, "&Update"},
           {Settings, "&Settings"},
           kPrint,
           {SaveImage, "&Save as Bitmap"},
           kHelp,
           kWindow},
          HelpForm::MessageBox,
          "Multi-Analisys Plot",
          {"This useful feature displays several analysis on the same window .",
           "The first one to the left is 2D-Layout plot then Longitudinal Spherical Ab. and a full field "
           "Spot-diagram. ",
           "Below are displayed Diffraction MTF,Field curvature and Distorsion plot respectively.",
           "Clicking the SETTINGS men\xF9 (or right mouse click over the graph area) an new window will be "
           "opened .  ",
           "It contains several editable parameters. Bfl,scale for spot-d. may be edited .The wavelength "
           "selection is  ",
           "for the MTF,field curv. analysis(spotdiagram will be computed for all the wavelengths).",
           "It is also possible to select the best focus position  for the min rms spot-size(all the "
           "wavelengths) or",
           "the best focus position which minimizes the rms values for the selected wavel.",
           "By clicking the Update button the window will close and the parameters will be passed to the "
           "multi-analisys window."},
          PrintForm::CanvasWhite,
          ResizeForm::ControlsThenUpdate,
          12830,
          7400,
          LoadPlace::FrameDefault}},
    };
    return table;
}

// The palette alone does not paint the background. Auto-fill makes the frame fill it with the
// Window colour.
void setBackColor(QWidget* window, const QColor& color) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

// Returns true only when the answer is Yes.
bool askToPrint(QWidget* window) {
    return platform::msgBox(QStringLiteral("Do you want to print this window?"), platform::MsgButtons::YesNo,
                            platform::MsgIcon::None, QString(), window) == platform::MsgResult::Yes;
}

} // namespace

// std::map::at throws std::out_of_range for a window that has no entry in the table.
const AberrationFrameDescriptor& aberrationFrame(AberrationWindow window) {
    return descriptors().at(window);
}

// m_descriptor refers into the static table, so it stays valid for the frame's whole life. The
// menu bar and client are children and go with the frame.
AberrationFrame::AberrationFrame(AberrationWindow window, AppState& app, QWidget* parent)
    : QWidget(parent), m_descriptor(aberrationFrame(window)), m_app(app), m_menuBar(new QMenuBar(this)),
      m_client(new QWidget(this)) {
    // Captions are read as Latin-1 text.
    setWindowTitle(QString::fromLatin1(m_descriptor.caption));
    auto* layout = new QVBoxLayout(this);
    // No margins or spacing, so the client fills everything below the menu bar.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);

    for (const FrameMenuItem& entry : m_descriptor.menu) {
        const QString caption = QString::fromLatin1(entry.caption);
        // The window list becomes a submenu that platform::keepWindowsMenu maintains. It has no
        // entry in m_actions, so action(WindowList) returns nullptr.
        if (entry.item == WindowList) {
            m_windowList = m_menuBar->addMenu(caption);
            platform::keepWindowsMenu(m_windowList);
            continue;
        }
        QAction* action = m_menuBar->addAction(caption);
        // action() looks items up here. A second entry with the same item would replace the first.
        m_actions[entry.item] = action;
        switch (entry.item) {
        case Exit:
            connect(action, &QAction::triggered, this, &AberrationFrame::Exit_Click);
            break;
        case Print:
            connect(action, &QAction::triggered, this, &AberrationFrame::Print_Click);
            break;
        case SaveImage:
            connect(action, &QAction::triggered, this, &AberrationFrame::SaveImage_Click);
            break;
        case Help:
            connect(action, &QAction::triggered, this, &AberrationFrame::Help_Click);
            break;
        // Items such as Update, Settings, SaveText, ExportToAberrator and DeleteAllTiltDec get an
        // action but no handler here.
        default:
            break; // the window's own commands, connected by the window
        }
    }
    // Descriptor sizes are in twips. This sizes the frame itself, while placeAtLoad later sizes an
    // outer sub-window too.
    resize(platform::twipsToPixels(m_descriptor.widthTwips),
           platform::twipsToPixels(m_descriptor.heightTwips));
}

AberrationFrame::~AberrationFrame() = default;

// Returns nullptr for an item that the window's menu lacks, and for WindowList.
QAction* AberrationFrame::action(FrameItem item) const {
    const auto found = m_actions.find(item);
    return found == m_actions.end() ? nullptr : found->second;
}

// close() goes through closeEvent, which restores the maximized windows.
void AberrationFrame::Exit_Click() {
    close();
}

// PrintForm::None does nothing. The only window that has it also has no Print item in the table.
void AberrationFrame::Print_Click() {
    switch (m_descriptor.print) {
    case PrintForm::None:
        break;
    case PrintForm::Canvas:
        shell::printWindowPicture(this, shell::PrintBackground::Plain);
        break;
    case PrintForm::CanvasWhite:
        shell::printWindowPicture(this, shell::PrintBackground::White);
        break;
    case PrintForm::CanvasWhiteSilent:
        printSilently();
        break;
    case PrintForm::OwnWindow:
        printOwnWindow();
        break;
    }
}

// Asks first. It then switches the background to qbColor(15) and repaints so that the capture
// shows it, puts the capture on the shared Frmstampa canvas, and prints it fitted to the page when
// a target is chosen.
void AberrationFrame::printSilently() {
    if (!askToPrint(this))
        return;
    try {
        setBackColor(this, platform::qbColor(15));
        repaint();
        // The capture is held as the canvas's picture and printed from there.
        shell::Frmstampa& canvas = shell::Frmstampa::load();
        canvas.Picture1->setPicture(platform::CaptureClientPicture(this));
        // A target that converts to false prints nothing but still reaches the restoring steps
        // below.
        if (platform::PrintTarget target = platform::choosePrintTarget(this)) {
            platform::PrintPictureFitPage(*target.printer(), canvas.Picture1->picture());
            target.finish();
        }
    } catch (const std::exception&) {
        // This window's print ends without a word on any failure.
    }
    // Runs after success, a declined target or a swallowed failure alike. The canvas is unloaded
    // and the frame ends with qbColor(7) whatever colour it had before.
    shell::Frmstampa::unload();
    setBackColor(this, platform::qbColor(7));
    repaint();
}

// Captures the client as it stands, with no background change and no canvas. Unlike printSilently,
// a failure is reported.
void AberrationFrame::printOwnWindow() {
    if (!askToPrint(this))
        return;
    try {
        if (platform::PrintTarget target = platform::choosePrintTarget(this)) {
            platform::PrintPictureFitPage(*target.printer(), platform::CaptureClientPicture(this));
            target.finish();
        }
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("Print Error!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

// Every window with a Save item goes to the same bitmap saver, whatever its caption says.
void AberrationFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

// TopicModal opens help through FrmGuida::showHelp. TopicModeless leaves a viewer open beside the
// window. MessageBox joins the descriptor's lines into a single box.
void AberrationFrame::Help_Click() {
    switch (m_descriptor.help) {
    case HelpForm::TopicModal:
        help::FrmGuida::showHelp(m_app, m_descriptor.helpKey, this);
        break;
    case HelpForm::TopicModeless: {
        // The topic is handed over through AppState before the viewer is built.
        m_app.HelpTopic = m_descriptor.helpKey;
        auto* viewer = new help::FrmGuida(m_app, this);
        // The viewer deletes itself when closed, so a Help click leaves no object behind once its
        // viewer is shut.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
        break;
    }
    case HelpForm::MessageBox: {
        QStringList lines;
        for (const char* line : m_descriptor.helpLines)
            lines << QString::fromLatin1(line);
        platform::msgBox(lines.join(QLatin1Char('\n')), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QString::fromLatin1(m_descriptor.helpKey), this);
        break;
    }
    }
}

// Every close, from the menu or from the window's own button, calls restoreMaximizedWindows before
// accepting.
void AberrationFrame::closeEvent(QCloseEvent* event) {
    platform::restoreMaximizedWindows();
    event->accept();
}

void AberrationFrame::resizeEvent(QResizeEvent* event) {
    // The base handler runs first so that the new size is in place before Form_Resize.
    QWidget::resizeEvent(event);
    Form_Resize();
}

// None stops here with no update, ControlsThenUpdate rescales the controls first, and ListingOnly
// leaves the controls alone. Both of the latter update only while visible, so resizes before the
// first show compute nothing.
void AberrationFrame::Form_Resize() {
    switch (m_descriptor.resize) {
    case ResizeForm::None:
        return;
    case ResizeForm::ControlsThenUpdate:
        platform::ResizeFormControls(this, true);
        break;
    case ResizeForm::ListingOnly:
        break;
    }
    if (isVisible())
        Form_Resize_Update();
}

// m_placed makes placement a one-time step. Later shows, such as after a hide, only run the base
// handler.
void AberrationFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    placeAtLoad();
    followSubWindowActivation();
    // The resize that comes with the first show arrives while the window is still hidden.
    Form_Resize();
}

// Called on first show and on every parent change. The stored source keeps one connection per
// sub-window, and a frame outside an MDI area has no sub-window and connects nothing.
void AberrationFrame::followSubWindowActivation() {
    // Connected as soon as the frame takes the window in, so that the activation of its first show,
    // which comes before the window's own show event, is the window's too.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || sub == m_activationSource)
        return;
    m_activationSource = sub;
    // With this as the context, the connection is dropped when the frame is destroyed.
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
        // A window held after a failed update computes nothing until an update succeeds.
        if (isEnabled())
            Form_Activate();
    });
}

bool AberrationFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active; the frame's own activation
    // reaches every child and is not the window's.
    if (event->type() == QEvent::WindowActivate && isWindow() && isEnabled())
        Form_Activate();
    // A new sub-window parent gets its own connection here.
    if (event->type() == QEvent::ParentChange)
        followSubWindowActivation();
    // Every event still reaches QWidget's handler.
    return QWidget::event(event);
}

// Inside a sub-window, the outer window takes the descriptor size too. OneThird and Centred pass
// different divisors to CenterForm, and FrameDefault leaves the position to the frame.
void AberrationFrame::placeAtLoad() {
    const int width = platform::twipsToPixels(m_descriptor.widthTwips);
    const int height = platform::twipsToPixels(m_descriptor.heightTwips);
    QWidget* outer = platform::outerWindow(this);
    if (outer != this)
        outer->resize(width, height);
    switch (m_descriptor.place) {
    case LoadPlace::OneThird:
        platform::CenterForm(this, 3, 3);
        break;
    case LoadPlace::Centred:
        platform::CenterForm(this, 2, 2);
        break;
    case LoadPlace::FrameDefault:
        break;
    }
}

} // namespace orvex::analysis
