/*
 * Implements the shared base of the shop-test picture windows. It builds the wavelength options,
 * the reference and actual focus fields, the UPDATE button, a bordered picture and a progress bar
 * beneath it. UPDATE runs the subclass's runTest and paints each returned cell as a filled square.
 * A failure, whether reported in the result or thrown as OrvexError, goes through fail, which
 * empties the stored result and image and prints the reason in red. The subclass hooks
 * finishPicture and afterCopy run before and after the finished picture is copied into
 * m_picResult.
 */
#include "analysis/wavefront/windows/ShopTestFrame.h"

#include "base/Errors.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace orvex::wavefront {

ShopTestFrame::ShopTestFrame(const WavefrontFrameDescriptor& descriptor, Workspace& ws, AppState& app,
                             int pictureLeft, int pictureWidth, int pictureHeight, QWidget* parent)
    : WavefrontFrame(descriptor, app, parent), m_ws(ws) {
    QWidget* c = client();
    wavelengths = WavelengthOptions::build(c, "Frame2", 240, 240, 1725, 1770, 315, 225, 9);
    twipsLabel(c, "Label2", QStringLiteral("Ref. Paraxial Focus "), 2040, 360, 1900, 255);
    Lbl_bflrif = twipsLabel(c, "Lbl_bflrif", QString(), 3960, 360, 1000, 255);
    QLabel* actual = twipsLabel(c, "Label3", QStringLiteral("Actual B.F.L."), 2040, 720, 1900, 255);
    actual->setToolTip(QStringLiteral("Actual Back focal length"));
    Txtbflattuale = twipsBox(c, "Txtbflattuale", QString(), 3960, 700, 1000, 285);
    Command1 = new QPushButton(QStringLiteral("UPDATE"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 2100, 1200, 2760, 495);
    Picture1 = new platform::PictureBox(c);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(Picture1, pictureLeft, 240, pictureWidth, pictureHeight);
    ProgressBar1 =
        twipsProgress(c, "ProgressBar1", pictureLeft, 240 + pictureHeight + 120, pictureWidth, 135);

    // Until the first activation both fields show the BFL to 3 decimals. Form_Activate rewrites
    // the label to 4 decimals and replaces the box only when it reads 0.
    Lbl_bflrif->setText(fixedText(m_ws.paraxial.Bfl, 3));
    Txtbflattuale->setText(fixedText(m_ws.paraxial.Bfl, 3));
    connect(Command1, &QPushButton::clicked, this, &ShopTestFrame::Command1_Click);
}

void ShopTestFrame::Form_Activate() {
    wavelengths.refresh(m_ws.lens);
    Lbl_bflrif->setText(fixedText(m_ws.paraxial.Bfl, 4));
    defaultImageDistance(Txtbflattuale, m_ws.paraxial);
}

void ShopTestFrame::afterResize() {
    // The larger side shrinks to the smaller one so the pupil picture stays square. For example,
    // 300×200 becomes 200×200. resizeEvent calls this after the controls have been stretched.
    if (Picture1->width() > Picture1->height())
        Picture1->resize(Picture1->height(), Picture1->height());
    else if (Picture1->height() > Picture1->width())
        Picture1->resize(Picture1->width(), Picture1->width());
}

void ShopTestFrame::fail(const QString& why) {
    m_status = why;
    m_result = ShopTestResult();
    m_picResult = QImage();
    Picture1->cls();
    // Switching to twips puts the message 90 twips inside the top-left corner, whatever world
    // scale the last paint left behind. The colour is set back to black afterwards so later
    // drawing is unaffected.
    Picture1->setScaleMode(platform::ScaleMode::Twips);
    Picture1->setCurrentX(90);
    Picture1->setCurrentY(90);
    Picture1->setForeColor(QColor(255, 0, 0));
    Picture1->print(why);
    Picture1->setForeColor(QColor(0, 0, 0));
}

void ShopTestFrame::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    Picture1->setBackColor(background());
    Picture1->cls();
    ShopTestResult result;
    try {
        // The distance is read inside the try, so unreadable text becomes a failure message
        // instead of an escaping exception. The progress bar is shown only after that read
        // succeeds.
        const double typed = boxNumber(Txtbflattuale);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        platform::EventPumpProgress progress(ProgressBar1);
        result = runTest(wavelengths.selected(), typed, progress);
    } catch (const OrvexError& error) {
        result = ShopTestResult();
        result.status = error.what();
    }
    // This line sits after the catch, so the bar is hidden on success, on a reported failure and
    // on a thrown one alike.
    ProgressBar1->hide();
    if (!result.valid) {
        fail(QString::fromStdString(result.status));
        return;
    }
    m_status.clear();
    m_result = std::move(result);
    const double R = m_result.beamHalfDiamMm;
    const double d = m_result.halfCellMm;
    // The world scale spans ±1.1 R on both axes, with y increasing upward, leaving a 10% margin
    // around the beam. For R = 5 mm the picture covers −5.5 to 5.5 mm.
    Picture1->scale(-1.1 * R, 1.1 * R, 1.1 * R, -1.1 * R);
    Picture1->setDrawWidth(1);
    for (const ShopTestCell& cell : m_result.cells) {
        const QColor colour(cell.colour.r, cell.colour.g, cell.colour.b);
        // Each cell is a square of side 2d centred on (x, y). Top-left is (x−d, y+d) because y
        // runs upward.
        Picture1->filledBox(cell.x - d, cell.y + d, cell.x + d, cell.y - d, colour);
    }
    finishPicture();
    // The copy is taken after finishPicture, so any overlay is included, and before afterCopy,
    // which works on this copy.
    m_picResult = Picture1->image();
    afterCopy();
}

} // namespace orvex::wavefront
