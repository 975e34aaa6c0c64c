/*
 * Builds the control frames that the diffraction MTF windows share and runs their plot commands.
 * SamplingGridOptions and MtfChoices lay out widgets in twips and read the user's choices back as
 * DiffractionPsfSettings. runPlotComputation drives a command through read, compute and draw, and
 * sends each failure to showComputeFailure. It publishes its progress through the `running`
 * pointer, which installStopKey's Esc shortcut reads by reference, so both must be given the same
 * pointer variable. The caption read-out and the versus-field tick texts serve the finished plots.
 */
#include "analysis/mtf/windows/DiffractionControls.h"

#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"
#include "base/Errors.h"
#include "core/Workspace.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace orvex::mtf {

namespace {

// Cells per pupil radius for options 0..3, half of each caption's side: 32x32 gives 16.
constexpr int kGridHalves[4] = {16, 32, 64, 128};
constexpr double kPi = 3.14159265358979;

} // namespace

// Option k sits at firstTop + step x k, 120 twips in and 200 narrower than the frame. Qt parents
// own the widgets; the struct only holds plain pointers.
SamplingGridOptions SamplingGridOptions::build(QWidget* parent, int left, int top, int width, int height,
                                               int firstTop, int step, const QString& caption) {
    SamplingGridOptions grid;
    grid.frame = new QGroupBox(caption, parent);
    grid.frame->setObjectName(QStringLiteral("Frame2"));
    wavefront::placeTwips(grid.frame, left, top, width, height);
    const char* captions[4] = {"32x32 ", "64x64  ", "128x128  ", "256x256 "};
    for (int k = 0; k < 4; ++k) {
        auto* option = new QRadioButton(QLatin1String(captions[k]), grid.frame);
        option->setObjectName(QStringLiteral("Option%1").arg(7 + k));
        wavefront::placeTwips(option, 120, firstTop + step * k, width - 200, 225);
        grid.options[static_cast<std::size_t>(k)] = option;
    }
    grid.options[1]->setChecked(true);
    return grid;
}

int SamplingGridOptions::gridHalf() const {
    return kGridHalves[selectedIndex()];
}

// The first checked option wins. QRadioButtons in one frame are exclusive, so normally only one is
// checked, and the fallback matches the option build checks.
std::size_t SamplingGridOptions::selectedIndex() const {
    for (std::size_t k = 0; k < 4; ++k)
        if (options[k]->isChecked())
            return k;
    return 1;
}

MtfChoices MtfChoices::build(QWidget* parent, const ParaxialData& paraxial, bool fieldSelection,
                             QPushButton* textCommand) {
    using namespace wavefront;
    MtfChoices m;
    m.wavelengths = WavelengthOptions::build(parent, "Frame1", 60, 60, 1725, 2010, 240, 225, 9);
    m.Option_Poly = new QRadioButton(QStringLiteral("Polychromatic"), m.wavelengths.frame);
    m.Option_Poly->setObjectName(QStringLiteral("Option_Poly"));
    placeTwips(m.Option_Poly, 60, 1650, 1600, 255);
    m.gridOptions =
        SamplingGridOptions::build(parent, 1860, 60, 1300, 1380, 280, 260, QStringLiteral("Sampling"));
    m.Frame3 = new QGroupBox(parent);
    m.Frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(m.Frame3, 3240, 60, 3000, 2010);
    // Without a field selection, ComboField and FieldCaption stay null, which settings and
    // useSweepTexts test.
    if (fieldSelection) {
        m.FieldCaption =
            twipsLabel(m.Frame3, "Label6", QStringLiteral("Field Selection"), 120, 220, 1400, 255);
        m.ComboField = new QComboBox(m.Frame3);
        m.ComboField->setObjectName(QStringLiteral("ComboField"));
        m.ComboField->addItems({"Field 1", "Field 2", "Field 3", "Field 4"});
        m.ComboField->setCurrentIndex(0);
        placeTwips(m.ComboField, 1560, 180, 1300, 315);
    }
    twipsLabel(m.Frame3, "Label2", QStringLiteral("Reference BFL"), 120, 600, 1400, 255);
    m.Label3 = twipsLabel(m.Frame3, "Label3", fixedText(paraxial.Bfl, 3), 1560, 600, 1300, 255);
    twipsLabel(m.Frame3, "Label1", QStringLiteral("Actual  B.F.L."), 120, 920, 1400, 255);
    m.Text1 = twipsBox(m.Frame3, "Text1", fixedText(paraxial.Bfl, 4), 1560, 900, 1300, 285);
    m.Label25 = twipsLabel(m.Frame3, "Label25", QStringLiteral("Field Curv.Rad."), 120, 1260, 1400, 255);
    m.Text2 = twipsBox(m.Frame3, "Text2", QStringLiteral("0"), 1560, 1240, 1300, 285);
    // clicked fires for user clicks, not for setChecked, so only a choice made in the window
    // disables textCommand. Using textCommand as the context ends each connection when it is
    // destroyed.
    for (QRadioButton* option : m.wavelengths.options)
        QObject::connect(option, &QRadioButton::clicked, textCommand,
                         [textCommand] { textCommand->setEnabled(false); });
    for (QRadioButton* option : m.gridOptions.options)
        QObject::connect(option, &QRadioButton::clicked, textCommand,
                         [textCommand] { textCommand->setEnabled(false); });
    return m;
}

