/*
 * Builds the multi-analysis window's six picture boxes and redraws them through MULTIANL, which
 * runs the overview pane services one after another and hands each result to its drawing function.
 * The settings live in one function-local static shared by every instance of the window: MULTIANL
 * overwrites them from its arguments, the constructor puts the paraxial BFL into them, and closing
 * resets two of them. A resize draws with messages kept in the panes, while Update and the
 * settings dialog also raise message boxes. A right click on any pane opens the settings dialog
 * through the event filter.
 */
#include "analysis/overview/windows/FrmMultiAnl.h"

#include "analysis/overview/windows/FrmSettings1.h"
#include "analysis/overview/windows/OverviewPaneDrawing.h"
#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/ProcessState.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <exception>
#include <functional>

namespace orvex::overview {

using analysis::FrameItem;
using analysis::Report;
using platform::PictureBox;

namespace {

// Only the message box says this; the failed MTF pane itself shows its own status text.
constexpr const char* kMtfPaneErrorText = "ERROR!";

// Positions are in twips; the box becomes a child of `parent` and takes the palette's base and
// text colours.
PictureBox* pane(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    analysis::placeTwips(box, left, top, width, height);
    box->setBackColor(box->palette().color(QPalette::Base));
    box->setForeColor(box->palette().color(QPalette::Text));
    return box;
}

void tell(const std::string& text, QWidget* parent) {
    platform::msgBox(analysis::qText(text), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                     parent);
}

// A pane whose drawing fails part-way shows that, never a half picture that looks complete.
void drawGuarded(PictureBox& picture, const std::function<void()>& draw) {
    // Catching here lets MULTIANL go on to the later panes, and showFailure replaces whatever the
    // failed drawing had already put in the box.
    try {
        draw();
    } catch (const std::exception& e) {
        analysis::showFailure(picture, e.what(), std::string());
    }
}

// Keeps the window's own commands off while its panes are computed.
class CommandsOff {
  public:
    // Null actions are skipped; the destructor enables the rest again on every way out of
    // MULTIANL, including an exception.
    explicit CommandsOff(std::initializer_list<QAction*> actions) : m_actions(actions) {
        for (QAction* a : m_actions)
            if (a)
                a->setEnabled(false);
    }
    ~CommandsOff() {
        for (QAction* a : m_actions)
            if (a)
                a->setEnabled(true);
    }
    // Copying would enable the actions twice, once for each destroyed copy.
    CommandsOff(const CommandsOff&) = delete;
    CommandsOff& operator=(const CommandsOff&) = delete;

