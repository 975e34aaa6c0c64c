/*
 * Builds and runs the wavelength selection dialog: up to Rows rows, each with a pen-colour swatch,
 * an editable wavelength combo and a weight box, plus a count option group, three preset buttons,
 * an automatic pen-colour button and a painted spectrum picture. The constructor creates every
 * control, paints the spectrum and only then loads the design's values, because loading fills
 * controls that must already exist. A row's pen colour is kept only in its swatch label's palette,
 * written by setSwatchColour and read back by swatchColour. OK gathers every row through choice()
 * and hands them to CommitWavelengths, and the window closes only when that commit succeeds.
 */
#include "edit/windows/FrmWL.h"

#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "edit/windows/EditWindows.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"
#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace orvex::edit {

namespace {

// Fixed client size in twips; the constructor converts it to pixels and the dialog cannot be
// resized.
constexpr int kClientWidthTwips = 10650;
constexpr int kClientHeightTwips = 7110;
// Row r's controls stand at top kRowTopTwips + kRowStepTwips * r, so row 2 is at 2400 + 720 = 3120
// twips. The same step spaces the count options inside Frame1.
constexpr int kRowTopTwips = 2400;
constexpr int kRowStepTwips = 360;
// drawSpectrum labels ticks at 400, 420, … 700 nm, which makes sixteen ticks.
constexpr int kTickEveryNm = 20;
// Set as the colour dialog's Flags before each showing in Cmd1_Click.
constexpr std::int32_t kColourDialogStartsAtColour = 0x1;

// Swatch captions by row. buildRows draws the first row's caption in green and the others in
// white.
const char* const kSwatchCaptions[] = {" WL1(ref) ", "WL 2", "WL 3", "WL 4", "WL 5", "WL 6"};

// fromLatin1 turns each byte into one character, so no byte sequence is refused as malformed.
QString qText(std::string_view text) {
    return QString::fromLatin1(text.data(), int(text.size()));
}

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression.
template <class W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Adds a frame that outlines `control`. The frame's rectangle is the control's, grown on every
// side by the margin in pixels plus the border width: margin 30 twips and width 2 grow each side
// by twipsToPixels(30) + 2 pixels. lower() places it beneath its siblings, so the control stays on
// top and can still be clicked. The geometry is copied once, so the control must already be
// placed.
QFrame* borderAround(QWidget* parent, const QString& name, QWidget* control, int marginTwips,
                     const QColor& colour, int width) {
    auto* frame = named(new QFrame(parent), name);
    const int margin = platform::twipsToPixels(marginTwips);
    frame->setGeometry(
        control->geometry().adjusted(-margin - width, -margin - width, margin + width, margin + width));
    frame->setStyleSheet(QStringLiteral("border: %1px solid %2;").arg(width).arg(colour.name()));
    frame->lower();
    return frame;
}

// Printable keys the wavelength and weight boxes accept are only digits and the decimal point, so
// a minus sign or an exponent letter is refused.
bool keyAccepted(QChar c) {
    return c.isDigit() || c == QLatin1Char('.');
}

} // namespace

