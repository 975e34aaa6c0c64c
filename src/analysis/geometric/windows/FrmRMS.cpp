/*
 * Builds and drives the RMS-spot-size window. Three curve buttons, a panel of BFL, field, defocus,
 * curvature and scale boxes, and a group of six wavelength check boxes are placed in twips.
 * showDesign fills the panel from the workspace and shows only the boxes of the enabled mode; the
 * constructor calls it without activation, and each activation calls it with activation. Each
 * curve button calls plotCurve with its RmsMode. plotCurve reads every box into RmsSpotSettings,
 * runs computeRmsSpotSize and draws the returned plot in the result's own coordinates. AutoFocus
 * rewrites the actual BFL box and then redraws the enabled mode's curve.
 */
#include "analysis/geometric/windows/FrmRMS.h"

#include "analysis/geometric/windows/SpotPlotDrawing.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "shell/windows/Frmstampa.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace orvex::geometric {

namespace {

constexpr int kLabelX = 135;
constexpr int kBoxX = 1560;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// A command button whose caption wraps at its blanks onto as many lines as its width needs.
class WrappedButton : public QPushButton {
  public:
    // Used for the three curve buttons, whose long captions would not fit on one line at 1800
    // twips wide.
    WrappedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        // The button is drawn with its text removed, so the style paints only the frame and
        // background; the caption is then drawn separately with word wrapping.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // The caption keeps a 4-pixel inset at the sides and 2 at the top and bottom. simplified()
        // collapses the runs of blanks in the captions, so wrapping happens at single spaces.
        const QRect area = rect().adjusted(4, 2, -4, -2);
        style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                              text().simplified(), QPalette::ButtonText);
    }
};

// Whether the menu left this curve's button enabled, whatever the window's own state.
bool modeEnabled(const QPushButton* button) {
    // The result decides which mode's boxes showDesign shows and which curve Command1_Click
    // redraws.
    return !button->testAttribute(Qt::WA_Disabled);
}

// The smallest and the largest wavelength in use, from a search that starts at 100 and 0.
std::pair<float, float> wavelengthRange(const LensSystem& lens) {
    // Wavelengths are indexed from 1, and at most 10 are read. With none in use the pair stays
    // {100, 0}. For 0.4861, 0.5876 and 0.6563 it gives {0.4861, 0.6563}.
    float smallest = 100;
    float largest = 0;
    for (int k = 1; k <= std::clamp<int>(lens.WLCount, 0, 10); ++k) {
        smallest = std::min(smallest, lens.WL[k]);
        largest = std::max(largest, lens.WL[k]);
    }
    return {smallest, largest};
}

} // namespace

