/*
 * Builds the distortion window and runs its two computations. The constructor lays out the
 * pictures, six wavelength options and B.F.L. boxes. Update reads the chosen wavelength, the image
 * distance and the design's full-field value into DistortionSettings. It computes and draws the
 * distortion curve with its table, then the distortion grid with the same settings. A failure
 * replaces the pictures it concerns with the status and reason. Activation and resizing report
 * failures only in the pictures; the UPDATE button and the Update menu item also show a message
 * box.
 */
#include "analysis/geometric/windows/FrmDist.h"

#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>
#include <tuple>

namespace orvex::analysis {

namespace {

// Every picture of this window is made with an 8.25 pt Verdana font.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new platform::PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    box->setFont(verdana);
    return box;
}

QString fixed(double value, int decimals) {
    return qText(numtext::fixedText(value, decimals));
}

QFont captionFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(9);
    font.setBold(true);
    return font;
}

} // namespace

FrmDist::FrmDist(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmDist, app, parent),
      Picturetextdist(picture(client(), "Picturetextdist", 120, 40, 4620, 2100)),
      PictureDist(picture(client(), "PictureDist", 120, 2160, 4620, 4515)),
      PictureGrid(picture(client(), "PictureGrid", 5400, 1320, 5895, 5350)),
      Command1(new StackedCaptionButton(QStringLiteral("UPDATE"), client())),
      Frame1(new QGroupBox(QStringLiteral("WaveLength Selection"), client())), Option{}, Label8{},
      Label3(makeLabel(client(), "Label3", QString(), 9840, 350, 1455, 255)), Text1(new QLineEdit(client())),
      Label6(makeLabel(client(), "Label6", QString(), 8160, 6720, 3255, 255)), m_ws(ws) {
    buildControls();
    connect(Command1, &QPushButton::clicked, this, &FrmDist::Command1_Click);
    // The menu's Update item and the button both report failures in a message box as well.
    connect(action(FrameItem::Update), &QAction::triggered, this, &FrmDist::Command1_Click);

    Label3->setText(fixed(m_ws.paraxial.Bfl, 3));
    // Text1 is seeded once with the paraxial B.F.L. and then left to the user. Label3 is rewritten
    // from the current B.F.L. at each update.
    Text1->setText(qText(numtext::labelText(m_ws.paraxial.Bfl, 3)));
    // The wavelengths offered are those of the design when the window opens.
    for (int k = 1; k <= 6; ++k)
        showWavelengthOption(Option[k - 1], Label8[k - 1], m_ws.lens, k);
}

void FrmDist::buildControls() {
    QWidget* c = client();
    setBackColour(this, platform::qbColor(7));
    setDisabledTextColour(this, platform::qbColor(8));
    Picturetextdist->setBackColor(QColor(255, 255, 255));
    Picturetextdist->setForeColor(QColor(192, 0, 0));
    PictureDist->setBackColor(palette().color(QPalette::Base));
    PictureDist->setForeColor(palette().color(QPalette::Text));

    for (auto [name, text, left, width] : {std::tuple{"Label1", "Distortion  Plot", 2200, 2520},
                                           std::tuple{"Label2", "Distortion  Grid", 5400, 2610}}) {
        QLabel* label = makeLabel(c, name, QString::fromLatin1(text), left, 6720, width, 255);
        label->setFont(captionFont());
        setBackColour(label, QColor(255, 255, 0));
    }

    // The frame sits 30 twips left of and 45 twips above the button and is slightly larger. The
    // button is raised over it, so the frame shows around it.
    auto* shape = new QFrame(c);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    placeTwips(shape, 4850, 3195, 450, 1995);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 4880, 3240, 375, 1935);
    QFont heavy(QStringLiteral("Arial Black"));
    heavy.setPointSizeF(9.75);
    Command1->setFont(heavy);
    Command1->raise();

    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 5400, 0, 3915, 1170);
    const int tops[] = {315, 540, 765};
    // Options 1–3 fill the left column and 4–6 the right, sharing the three row tops. Each
    // option's label sits to its left and is named Label8 to Label13.
    for (int k = 0; k < 6; ++k) {
        const bool second = k >= 3;
        Option[k] = new QRadioButton(QStringLiteral("WL  %1").arg(k + 1), Frame1);
        Option[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        placeTwips(Option[k], second ? 2840 : 940, tops[k % 3], 1000, 200);
        Label8[k] = makeLabel(Frame1, qPrintable(QStringLiteral("Label%1").arg(8 + k)), QString(),
                              second ? 2000 : 100, tops[k % 3], 810, 195);
    }
    Option[0]->setChecked(true);

    makeLabel(c, "Label4", QStringLiteral("Reference  BFL"), 9840, 100, 1455, 255);
    makeLabel(c, "Label5", QStringLiteral("Actual   BFL"), 9840, 600, 1455, 255);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 9840, 840, 1455, 285);
}

// Returns the 1-based number of the checked option, or 1 when none is checked.
int FrmDist::chosenWavelength() const {
    for (int k = 0; k < 6; ++k)
        if (Option[k]->isChecked())
            return k + 1;
    return 1;
}

// Activation and resizing recompute without message boxes; failures appear only in the pictures.
void FrmDist::Form_Activate() {
    Update(Report::InPicture);
}

void FrmDist::Form_Resize_Update() {
    Update(Report::InPicture);
}

void FrmDist::Command1_Click() {
    Update(Report::MessageBox);
}