  private:
    std::vector<QAction*> m_actions;
};

} // namespace

MultiAnlSettings& FrmMultiAnl::settings() {
    // Zero-initialised on first use and shared by every FrmMultiAnl for the rest of the process.
    static MultiAnlSettings s;
    return s;
}

// In twips, the top row holds Picture1, 2 and 4, each 3495 high. The bottom row, from y 3495,
// holds Picture6, 5 and 3, each 3255 high.
FrmMultiAnl::FrmMultiAnl(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(analysis::AberrationWindow::FrmMultiAnl, app, parent),
      Picture1(pane(client(), "Picture1", 0, 0, 5775, 3495)),
      Picture2(pane(client(), "Picture2", 5775, 0, 3495, 3495)),
      Picture3(pane(client(), "Picture3", 9270, 3495, 3375, 3255)),
      Picture4(pane(client(), "Picture4", 9270, 0, 3375, 3495)),
      Picture5(pane(client(), "Picture5", 5775, 3495, 3495, 3255)),
      Picture6(pane(client(), "Picture6", 0, 3495, 5775, 3255)), m_ws(ws),
      m_work(std::make_unique<mtf::PsfWork>()) {
    setObjectName(QLatin1String(Name));
    Picture2->setFontName(QStringLiteral("Arial"));
    Picture2->setFontSize(8.25);
    for (PictureBox* box : {Picture1, Picture2, Picture3, Picture4, Picture5, Picture6})
        box->installEventFilter(this);
    connect(action(FrameItem::Update), &QAction::triggered, this, &FrmMultiAnl::Update_Click);
    connect(action(FrameItem::Settings), &QAction::triggered, this, &FrmMultiAnl::Settings_Click);

    // Every construction replaces the stored BFL, so a value set in an earlier opening does not
    // carry over.
    settings().MultiBfl = numtext::toSingle(m_ws.paraxial.Bfl);
}

FrmMultiAnl::~FrmMultiAnl() = default;

void FrmMultiAnl::placePanes() {
    // The scaling of a resize leaves gaps between the panes; each row is closed from its left pane.
    const QRect p1 = Picture1->geometry();
    Picture2->setGeometry(p1.x() + p1.width(), p1.y(), Picture2->width(), p1.height());
    const QRect p2 = Picture2->geometry();
    Picture4->setGeometry(p2.x() + p2.width(), p1.y(), Picture4->width(), p1.height());
    Picture6->move(p1.x(), p1.y() + p1.height());
    const QRect p6 = Picture6->geometry();
    Picture5->move(p6.x() + p6.width(), p6.y());
    const QRect p5 = Picture5->geometry();
    Picture3->move(p5.x() + p5.width(), p5.y());
}

void FrmMultiAnl::Form_Resize_Update() {
    placePanes();
    MultiAnlSettings& s = settings();
    if (s.MultiWave == 0)
        s.MultiWave = 1;
    if (s.MultiBfl == 0)
        s.MultiBfl = numtext::toSingle(m_ws.paraxial.Bfl);
    // The arguments are references to the settings themselves, so the 0-to-1 changes of the
    // wavelength and the spot scale inside MULTIANL also land in the settings. No report argument
    // is given, so failures stay in the panes.
    MULTIANL(s.MultiBfl, s.MultiWave, s.MultiSpotScale);
}

void FrmMultiAnl::Update_Click() {
    MultiAnlSettings& s = settings();
    MULTIANL(s.MultiBfl, s.MultiWave, s.MultiSpotScale, Report::MessageBox);
}

void FrmMultiAnl::MULTIANL(float& lparaxe_multianl, std::int16_t& HaveWave, float& SpotScale, Report report) {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Declared after the guard, so the actions are enabled again before the guard is released.
    const CommandsOff off{action(FrameItem::Update), action(FrameItem::Settings)};

    MultiAnlSettings& s = settings();
    s.MultiBfl = lparaxe_multianl;
    s.MultiWave = HaveWave;
    s.MultiSpotScale = SpotScale;
    if (s.MultiWave == 0)
        s.MultiWave = 1;

    const LensSystem& lens = m_ws.lens;
    const ParaxialData& paraxial = m_ws.paraxial;
    // The float BFL widened to double is the image distance of the LSA, spot, MTF and curvature
    // panes; the layout and distortion panes take only the paraxial data.
    const double bfl = lparaxe_multianl;

    m_layout = computeLayoutPane(lens, paraxial);
    drawGuarded(*Picture1, [&] { drawLayoutPane(*Picture1, m_layout); });

    m_lsa = computeLongSphericalPane(lens, paraxial, bfl);
    drawGuarded(*Picture2, [&] { drawLongSphericalPane(*Picture2, m_lsa, lens); });

    // The settings were stored before this line, so a 0 becomes 1 in them only when SpotScale
    // refers to them, as it does from Form_Resize_Update.
    if (SpotScale == 0)
        SpotScale = 1;
    m_spot = computeSpotPane(lens, paraxial, bfl, SpotScale);
    drawGuarded(*Picture4, [&] { drawSpotPane(*Picture4, m_spot); });
    if (report == Report::MessageBox) {
        // The pupil sample's message is shown even when the pane itself succeeded.
        if (!m_spot.pupilGridStatus.empty())
            tell(m_spot.pupilGridStatus, this);
        if (!m_spot.valid)
            tell(m_spot.status, this);
    }

    // HaveWave rather than s.MultiWave: a caller's 0 reaches the MTF and curvature panes unchanged
    // unless the argument refers to the settings.
    m_mtf = computeMtfPane(lens, paraxial, bfl, HaveWave, *m_work);
    drawGuarded(*Picture6, [&] { drawMtfPane(*Picture6, m_mtf); });
    if (!m_mtf.valid && report == Report::MessageBox)
        tell(kMtfPaneErrorText, this);

    m_curvature = computeFieldCurvaturePane(lens, paraxial, bfl, HaveWave);
    drawGuarded(*Picture5, [&] { drawFieldCurvaturePane(*Picture5, m_curvature); });

    m_distortion = computeDistortionPane(lens, paraxial);
    drawGuarded(*Picture3, [&] { drawDistortionPane(*Picture3, m_distortion); });
}

std::unique_ptr<FrmSettings1> FrmMultiAnl::loadSettings() {
    const MultiAnlSettings& s = settings();
    auto dialog = std::make_unique<FrmSettings1>(m_ws, *this, this);
    // These overwrite the paraxial BFL that the dialog's constructor put in Text1. If the stored
    // wavelength is 0, tickWavelength leaves the constructor's WL 1 ticked.
    dialog->Text1->setText(analysis::qText(numtext::generalTextSingle(s.MultiBfl, false)));
    dialog->Text2->setText(analysis::qText(numtext::generalTextSingle(s.MultiSpotScale, false)));
    dialog->tickWavelength(s.MultiWave);
    return dialog;
}

void FrmMultiAnl::Settings_Click() {
    // Runs modally; the unique_ptr deletes the dialog once exec returns.
    loadSettings()->exec();
}

void FrmMultiAnl::closeEvent(QCloseEvent* event) {
    // MultiBfl is kept, and the next construction replaces it anyway.
    settings().MultiSpotScale = 1;
    settings().MultiWave = 1;
    event->accept();
}

bool FrmMultiAnl::eventFilter(QObject* watched, QEvent* event) {
    // Only a right-button press is consumed; every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Settings_Click();
        return true;
    }
    return AberrationFrame::eventFilter(watched, event);
}

void registerOverviewWindows() {
    // The factory gives no parent, and each window it makes reads the program's workspace and app
    // state.
    platform::windows().registerWindow(QLatin1String(FrmMultiAnl::Name),
                                       [] { return new FrmMultiAnl(workspace(), shell::appState()); });
}

} // namespace orvex::overview