FrmRMS::FrmRMS(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name), QStringLiteral("RMS Spot size Versus ...."), 11600, 7630,
                      3, parent) {
    // Exit is created by the base frame; only its object name is set here.
    Exit->setObjectName("exit");
    Label16 = addLabel("Label16", {}, {120, 50, 8640, 285});

    Command1 = addButton("Command1", "AutoFocus", {3120, 480, 1215, 495});
    struct Curve {
        const char* name;
        const char* caption;
        int left;
        QPushButton** button;
    };
    // Each entry writes the new button through its member pointer, so the three buttons share one
    // geometry and paint code.
    for (const Curve& curve :
         {Curve{"CmdRMSfield", "   RMS spot size           vs. Field", 4800, &CmdRMSfield},
          Curve{"CmdRMSwl", "RMS spot size    vs. WaveLength", 6840, &CmdRMSwl},
          Curve{"CmdRMSfocus", "  RMS spot size           vs. Focus", 8880, &CmdRMSfocus}}) {
        auto* button = new WrappedButton(QString::fromLatin1(curve.caption), this);
        button->setObjectName(curve.name);
        button->setGeometry(platform::twipsToPixels(curve.left), platform::twipsToPixels(405),
                            platform::twipsToPixels(1800), platform::twipsToPixels(555));
        *curve.button = button;
    }

    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(platform::twipsToPixels(3120), platform::twipsToPixels(1140),
                          platform::twipsToPixels(8205), platform::twipsToPixels(5715));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);

    Frame2 = addFrame("Frame2", {}, {120, 1080, 2895, 3375});
    // A row's label ends at 135 + 1400 = 1535 twips, just before its box at kBoxX = 1560; both are
    // children of Frame2.
    auto row = [this](const char* labelName, const char* caption, int top) {
        return addLabel(labelName, caption, {kLabelX, top, 1400, 285}, Frame2);
    };
    auto box = [this](const char* name, const char* initial, int top) {
        auto* entry = new QLineEdit(QString::fromLatin1(initial), Frame2);
        entry->setObjectName(name);
        entry->setGeometry(platform::twipsToPixels(kBoxX), platform::twipsToPixels(top),
                           platform::twipsToPixels(1185), platform::twipsToPixels(285));
        return entry;
    };
    row("Label1", "Reference  BFL", 360);
    Label2 = addLabel("Label2", {}, {kBoxX, 360, 1185, 285}, Frame2);
    row("Label5", "Actual  BFL", 765);
    Text1 = box("Text1", "", 765);
    Label3 = row("Label3", "Y-Field Angle", 1245);
    Text2 = box("Text2", "0", 1245);
    Label17 = row("Label17", "X-Field Angle", 1530);
    Text7 = box("Text7", "0", 1530);
    Label4 = row("Label4", "+/-  Defocus", 2010);
    Text3 = box("Text3", "0.100", 2010);
    row("Label7", "Field Curv.Rad.", 2370);
    Text4 = box("Text4", "0", 2370);
    row("Label6", "Scale", 2880);
    TxtScale = box("TxtScale", "0", 2880);

    Frame1 = addFrame("Frame1", "WaveLengths Selection", {120, 4560, 2895, 2175});
    const std::array<const char*, 6> names = {"Check_e", "Check_r", "Check_c",
                                              "Check_f", "Check_g", "Check_h"};
    for (std::size_t k = 0; k < 6; ++k) {
        // Boxes 0..2 form the left column and 3..5 the right one, each at tops 360, 600 and 840.
        const int left = k < 3 ? 285 : 1455;
        const int top = 360 + 240 * static_cast<int>(k % 3);
        QCheckBox* check = addCheckBox(names[k], {}, {left, top, 1100, 240}, Frame1);
        check->setAutoFillBackground(true);
        wavelengthBoxes[k] = check;
    }
    // At load only Check_e is ticked and the captions are empty; showWavelengthBoxes runs only on
    // activation.
    wavelengthBoxes[0]->setChecked(true);
    Label14 = addLabel("Label14", "Short WL", {285, 1320, 1150, 285}, Frame1);
    Label15 = addLabel("Label15", "Long WL", {285, 1680, 1150, 285}, Frame1);
    for (auto [entry, name, top] : {std::tuple{&Text5, "Text5", 1320}, std::tuple{&Text6, "Text6", 1680}}) {
        *entry = new QLineEdit(Frame1);
        (*entry)->setObjectName(name);
        (*entry)->setGeometry(platform::twipsToPixels(1500), platform::twipsToPixels(top),
                              platform::twipsToPixels(870), platform::twipsToPixels(285));
    }

    connect(Command1, &QPushButton::clicked, this, &FrmRMS::Command1_Click);
    connect(CmdRMSfield, &QPushButton::clicked, this, &FrmRMS::CmdRMSfield_Click);
    connect(CmdRMSfocus, &QPushButton::clicked, this, &FrmRMS::CmdRMSfocus_Click);
    connect(CmdRMSwl, &QPushButton::clicked, this, &FrmRMS::CmdRMSwl_Click);

    Label16->setText(text(ws.lens.FileTitle));
    // showDesign fills Label2 first, so Text1 can then start from the reference BFL text.
    showDesign(false);
    Text1->setText(Label2->text());
}

void FrmRMS::showDesign(bool activation) {
    const Workspace& ws = workspace();
    const LensSystem& lens = ws.lens;
    // An object distance of 0 takes the field as Y and X angles. Any other distance uses the
    // design's object height, which is shown in a disabled Y box with the X row hidden.
    if (lens.ObjectDistance == 0) {
        Label3->setText("Y-Field Angle");
        // At load the angles start at 0; on activation they take the design's FieldY4/FieldX4 at 4
        // decimals, overwriting any entry.
        Text2->setText(activation ? text(numtext::fixedText(lens.FieldY4, 4)) : "0");
        Text7->setText(activation ? text(numtext::fixedText(lens.FieldX4, 4)) : "0");
        Text2->setEnabled(true);
        Label17->setVisible(true);
        Text7->setVisible(true);
    } else {
        Label3->setText("Object Height");
        Text2->setText(text(numtext::fixedText(lens.ObjectHeight, 3)));
        Text2->setEnabled(false);
        Label17->setVisible(false);
        Text7->setVisible(false);
    }
    // The defocus row is shown only in focus mode, and the short/long wavelength rows only in
    // wavelength mode.
    const bool focusMode = modeEnabled(CmdRMSfocus);
    Text3->setVisible(focusMode);
    Label4->setVisible(focusMode);
    const bool wavelengthMode = modeEnabled(CmdRMSwl);
    for (QWidget* control : std::initializer_list<QWidget*>{Text5, Text6, Label14, Label15})
        control->setVisible(wavelengthMode);
    Label2->setText(text(numtext::fixedText(ws.paraxial.Bfl, 4)));
    const auto [smallest, largest] = wavelengthRange(lens);
    // The wavelength range boxes are reset to the design's range on every call, replacing edited
    // values.
    Text5->setText(text(numtext::fixedText(smallest, 4)));
    Text6->setText(text(numtext::fixedText(largest, 4)));
    if (activation)
        showWavelengthBoxes(wavelengthBoxes);
}