// Returns true only when both the curve and the grid were drawn.
bool FrmDist::Update(Report report) {
    Label3->setText(fixed(m_ws.paraxial.Bfl, 3));
    // With curveToo, the curve picture and the table are cleared as well; a grid-only failure
    // keeps the curve just drawn. Label6 loses the image size in both cases.
    auto fail = [&](const std::string& status, const std::string& reason, bool curveToo) {
        if (curveToo) {
            showFailure(*PictureDist, status, reason);
            Picturetextdist->cls();
        }
        // No grid of an earlier update stays beside a new curve, or in place of a failed one.
        showFailure(*PictureGrid, status, reason);
        Label6->clear();
        if (report == Report::MessageBox)
            platform::msgBox(qText(status), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                             this);
        return false;
    };

    DistortionSettings settings;
    settings.wavelength = chosenWavelength();
    // An unreadable image distance or full-field value stops the update before any computation. It
    // is reported with the fixed distortion error text and the exception's message.
    try {
        settings.imageDistanceMm = numtext::readNumber(Text1->text().toStdString());
        settings.tableFullFieldY = numtext::readNumber(m_ws.frmdati.Txtangolo.text());
    } catch (const std::exception& e) {
        return fail(kDistortionErrorText, e.what(), true);
    }
    const DistortionResult curve = computeDistortion(m_ws.lens, m_ws.paraxial, settings);
    if (!curve.valid)
        return fail(curve.status, curve.reason, true);
    drawCurveAndTable(curve);

    // The grid is computed only after the curve was drawn, with the same settings.
    const DistortionGridResult grid = computeDistortionGrid(m_ws.lens, m_ws.paraxial, settings);
    if (!grid.valid)
        return fail(grid.status, grid.reason, false);
    drawGrid(grid);
    return true;
}

void FrmDist::drawCurveAndTable(const DistortionResult& r) {
    platform::PictureBox& plot = *PictureDist;
    platform::PictureBox& table = *Picturetextdist;
    plot.cls();
    table.cls();

    // Pincushion (positive) to the left, barrel to the right.
    const double m = r.scale;
    // x runs from 1.2 m at the left to −1.2 m at the right, so for m = 2 the verticals fall at 2,
    // 1.8, … down to −2. y runs from 12 at the top to −1 at the bottom, with grid rows at 1..10.
    plot.scale(m + m / 5, 12, -(m + m / 5), -1);
    plot.setDrawWidth(1);
    const QColor grid(232, 232, 232);
    for (int y = 1; y <= 10; ++y)
        plot.line(m, y, -m, y, grid);
    for (int j = 0; j <= 20; ++j)
        plot.line(m - j * m / 10, 0, m - j * m / 10, 10, grid);
    drawDistortionAxes(plot, m);

    // The table's y grows downward. Row k prints at 2850 − 250 k, so k = 1 is at 2600 near the
    // bottom and higher steps climb toward the heading at 30.
    table.scale(0, 0, 5000, 3000);
    printAt(table, 500, 30,
            r.finiteObject ? QStringLiteral("OBJECT HEIGHT% DISTORTION")
                           : QStringLiteral("FIELD        % DISTORTION"));
    // Each pass draws the segment from step k to step k − 1 at heights k and k − 1. It prints the
    // field (2 decimals for object heights, 3 otherwise) and, in the next print zone, the
    // distortion to 6 decimals.
    for (int k = kDistortionSteps; k >= 1; --k) {
        plot.line(r.relative(k), k, r.relative(k - 1), k - 1, QColor(255, 0, 0));
        table.setCurrentX(500);
        table.setCurrentY(2850 - 250 * k);
        table.printContinue(fixed(r.tableField[k], r.finiteObject ? 2 : 3));
        table.nextPrintZone();
        table.print(fixed(r.relative(k), 6));
    }
}

void FrmDist::drawGrid(const DistortionGridResult& g) {
    platform::PictureBox& picture = *PictureGrid;
    picture.setBackColor(QColor(30, 30, 30));
    picture.cls();
    // The scale spans the grid's extent enlarged by 15%, with maxY at the top.
    picture.scale(1.15 * g.minX, 1.15 * g.maxY, 1.15 * g.maxX, 1.15 * g.minY);
    const QColor ideal(220, 220, 220);
    const QColor real(255, 0, 0);
    // Each segment draws the ideal grid thin first and the real one 2 wide over it, then resets
    // the width.
    auto segment = [&](int i1, int j1, int i2, int j2) {
        picture.setDrawWidth(1);
        picture.line(g.GridIdealX(i1, j1), g.GridIdealY(i1, j1), g.GridIdealX(i2, j2), g.GridIdealY(i2, j2),
                     ideal);
        picture.setDrawWidth(2);
        picture.line(g.GridRealX(i1, j1), g.GridRealY(i1, j1), g.GridRealX(i2, j2), g.GridRealY(i2, j2),
                     real);
        picture.setDrawWidth(1);
    };
    // The first loop joins neighbours along j and the second along i, giving 2 × N × (N − 1)
    // segments for kGridPoints = N.
    for (int i = 1; i <= kGridPoints; ++i)
        for (int j = 1; j < kGridPoints; ++j)
            segment(i, j, i, j + 1);
    for (int i = 1; i < kGridPoints; ++i)
        for (int j = 1; j <= kGridPoints; ++j)
            segment(i, j, i + 1, j);
    // The image size is shown as a square, the same value on both sides.
    const QString size = fixed(g.imageSize(), 3);
    Label6->setText(QStringLiteral("Image size: ") + size + QStringLiteral(" X ") + size);
}

} // namespace orvex::analysis