DiffractionPsfSettings MtfChoices::settings(const ParaxialData& paraxial) const {
    DiffractionPsfSettings s;
    // The grid comes through kMtfGridHalves, indexed by the selected option just as kGridHalves
    // is.
    s.gridHalf = kMtfGridHalves[gridOptions.selectedIndex()];
    s.polychromatic = Option_Poly->isChecked();
    s.wavelength = wavelengths.selected();
    // The field is 1..4 from the combo index, and 1 when there is no combo.
    s.field = ComboField ? ComboField->currentIndex() + 1 : 1;
    s.imageDistanceMm = wavefront::boxNumber(Text1);
    if (s.imageDistanceMm == 0)
        s.imageDistanceMm = paraxial.Bfl;
    s.imageRadiusMm = wavefront::boxNumber(Text2);
    return s;
}

void MtfChoices::refresh(const LensSystem& lens, const ParaxialData& paraxial) const {
    Label3->setText(wavefront::fixedText(paraxial.Bfl, 3));
    wavelengths.refresh(lens);
}

int MtfChoices::focusWavelength() const {
    return Option_Poly->isChecked() ? 1 : wavelengths.selected();
}

// Each call with a field combo adds another Label7, so a window calls this once.
void MtfChoices::useSweepTexts() {
    using namespace wavefront;
    gridOptions.options[2]->setText(QStringLiteral("128x128 "));
    Label25->setText(QStringLiteral("Field  Curv. Radius"));
    if (!ComboField)
        return;
    FieldCaption->setObjectName(QStringLiteral("Label15"));
    twipsLabel(Frame3, "Label7", QStringLiteral("Field"), 1560, 220, 450, 255);
    placeTwips(ComboField, 2040, 180, 880, 315);
}

namespace {

// Writes the window caption from mouse moves over the picture and its area. It is a child of the
// window, so it lives as long as the window does.
class CaptionReadOut final : public QObject {
  public:
    CaptionReadOut(QWidget* window, platform::PictureBox* picture, QString outside,
                   std::function<QString(double, double)> inside)
        : QObject(window), m_window(window), m_picture(picture), m_outside(std::move(outside)),
          m_inside(std::move(inside)) {}

  protected:
    // Only mouse moves count, and false is always returned so that the watched widget still gets
    // each event. Over the picture, the pixel position becomes picture units for inside.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_picture) {
            const QPointF at = mouse->position();
            m_window->setWindowTitle(m_inside(m_picture->fromPixelX(at.x()), m_picture->fromPixelY(at.y())));
        } else if (!m_picture->rect().contains(m_picture->mapFromGlobal(mouse->globalPosition().toPoint()))) {
            // The picture leaves its mouse moves unhandled, so each reaches the area after it: only a
            // move outside the picture shows the outside caption.
            m_window->setWindowTitle(m_outside);
        }
        return false;
    }

  private:
    QWidget* m_window;
    platform::PictureBox* m_picture;
    QString m_outside;
    std::function<QString(double, double)> m_inside;
};

} // namespace

void installCaptionReadOut(QWidget* window, platform::PictureBox* picture, QWidget* area,
                           const QString& outside, std::function<QString(double x, double y)> inside) {
    auto* filter = new CaptionReadOut(window, picture, outside, std::move(inside));
    // Mouse tracking makes both widgets report moves with no button held, and one filter serves
    // both.
    for (QWidget* w : {static_cast<QWidget*>(picture), area}) {
        w->setMouseTracking(true);
        w->installEventFilter(filter);
    }
}