void FrmRMS::Form_Activate() {
    showDesign(true);
}

void FrmRMS::Command1_Click() {
    // The ticked wavelengths decide the focus, which goes into Text1. On failure nothing is
    // redrawn.
    if (!autoFocus(tickedWavelengths(wavelengthBoxes), Text1))
        return;
    // The enabled mode is found in the order focus, field, wavelength; if no button is enabled, no
    // curve is drawn.
    if (modeEnabled(CmdRMSfocus))
        CmdRMSfocus_Click();
    else if (modeEnabled(CmdRMSfield))
        CmdRMSfield_Click();
    else if (modeEnabled(CmdRMSwl))
        CmdRMSwl_Click();
}

void FrmRMS::plotCurve(RmsMode mode) {
    platform::CommandGuard guard(this);
    // When the guard does not engage, the plot is neither cleared nor redrawn.
    if (!guard)
        return;
    const Workspace& ws = workspace();
    // The plot is cleared before computing, so a failure leaves it empty rather than showing an
    // older curve.
    Picture1->cls();
    RmsSpotResult result;
    try {
        RmsSpotSettings settings;
        settings.mode = mode;
        settings.wavelengths = tickedWavelengths(wavelengthBoxes);
        settings.imageDistanceMm = numberIn(Text1);
        settings.imageRadiusMm = numberIn(Text4);
        settings.fieldYEntry = numberIn(Text2);
        settings.fieldXEntry = numberIn(Text7);
        settings.defocusMm = numberIn(Text3);
        settings.scaleMm = numberIn(TxtScale);
        settings.shortWavelengthUm = numberIn(Text5);
        settings.longWavelengthUm = numberIn(Text6);
        platform::EventPumpProgress progress;
        result = computeRmsSpotSize(ws.lens, ws.paraxial, ws.glassRegisters, settings, progress);
    } catch (const OrvexError&) {
        // Any partly filled result is discarded; only the error status is carried on.
        result = RmsSpotResult{};
        result.status = kRmsErrorText;
    }
    // The pupil-grid message is shown whether or not the curve is valid, and before the error
    // message.
    if (!result.pupilGridStatus.empty())
        platform::msgBox(text(result.pupilGridStatus), platform::MsgButtons::Ok, platform::MsgIcon::None, {},
                         this);
    if (!result.valid) {
        platform::msgBox(text(result.status), platform::MsgButtons::Ok, platform::MsgIcon::None, {}, this);
        return;
    }
    // The scale comes from the result, so the plot's coordinates are in the units the computation
    // chose.
    Picture1->scale(result.left, result.top, result.right, result.bottom);
    Picture1->setForeColor(Qt::black);
    Picture1->setDrawWidth(1);
    drawOverlay(*Picture1, result.plot);
}

void FrmRMS::Print_Click() {
    // Printed with the default background, unlike the matrix window's white one.
    shell::printWindowPicture(this);
}

void FrmRMS::Help_Click() {
    platform::msgBox(QStringLiteral("RMS ....versus FOCUS\n"
                                    " This feature calculates the RMS(root mean square)\n"
                                    " spot size as a function of wavelength for each defined \n"
                                    " focus position  (you can enter the defocus value).\n"
                                    "RMS ....versus FIELD \n"
                                    " This feature calculates the RMS(root mean square) spot size\n"
                                    " as a function of field angle for each selected wavelength.\n"
                                    "RMS ....versus WAVELENGTH\n"
                                    " This feature calculates the RMS(root mean square) spot size\n"
                                    " of the ray intercept point for the specific field as a\n"
                                    " function of field angle for the selected wavelength range."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("RMS spot size versus....."), this);
}

} // namespace orvex::geometric
