/*
 * Builds and runs the modal dialog in which an index is typed for each design wavelength, up to
 * six, for the medium after the workspace's edit surface. Loading shows a box for each existing
 * wavelength, filled from directEntryTexts and headed by that wavelength's value and colour. OK
 * passes all six texts to storeDirectIndices. On success it copies the returned medium and index
 * texts into the surface's row of the data grid.
 */
#include "glass/windows/FrmDirect.h"

#include "core/FrmdatiModel.h"
#include "base/NumberText.h"
#include "glass/DirectEntry.h"
#include "glass/windows/GlassControls.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::glass {

using controls::label;
using controls::place;

namespace {

// Row k sits at 600 + 360·k twips: row 0 at 600, row 5 at 2400.
constexpr int kRowTopTwips = 600;
constexpr int kRowStepTwips = 360;
// Foreground colours for rows whose wavelength does not exist; load replaces them for the shown
// rows.
const QColor kRowColours[6] = {{0, 255, 0},   {0, 0, 255}, {255, 0, 0},
                               {255, 0, 255}, {192, 0, 0}, {0, 128, 128}};
const char* const kRowCaptions[6] = {"WL -1 ", "WL -2", "WL -3", "WL -4", "WL -5", "WL -6"};

} // namespace

FrmDirect::FrmDirect(Workspace& ws, QWidget* parent) : QWidget(parent), m_ws(ws) {
    setObjectName(QString::fromLatin1(Name));
    setWindowTitle(QStringLiteral("Enter Direct Glass Index"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixels(5670), platform::twipsToPixels(3105));
    controls::useDesignFont(this);
    buildControls();
    load();
}

void FrmDirect::buildControls() {
    Label7 = label(this, "Label7", QStringLiteral("Micron"), 1200, 300, 900);
    Label15 = label(this, "Label15", QStringLiteral("INDEX"), 2280, 300, 1275);
    for (int k = 0; k < 6; ++k) {
        const int top = kRowTopTwips + kRowStepTwips * k;
        RowLabels[k] = label(this, QStringLiteral("Label%1").arg(k + 1), QString::fromLatin1(kRowCaptions[k]),
                             600, top, 615);
        controls::setColours(RowLabels[k], QColor(192, 192, 192), kRowColours[k]);
        Label16[k] = label(this, QStringLiteral("Label16_%1").arg(k), QString(), 1320, top, 900);
        TextA[k] = new QLineEdit(this);
        TextA[k]->setObjectName(QStringLiteral("TextA_%1").arg(k));
        place(TextA[k], 2280, top, 1275, 285);
        // Hidden until load finds a wavelength for the row, so the text of a row beyond WLCount
        // stays empty when OK reads all six.
        TextA[k]->setVisible(false);
    }
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    place(Shape1, 4380, 1140, 1035, 615);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 4440, 1200, 915, 495);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    place(CmdCancel, 4455, 360, 915, 420);

    for (int k = 0; k < 5; ++k)
        setTabOrder(TextA[k], TextA[k + 1]);
    setTabOrder(TextA[5], Command1);
    setTabOrder(Command1, CmdCancel);

    connect(Command1, &QPushButton::clicked, this, &FrmDirect::Command1_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmDirect::CmdCancel_Click);
}

void FrmDirect::load() {
    platform::CenterForm(this, 2, 2);
    // Runs before WLCount is read, so the wavelength it gives a design without any gets a box.
    presetDesignWavelength(m_ws.lens);
    const int s = m_ws.scratch.EditSurface;
    const LensSystem& lens = m_ws.lens;
    // An edit surface outside SurfaceArray's range gives six empty boxes rather than a lookup.
    const std::array<std::string, 6> texts =
        SurfaceArray::inRange(s) ? directEntryTexts(lens, s) : std::array<std::string, 6>{};
    // WL and WLColour are read from index 1, so box i shows wavelength i + 1; more than six
    // wavelengths still give six boxes.
    for (int i = 0; i < lens.WLCount && i < 6; ++i) {
        TextA[i]->setVisible(true);
        TextA[i]->setText(QString::fromStdString(texts[i]));
        controls::setForeColour(RowLabels[i], platform::colorFromRef(lens.WLColour[i + 1]));
        Label16[i]->setText(QString::fromStdString(numtext::generalTextSingle(lens.WL[i + 1], false)));
    }
}

void FrmDirect::Command1_Click() {
    const int s = m_ws.scratch.EditSurface;
    GridModel& grid = m_ws.frmdati.MSFlexGrid1;
    // The grid row exists only for s from 1 to rows() − 1 with a GlassIndex column. Without it, OK
    // does nothing when there are three or more wavelengths; with fewer, storeDirectIndices is
    // still called and its outcome handled below.
    const bool rowShown = s >= 1 && s < grid.rows() && grid.cols() > lens_grid::GlassIndex;
    if (!rowShown && m_ws.lens.WLCount >= 3)
        return;
    std::array<std::string, 6> typed;
    for (int k = 0; k < 6; ++k)
        typed[k] = TextA[k]->text().toStdString();

    const DirectEntryResult result = storeDirectIndices(m_ws.lens, m_ws.glassRegisters, s, typed);
    switch (result.outcome) {
    // Warned, then closed; the grid is not written.
    case DirectEntryOutcome::TooFewWavelengths:
        platform::msgBox(QString::fromStdString(result.message), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        close();
        return;
    // The dialog stays open so the indices can be changed and OK pressed again.
    case DirectEntryOutcome::Refused:
        platform::msgBox(QString::fromStdString(result.message), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, QString(), this);
        return;
    case DirectEntryOutcome::Stored:
        grid.setText(s, lens_grid::Medium, result.cells.medium);
        grid.setText(s, lens_grid::GlassIndex, result.cells.glassIndex);
        close();
        return;
    }
}

void FrmDirect::CmdCancel_Click() {
    close();
}

} // namespace orvex::glass