FrmWL::FrmWL(Workspace& ws, FrameDesignCommands& frame, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_frame(frame) {
    setWindowTitle(QStringLiteral("WaveLength  Selection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(kClientWidthTwips), platform::twipsToPixels(kClientHeightTwips));
    // The order matters: drawSpectrum paints into Picture5, which buildControls creates, and
    // Form_Load fills the rows and combos that buildRows creates.
    buildControls();
    drawSpectrum();
    Form_Load();
}

// Creates the fixed controls at twip positions, then the row controls through buildRows, and only
// then connects the buttons to their handlers.
void FrmWL::buildControls() {
    auto label = [this](const char* name, const QString& text, int left, int top, int width, int height) {
        auto* l = named(new QLabel(text, this), QLatin1String(name));
        placeTwips(l, left, top, width, height);
        return l;
    };
    label("Label8", QStringLiteral("Number   of Wave-L."), 240, 1755, 1035, 435)->setWordWrap(true);
    label("Label7", QStringLiteral("Pen  colors for drawing Graphics"), 1485, 1755, 1770, 435)
        ->setWordWrap(true);
    label("Label10", QStringLiteral("Select / Enter W.L.        [microns]"), 3480, 1755, 1695, 435)
        ->setWordWrap(true);
    label("Label9", QStringLiteral("Weight"), 5400, 1755, 850, 255);
    label("Label11", QStringLiteral("Standard wave-lengths"), 6540, 1680, 2055, 255);

    auto button = [this](const char* name, const QString& text, int left, int top, int width, int height) {
        auto* b = named(new QPushButton(text, this), QLatin1String(name));
        placeTwips(b, left, top, width, height);
        return b;
    };
    CmdVis = button("CmdVis", QStringLiteral("Visible (C,e,F)"), 1380, 480, 1395, 315);
    CmdPhot = button("CmdPhot", QStringLiteral("Photopic (Bright)"), 3060, 480, 1395, 315);
    CmdScot = button("CmdScot", QStringLiteral("Scotopic (Dark)"), 4740, 480, 1395, 315);
    const QColor yellow(255, 255, 0);
    // Yellow frames around the three preset buttons. They start hidden, and choosePreset shows
    // only the one for the preset clicked.
    Shape2 = borderAround(this, QStringLiteral("Shape2"), CmdVis, 30, yellow, 2);
    Shape3 = borderAround(this, QStringLiteral("Shape3"), CmdPhot, 30, yellow, 2);
    Shape4 = borderAround(this, QStringLiteral("Shape4"), CmdScot, 30, yellow, 2);
    for (QFrame* shape : {Shape2, Shape3, Shape4})
        shape->hide();
    CmdAutoPen =
        button("CmdAutoPen", QStringLiteral("Automatic  Pen Color Selection"), 1485, 4800, 1830, 495);
    // The white and red outlines around the auto-pen and OK buttons are not stored and stay
    // visible throughout.
    borderAround(this, QStringLiteral("Shape5"), CmdAutoPen, 0, Qt::white, 3);
    CmdOK = button("CmdOK", QStringLiteral("O.K.  Store  WaveLengths"), 2880, 6120, 2715, 435);
    borderAround(this, QStringLiteral("Shape1"), CmdOK, 0, Qt::red, 4);
    // OK starts disabled; ComboWL_Change enables it on the first change of any wavelength text.
    CmdOK->setEnabled(false);
    CmdOK->setDefault(true);

    List1 = named(new QListWidget(this), QStringLiteral("List1"));
    // Right of the separator at 6480, reaching to the spectrum.
    placeTwips(List1, 6540, 1920, 2100, 3150);

    auto line = [this](int x1, int y1, int x2, int y2) {
        auto* l = new platform::LineControl(this);
        l->setColor(Qt::white);
        l->setLine(QPoint(platform::twipsToPixels(x1), platform::twipsToPixels(y1)),
                   QPoint(platform::twipsToPixels(x2), platform::twipsToPixels(y2)));
    };
    line(0, 1320, 8640, 1320);
    line(0, 5520, 8640, 5520);
    line(6480, 1320, 6480, 5520);

    Picture5 = named(new platform::PictureBox(this), QStringLiteral("Picture5"));
    // The picture stands right of the row area at 8640 twips. Its size comes from the spectrum
    // pixel constants, not from twips.
    Picture5->setGeometry(platform::twipsToPixels(8640), 0, spectrum::WidthPx, spectrum::HeightPx);
    Label2 = named(new QLabel(QStringLiteral("VISIBLE  SPECTRUM"), Picture5), QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label2->move(platform::twipsToPixels(240), 0);

    buildRows();

    connect(CmdVis, &QPushButton::clicked, this, &FrmWL::CmdVis_Click);
    connect(CmdPhot, &QPushButton::clicked, this, &FrmWL::CmdPhot_Click);
    connect(CmdScot, &QPushButton::clicked, this, &FrmWL::CmdScot_Click);
    connect(CmdAutoPen, &QPushButton::clicked, this, &FrmWL::CmdAutoPen_Click);
    connect(CmdOK, &QPushButton::clicked, this, &FrmWL::Cmdok_Click);
}

void FrmWL::buildRows() {
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    placeTwips(Frame1, 240, 2205, 1035, 2355);
    // The count options go into Frame1, so as sibling radio buttons they exclude one another. Each
    // row's other controls go straight on the dialog at that row's top.
    for (int r = 0; r < Rows; ++r) {
        const QString index = QString::number(r);
        Option[r] =
            named(new QRadioButton(QString::number(r + 1), Frame1), QStringLiteral("Option%1").arg(r + 1));
        placeTwips(Option[r], 240, 240 + kRowStepTwips * r, 600, 255);
        // Unchecking also emits toggled, with false; only the option being checked calls
        // Option_Click.
        connect(Option[r], &QRadioButton::toggled, this, [this, r](bool on) {
            if (on)
                Option_Click(r + 1);
        });

        const int top = kRowTopTwips + kRowStepTwips * r;
        Cmd1[r] = named(new QPushButton(QStringLiteral("Select"), this), QStringLiteral("Cmd1_") + index);
        placeTwips(Cmd1[r], 1485, top, 735, 300);
        connect(Cmd1[r], &QPushButton::clicked, this, [this, r] { Cmd1_Click(r); });

        Label1[r] =
            named(new QLabel(QLatin1String(kSwatchCaptions[r]), this), QStringLiteral("Label1_") + index);
        placeTwips(Label1[r], 2280, top, 975, 300);
        Label1[r]->setAlignment(Qt::AlignCenter);
        QPalette palette = Label1[r]->palette();
        palette.setColor(QPalette::WindowText, r == 0 ? QColor(0, 128, 0) : QColor(Qt::white));
        Label1[r]->setPalette(palette);
        // Every row gets a colour from the initial table here; Form_Load later overwrites the rows
        // the design uses.
        setSwatchColour(r, kInitialSwatchColours[static_cast<std::size_t>(r)]);

        ComboWL[r] = named(new QComboBox(this), QStringLiteral("ComboWL_") + index);
        ComboWL[r]->setEditable(true);
        // NoInsert keeps typed wavelengths out of the list, so each combo's item indexes stay
        // those of kWavelengthPresets, which the presets and kDLinePreset index into.
        ComboWL[r]->setInsertPolicy(QComboBox::NoInsert);
        placeTwips(ComboWL[r], 3480, top, 1695, 315);
        // The filter goes on the combo's line edit, because that is where its key presses arrive.
        ComboWL[r]->lineEdit()->installEventFilter(this);
        // editTextChanged also fires when code sets the text, as the presets and the load do, and
        // each time it enables OK.
        connect(ComboWL[r], &QComboBox::editTextChanged, this, [this, r] { ComboWL_Change(r); });

        Text1[r] = named(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("Text1_") + index);
        placeTwips(Text1[r], 5400, top, 850, 285);
        Text1[r]->installEventFilter(this);
    }
}

// Each pixel row y of the leftmost StripWidthPx columns takes the colour of the wavelength
// spectrumRowNm(y). Ticks and nm labels are drawn to the right of that strip.
void FrmWL::drawSpectrum() {
    QImage image(spectrum::WidthPx, spectrum::HeightPx, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < spectrum::HeightPx; ++y) {
        const QColor colour = platform::colorFromRef(spectrumColour(spectrumRowNm(y)));
        for (int x = 0; x < spectrum::StripWidthPx; ++x)
            image.setPixelColor(x, y, colour);
    }
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int nm = 400; nm <= 700; nm += kTickEveryNm) {
        // A linear map: TopNm lands on row 0 and BottomNm on row HeightPx - 1, so wavelengths fall
        // from the top of the picture to the bottom.
        const int y = static_cast<int>(std::lround((spectrum::TopNm - nm) * (spectrum::HeightPx - 1) /
                                                   (spectrum::TopNm - spectrum::BottomNm)));
        painter.drawLine(spectrum::StripWidthPx + 2, y, spectrum::StripWidthPx + 10, y);
        painter.drawText(QRect(spectrum::StripWidthPx + 14, y - 6, 40, 12), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(nm));
    }
    // The painter is ended before the image is handed to the picture box.
    painter.end();
    Picture5->setPicture(image);
}

void FrmWL::Form_Load() {
    // Sets the workspace's KeepWLColours as soon as the dialog loads, not at OK.
    m_ws.lens.KeepWLColours = "SI";
    // Every combo gets the full preset list in the same order, then an empty edit text.
    for (QComboBox* combo : ComboWL)
        for (std::string_view preset : kWavelengthPresets)
            combo->addItem(qText(preset));
    for (QComboBox* combo : ComboWL)
        combo->setEditText(QString());

    const WavelengthChoice design = designWavelengthChoice(m_ws.lens);
    selectCount(design.count);
    // If WLCount lies outside 1..Rows, only row 0 is filled, with the kDLinePreset entry.
    // Otherwise the design's first design.count rows overwrite each row's colour, wavelength text
    // and weight.
    if (m_ws.lens.WLCount < 1 || m_ws.lens.WLCount > Rows) {
        ComboWL[0]->setCurrentIndex(kDLinePreset);
        ComboWL[0]->setEditText(ComboWL[0]->itemText(kDLinePreset));
    } else {
        for (int r = 0; r < design.count; ++r) {
            const WavelengthRow& row = design.rows[static_cast<std::size_t>(r)];
            setSwatchColour(r, row.colour);
            ComboWL[r]->setEditText(QString::fromStdString(row.wavelengthText));
            Text1[r]->setText(QString::fromStdString(row.weightText));
        }
    }
    for (std::string_view line : kSpectralLines)
        List1->addItem(qText(line));
}

// Centres the dialog only on its first showing; m_placed leaves later showings where the user left
// it.
void FrmWL::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, 2, 2);
}

// count must lie in 1..Rows, since it indexes Option[count - 1]. setChecked emits toggled only
// when the state changes, so Option_Click is also called directly; this updates the rows even when
// the option was already checked.
void FrmWL::selectCount(int count) {
    Option[count - 1]->setChecked(true);
    Option_Click(count);
}

// With count 3, rows 0..2 are shown and rows 3..5 hidden. Hidden rows keep their text.
void FrmWL::Option_Click(int count) {
    m_count = count;
    for (int r = 0; r < Rows; ++r) {
        const bool shown = r < count;
        Label1[r]->setVisible(shown);
        Cmd1[r]->setVisible(shown);
        ComboWL[r]->setVisible(shown);
        Text1[r]->setVisible(shown);
    }
}

// Shows only the chosen preset's frame and sets the count. It then fills rows 0..preset.count-1
// from the preset's list positions and weights; rows past the count keep what they held.
void FrmWL::choosePreset(const PresetSet& preset, QFrame* shape) {
    for (QFrame* s : {Shape2, Shape3, Shape4})
        s->setVisible(s == shape);
    selectCount(preset.count);
    for (int r = 0; r < preset.count; ++r) {
        const PresetRow& row = preset.rows[static_cast<std::size_t>(r)];
        ComboWL[r]->setCurrentIndex(row.position);
        ComboWL[r]->setEditText(ComboWL[r]->itemText(row.position));
        Text1[r]->setText(qText(row.weight));
    }
}

void FrmWL::CmdVis_Click() {
    choosePreset(kVisiblePreset, Shape2);
}

void FrmWL::CmdPhot_Click() {
    choosePreset(kPhotopicPreset, Shape3);
}

void FrmWL::CmdScot_Click() {
    choosePreset(kScotopicPreset, Shape4);
}

// The dialog opens at the row's current colour, and its result goes back into the row's swatch.
void FrmWL::Cmd1_Click(int row) {
    CommonDialog1.setParent(this);
    CommonDialog1.Flags = kColourDialogStartsAtColour;
    CommonDialog1.setColor(swatchColour(row));
    CommonDialog1.ShowColor();
    // A cancelled dialog keeps the colour it started at.
    setSwatchColour(row, CommonDialog1.Color());
}

// For each row in use, reads the number typed in its combo and samples the spectrum picture at its
// horizontal middle and at penSampleY for that wavelength. The sampled colour becomes the row's
// pen colour.
void FrmWL::CmdAutoPen_Click() {
    const double height = Picture5->scaleHeight();
    const double width = Picture5->scaleWidth();
    for (int r = 0; r < m_count; ++r) {
        double wavelength = 0;
        try {
            wavelength = numtext::readNumber(ComboWL[r]->currentText().toStdString());
        } catch (const std::exception&) {
            return; // the rows done so far keep their new colours
        }
        const QColor colour =
            Picture5->point(std::round(width / 2), std::round(penSampleY(wavelength, height)));
        // An invalid colour from point() ends the pass at this row, as a number that cannot be
        // read does.
        if (!colour.isValid())
            return;
        setSwatchColour(r, platform::colorRef(colour));
    }
}

// The row is ignored; any wavelength edit enables OK.
void FrmWL::ComboWL_Change(int) {
    CmdOK->setEnabled(true);
}

// Reads all Rows rows, hidden ones included; c.count tells the commit how many of them are in use.
WavelengthChoice FrmWL::choice() const {
    WavelengthChoice c;
    c.count = m_count;
    for (int r = 0; r < Rows; ++r) {
        WavelengthRow& row = c.rows[static_cast<std::size_t>(r)];
        row.wavelengthText = ComboWL[r]->currentText().toStdString();
        row.weightText = Text1[r]->text().toStdString();
        row.colour = swatchColour(r);
    }
    return c;
}

// Messages are shown whether or not the commit succeeds. A refused commit leaves the window open
// with the user's entries.
void FrmWL::Cmdok_Click() {
    const WavelengthCommitResult result = CommitWavelengths(m_ws, m_frame, choice());
    showMessages(result.messages, this);
    if (result.committed)
        close();
}

// The colour is read from the Window role of the label's palette and returned as an RGB reference
// value.
std::int32_t FrmWL::swatchColour(int row) const {
    return platform::colorRef(Label1[row]->palette().color(QPalette::Window));
}

void FrmWL::setSwatchColour(int row, std::int32_t colour) {
    setBackColour(Label1[row], platform::colorFromRef(colour));
}

// A printable single-character key other than a digit or '.' shows the message and is consumed by
// returning true, so it never reaches the box. Typing 'a' in a weight box leaves its text
// unchanged.
bool FrmWL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without a printable character (Backspace, Enter, the arrows) go on as they are.
        if (text.size() == 1 && text[0].isPrint() && !keyAccepted(text[0])) {
            platform::msgBox(QStringLiteral(" Invalid entry !"), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, QString(), this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvex::edit
