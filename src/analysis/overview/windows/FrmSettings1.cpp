/*
 * A settings dialog for the multi-analysis window, laid out in code at twips positions. It is
 * filled first from the paraxial data and then, through the window's loadSettings, from the stored
 * settings. UPDATE may first run one of two best-focus searches on the workspace's design and
 * write the focused BFL into the BFL box. It then reads both boxes as 32-bit floats and calls the
 * window's MULTIANL with message-box reporting, and closes only when that succeeded. A failed
 * focus or an unreadable number leaves the dialog open with its boxes as they were, the focus case
 * aside.
 */
#include "analysis/overview/windows/FrmSettings1.h"

#include "analysis/geometric/windows/AberrationWidgets.h"
#include "analysis/overview/OverviewPanes.h"
#include "analysis/overview/windows/FrmMultiAnl.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "focus/GeometricBestFocus.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <limits>
#include <memory>

namespace orvex::overview {

using analysis::makeLabel;
using analysis::placeTwips;
using analysis::qText;

namespace {

// A copy of `base` with only the weight changed.
QFont boldFont(const QFont& base, bool bold) {
    QFont font = base;
    font.setBold(bold);
    return font;
}

void tell(const std::string& text, QWidget* parent) {
    platform::msgBox(qText(text), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), parent);
}

// A setting is held as a 32-bit float: a number beyond its range is refused, not stored as infinity.
bool readSingle(const QLineEdit* box, float& value) {
    // On refusal `value` is left untouched. For example, 1e39 reads as a double but exceeds the
    // float maximum of about 3.4e38, so it is refused.
    double read = 0;
    try {
        read = numtext::readNumber(box->text().toStdString());
    } catch (const OverflowError&) {
        return false;
    }
    if (std::abs(read) > std::numeric_limits<float>::max())
        return false;
    value = numtext::toSingle(read);
    return true;
}

} // namespace