void installStopKey(QWidget* window, platform::EventPumpProgress* const& running) {
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    stop->setContext(Qt::WidgetWithChildrenShortcut);
    // The lambda holds running by reference and reads it when Esc fires, so it sees the progress
    // runPlotComputation publishes later and nullptr between runs. The referenced pointer must
    // outlive the window.
    QObject::connect(stop, &QShortcut::activated, window, [&running] {
        if (running)
            running->requestStop();
    });
}

void showComputeFailure(QWidget* window, platform::PictureBox& picture, const QString& why) {
    picture.cls();
    // kPsfStoppedText marks a stop the user asked for: the picture stays cleared and nothing is
    // shown. After the red message the fore colour goes back to black.
    if (why == QLatin1String(kPsfStoppedText))
        return;
    picture.setScaleMode(platform::ScaleMode::Twips);
    picture.setCurrentX(60);
    picture.setCurrentY(60);
    picture.setForeColor(QColor(255, 0, 0));
    picture.print(why);
    picture.setForeColor(QColor(0, 0, 0));
    platform::msgBox(QStringLiteral("ERROR!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     platform::applicationTitle(), window);
}

bool runPlotComputation(QWidget* window, platform::PictureBox& picture, QProgressBar* bar,
                        platform::EventPumpProgress*& running, const std::function<void()>& read,
                        const std::function<bool(Progress& progress, std::string& status)>& compute,
                        const std::function<void()>& draw) {
    picture.cls();
    try {
        read();
    } catch (const OrvexError& error) {
        showComputeFailure(window, picture, QString::fromUtf8(error.what()));
        return false;
    }
    // A read failure has already returned before the bar is touched. The progress object lives on
    // this stack and reports to bar. done stays false when compute throws OrvexError, and its
    // message becomes the status shown.
    bar->setValue(0);
    bar->show();
    platform::EventPumpProgress progress(bar);
    running = &progress;
    std::string status;
    bool done = false;
    try {
        done = compute(progress, status);
    } catch (const OrvexError& error) {
        // An engine refusal (a wave front that overflows) ends the command like any other failure, and
        // the progress it was given must not outlive it.
        status = error.what();
    }
    // Cleared before returning, so an Esc after the computation finds nullptr rather than a
    // progress object about to go out of scope.
    running = nullptr;
    bar->hide();
    if (!done) {
        showComputeFailure(window, picture, QString::fromStdString(status));
        return false;
    }
    try {
        draw();
    } catch (const OrvexError& error) {
        showComputeFailure(window, picture, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

namespace {

// At least `fewest` decimals, and as many as a tick `step` apart from the last needs to read exactly (a
// step of 0.025 gets three); a step that no decimal fraction holds gets one decimal beyond its first digit.
int tickDecimals(double step, int fewest) {
    step = std::abs(step);
    // Steps that are zero, not a number or infinite get fewest.
    if (!(step > 0) || !std::isfinite(step))
        return fewest;
    constexpr int kMostDecimals = 6;
    // Takes the first d from fewest up to 6 that brings the step within a millionth of a whole
    // number. For 0.025 from 1 it tries 0.25, then 2.5, then 25, so it returns 3.
    for (int d = fewest; d <= kMostDecimals; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    // For 1/3 no d fits: ceil(-log10 0.333) = 1, plus 1 gives 2, held within fewest..6.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step))) + 1, fewest, kMostDecimals);
}

} // namespace

QString versusFieldTickText(const Workspace& ws, double field, double step) {
    if (!ws.frmdati.OptionImgHeight.value())
        return wavefront::fixedText(field, tickDecimals(step, 1));
    if (ws.lens.ObjectDistance == 0) {
        // At infinity the field is an angle in degrees. The tick shows tan(field) x Efl, and the
        // tick step converted the same way picks at least two decimals. Field 5 and step 5 with
        // Efl 100 give 8.749 with step 8.749, so 2 decimals: 8.75.
        const double height = std::tan(field * kPi / 180) * ws.paraxial.Efl;
        const double heightStep = std::tan(std::abs(step) * kPi / 180) * std::abs(ws.paraxial.Efl);
        return wavefront::fixedText(height, tickDecimals(heightStep, 2));
    }
    // A finite object with image heights keeps the field as it stands, with at least two decimals.
    return wavefront::fixedText(field, tickDecimals(step, 2));
}

QString versusFieldAxisTitle(const Workspace& ws) {
    // A finite object is titled by object height whatever the option.
    if (ws.lens.ObjectDistance != 0)
        return QStringLiteral("FIELD (Object Heigth)");
    return ws.frmdati.OptionImgHeight.value() ? QStringLiteral("FIELD (mm.)")
                                              : QStringLiteral("FIELD  (degr.)");
}

} // namespace orvex::mtf