FrmSettings1::FrmSettings1(Workspace& ws, FrmMultiAnl& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ws(ws), m_window(window) {
    setObjectName(QLatin1String(Name));
    setWindowTitle(QStringLiteral("Multi-Analisys Settings"));
    // 8115 by 3915 twips, converted to pixels, and the size cannot be changed.
    setFixedSize(platform::twipsToPixels(8115), platform::twipsToPixels(3915));
    // The group boxes are bold, and every control inside them is set back to this plain font.
    const QFont plain = boldFont(font(), false);

    Frame1 = new QGroupBox(QStringLiteral("Focus Position"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(boldFont(plain, true));
    placeTwips(Frame1, 240, 360, 3495, 2775);
    Label1 = makeLabel(Frame1, "Label1", QStringLiteral("Reference  BFL"), 240, 360, 1455, 255);
    Label3 = makeLabel(Frame1, "Label3", QString(), 2040, 360, 1215, 255);
    Label2 = makeLabel(Frame1, "Label2", QStringLiteral("Actual        BFL"), 240, 720, 1455, 255);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 1920, 720, 1335, 285);
    const struct {
        QRadioButton** option;
        const char* name;
        const char* caption;
        int top;
        int width;
    } focusOptions[] = {
        {&Option7, "Option7", "AutoFocus  (best rms spot-size)", 1560, 2895},
        {&Option8, "Option8", "AutoFocus  (best rms wave-front)", 1920, 2895},
        {&Option9, "Option9", "No AutoFocus", 2280, 2775},
    };
    // All three radio buttons share Frame1 as parent, so Qt's auto-exclusivity lets only one of
    // them be ticked, apart from the six wavelength options in Frame2.
    for (const auto& o : focusOptions) {
        *o.option = new QRadioButton(QString::fromLatin1(o.caption), Frame1);
        (*o.option)->setObjectName(QLatin1String(o.name));
        placeTwips(*o.option, 240, o.top, o.width, 255);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label2),
          static_cast<QWidget*>(Text1), static_cast<QWidget*>(Option7), static_cast<QWidget*>(Option8),
          static_cast<QWidget*>(Option9)})
        w->setFont(plain);
    // The default skips the autofocus, so UPDATE uses the typed BFL as it is.
    Option9->setChecked(true);

    Frame2 = new QGroupBox(QStringLiteral("WaveLengths  (MTF, Field Curv. , Dist. area)"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(boldFont(plain, true));
    placeTwips(Frame2, 3900, 360, 4005, 1935);
    // Fixed colours by option index, not the lens's wavelength colours that the panes draw with.
    const QColor colours[6] = {{0, 255, 0},   {0, 0, 255}, {255, 0, 0},
                               {255, 0, 255}, {192, 0, 0}, {0, 255, 255}};
    for (int k = 0; k < 6; ++k) {
        // The options sit 225 twips apart: WL 1 at 435 and WL 6 at 435 + 225 × 5 = 1560.
        const int top = 435 + 225 * k;
        Option[k] = new QRadioButton(QStringLiteral("WL  %1").arg(k + 1), Frame2);
        Option[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        placeTwips(Option[k], 1725, top, 885, 200);
        analysis::setTextColour(Option[k], colours[k]);
        // The six labels are named Label9 to Label14 and start empty.
        Label9[k] = makeLabel(Frame2, qPrintable(QStringLiteral("Label%1").arg(9 + k)), QString(), 765, top,
                              930, 195);
    }
    Option[0]->setChecked(true);

    Label4 = makeLabel(this, "Label4", QStringLiteral("Spot-Diagram Scale"), 3960, 2520, 1695, 255);
    Text2 = new QLineEdit(QStringLiteral("1"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    placeTwips(Text2, 5760, 2520, 855, 285);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    placeTwips(Shape1, 4290, 3180, 2625, 495);
    Command1 = new QPushButton(QStringLiteral("UPDATE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    QFont large = plain;
    large.setPointSizeF(12);
    Command1->setFont(large);
    placeTwips(Command1, 4320, 3240, 2535, 375);
    Command1->raise();
    connect(Command1, &QPushButton::clicked, this, &FrmSettings1::Command1_Click);

    // Both show the paraxial BFL to 3 decimals; only Text1 is later replaced by loadSettings or
    // the autofocus.
    const QString bfl = qText(numtext::fixedText(m_ws.paraxial.Bfl, 3));
    Text1->setText(bfl);
    Label3->setText(bfl);
}

int FrmSettings1::chosenWavelength() const {
    // Returns the first ticked option. If none is ticked, the result falls back to wavelength 1.
    for (int k = 0; k < 6; ++k)
        if (Option[k]->isChecked())
            return k + 1;
    return 1;
}

void FrmSettings1::tickWavelength(int k) {
    if (k >= 1 && k <= 6)
        Option[k - 1]->setChecked(true);
}

bool FrmSettings1::autofocus() {
    // Returns true without computing when "No AutoFocus" is ticked; false means the search failed
    // and its message has been shown.
    const bool spot = Option7->isChecked();
    if (!spot && !Option8->isChecked())
        return true;
    const LensSystem& lens = m_ws.lens;
    const ParaxialData& paraxial = m_ws.paraxial;
    auto focus = std::make_unique<FocusResult>();
    SilentProgress progress;
    FocusOutcome outcome;
    if (spot) {
        std::array<bool, 6> inUse{};
        // inUse[k - 1] is filled for wavelength k.
        for (int k = 1; k <= 6; ++k)
            inUse[static_cast<std::size_t>(k - 1)] = wavelengthInUse(lens, k);
        outcome = BestFocusGeometric(lens, paraxial, inUse, *focus, progress);
    } else {
        // The wavefront search starts from the paraxial BFL at the ticked wavelength, not from the
        // typed value.
        outcome = BestFocusWavefront(lens, paraxial, chosenWavelength(), paraxial.Bfl, *focus, progress);
    }
    if (!outcome.valid) {
        // The typed back focal length and the panes stay as they were: no stale shift is used.
        tell(outcome.status, this);
        return false;
    }
    // The shift is relative to the paraxial BFL and replaces whatever was typed. For example, a
    // BFL of 50 with a shift of -0.0123 writes "49.9877".
    Text1->setText(qText(numtext::fixedText(paraxial.Bfl + outcome.shift, 4)));
    return true;
}

void FrmSettings1::Command1_Click() {
    {
        platform::CommandGuard guard(this);
        if (!guard)
            return;
        Command1->setEnabled(false);
        const bool focused = autofocus();
        float bfl = 0;
        float scale = 0;
        // Short-circuited: nothing is read after a failed focus, and Text2 is not read when Text1
        // fails. No "Overflow" follows a failed focus, because autofocus already said why.
        const bool readable = focused && readSingle(Text1, bfl) && readSingle(Text2, scale);
        if (focused && !readable)
            tell("Overflow", this);
        if (readable) {
            // Locals are passed because MULTIANL takes references. A scale of 0 becomes 1 only in
            // `scale`, so the stored setting keeps 0 until the next resize run turns it into 1.
            std::int16_t wave = static_cast<std::int16_t>(chosenWavelength());
            m_window.MULTIANL(bfl, wave, scale, analysis::Report::MessageBox);
        }
        Command1->setEnabled(true);
        if (!readable)
            return;
    }
    accept();
}

} // namespace orvex::overview
