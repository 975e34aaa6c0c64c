/*
 * Tabulates the transmission of the lens system per field and wavelength, with a coating chosen
 * for each surface. MSFlexGrid2 lists the surfaces and their coatings: a click shows the hidden
 * ComboCOAT over it, a choice is written back, and a scroll hides the list. MSFlexGrid1 receives
 * the results. followDesign rebuilds the coating grid only when the surface count has changed,
 * keeping the entries of the surfaces that remain, and resetResultGrid resizes and titles the
 * result grid for the current lens. Command1_Click runs both, then loads the glass tables and
 * coatings, computes four fields and writes each field's column.
 */
#include "glassplots/windows/FrmTransmission.h"

#include "coating/CoatingLoad.h"
#include "coating/windows/CoatingGrid.h"
#include "glassplots/SystemTransmission.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace orvex::glassplots {

namespace {

// kYellow backs every highlighted row kind except the pass totals, which get kTotalBack.
constexpr GridModel::Color kYellow = GridModel::rgb(255, 255, 0);
constexpr GridModel::Color kTotalBack = GridModel::rgb(240, 240, 240);
constexpr int kResultColumnTwips = 1700;
// The labels column is a little wider, so that the bold "TOTAL WL TRANSM." shows whole.
constexpr int kLabelColumnTwips = 1850;

// Each of the four values is converted from twips separately.
QRect pixels(QRect twips) {
    using platform::twipsToPixels;
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

// An OK box with neither icon nor title.
void showNotice(const std::string& text, QWidget* parent) {
    platform::msgBox(QString::fromStdString(text), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     QString(), parent);
}

} // namespace

FrmTransmission::FrmTransmission(Workspace& ws, coating::CoatingData& coatings, std::string programFolder,
                                 QWidget* parent)
    : GlassPlotWindow(QString::fromLatin1(Name), QStringLiteral("Transmission"), 13300, 8000, 3,
                      Menus{QStringLiteral("&Save as Bitmap"), true, QStringLiteral("&Window")}, parent),
      m_ws(ws), m_coatings(coatings), m_programFolder(std::move(programFolder)) {
    MSFlexGrid2 = new platform::FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setGeometry(pixels(QRect(120, 240, 2505, 5400)));
    ComboCOAT = addList(QStringLiteral("ComboCOAT"), QRect(120, 6960, 1800, 315));
    ComboCOAT->hide();
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("UPDATE"), QRect(240, 6000, 2175, 600));

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // Width 1850 + 4 × 1700 + 420 = 9070 twips: the label column, four result columns and 420
    // twips more.
    MSFlexGrid1->setGeometry(
        pixels(QRect(2880, 240, kLabelColumnTwips + 4 * kResultColumnTwips + 420, 7000)));

    // m_gridSurfaces is still 0 here, so no coating entries are kept on the first build.
    followDesign();
    // An empty result counts as the catalog having been read.
    const bool catalogRead = coating::fillCoatingChooser(*ComboCOAT, m_programFolder).empty();
    resetResultGrid();

    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, &FrmTransmission::MSFlexGrid2_Click);
    connect(MSFlexGrid2, &platform::FlexGrid::scrolled, this, &FrmTransmission::MSFlexGrid2_Scroll);
    connect(ComboCOAT, &QComboBox::activated, this, &FrmTransmission::ComboCOAT_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmTransmission::Command1_Click);
    connect(Help, &QAction::triggered, this, &FrmTransmission::Help_Click);
    // The notice comes after the signals are connected, at the very end of loading.
    if (!catalogRead)
        showNotice(kCoatingCatalogUnreadable, this);
}

void FrmTransmission::followDesign() {
    // The count is held to 0 to 100. For example, 120 surfaces give 100 surface rows under the
    // title row.
    const int n = std::clamp<int>(m_ws.lens.SurfaceCount, 0, 100);
    // Nothing is rebuilt when the count is unchanged and the grid already has its title row plus
    // one row per surface.
    if (n == m_gridSurfaces && MSFlexGrid2->model().rows() == n + 1)
        return;
    // Surfaces that remain keep the coatings the user gave them.
    const std::vector<std::string> kept = coating::coatingEntries(*MSFlexGrid2, std::min(n, m_gridSurfaces));
    // The chooser is hidden because the cell it sat over may no longer exist.
    ComboCOAT->hide();
    // The grid's own surface count becomes m_gridSurfaces, the number later read back by
    // coatingEntries.
    m_gridSurfaces = coating::buildCoatingGrid(*MSFlexGrid2, m_ws.lens, kept);
}

void FrmTransmission::resetResultGrid() {
    GridModel& grid = MSFlexGrid1->model();
    // The grid drops to its title row before the columns and the lens's row count are set, so each
    // run starts from a freshly sized table.
    grid.setRows(1);
    grid.setCols(5);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(transmissionTableRows(m_ws.lens));
    grid.setRowHeight(0, 450);
    for (int c = 0; c < 5; ++c) {
        grid.setColWidth(c, c == 0 ? kLabelColumnTwips : kResultColumnTwips);
        grid.setColAlignment(c, GridAlignment::LeftCenter);
    }
    grid.setText(0, 0, "WAVEL. / SURF.");
    for (int c = 1; c <= 4; ++c)
        grid.setText(0, c, "FIELD " + std::to_string(c) + " Transmission");
}

void FrmTransmission::Command1_Click() {
    // The notices are modal: the window must stay while one waits for its OK.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Both grids are refitted outside runCommand, so they follow the design even when the
    // computation then throws.
    followDesign();
    resetResultGrid();
    runCommand([this] {
        const LensSystem& lens = m_ws.lens;
        const GlassTableLoad glass = LoadGlassTransmissionTables(lens, m_programFolder);
        // The notices are shown before computing, and the run goes on after each one is
        // acknowledged.
        if (glass.directMedium)
            showNotice(std::string(coating::kDirectMediaNotice), this);
        if (!glass.unlisted.empty()) {
            std::string text;
            // One line per glass without data, joined by newlines, then one closing sentence.
            for (const std::string& name : glass.unlisted)
                text += (text.empty() ? "" : "\n") + std::string("No transmission data for ") + name;
            showNotice(text + "\nIts absorption is left out.", this);
        }
        const std::vector<std::string> entries = coating::coatingEntries(*MSFlexGrid2, m_gridSurfaces);
        coating::CoatingSources sources(m_programFolder);
        const auto coatings = loadTransmissionCoatings(lens, entries, sources, m_coatings);
        // One result per field. Column c of the grid reads field c - 1.
        const auto fields = transmissionOfFields(lens, m_ws.paraxial.EntrancePupil, glass.tables, coatings);

        GridModel& grid = MSFlexGrid1->model();
        for (int c = 1; c <= 4; ++c) {
            for (const TransmissionRow& row :
                 transmissionColumn(lens, fields[static_cast<std::size_t>(c - 1)])) {
                // Every field writes the same labels into column 0. Surface rows get only the text
                // and no highlight.
                grid.setText(row.row, 0, row.label);
                grid.setText(row.row, c, row.value);
                if (row.kind == TransmissionRowKind::Surface)
                    continue;
                const GridModel::Color back =
                    row.kind == TransmissionRowKind::PassTotal ? kTotalBack : kYellow;
                // Wavelength rows highlight only the label column, because the loop visits column
                // 0 twice. Other highlighted rows also mark this field's own column c.
                const int last = row.kind == TransmissionRowKind::Wavelength ? 0 : c;
                for (const int col : {0, last}) {
                    grid.setBold(row.row, col, true);
                    grid.setBackColor(row.row, col, back);
                }
            }
        }
    });
}

void FrmTransmission::MSFlexGrid2_Click() {
    coating::showCoatingChooser(*MSFlexGrid2, *ComboCOAT);
}

void FrmTransmission::MSFlexGrid2_Scroll() {
    ComboCOAT->hide();
}

void FrmTransmission::ComboCOAT_Click() {
    coating::takeCoatingChoice(*MSFlexGrid2, *ComboCOAT);
}

void FrmTransmission::Help_Click() {
    const QString text = QStringLiteral(
        " This feature tabulates for each field position and wavelength the integrated transmission of the "
        "optical system  \n"
        " (unpolarized only).The Transmission is calculated as fraction of the unity (0-1).\n"
        " Calculation accounts for vignetting (apertures,obscurations),internal transmittance and  \n"
        " uses Fresnel equations for the surfaces. From drop down menu the user  \n"
        " can select a Coating for each surface . ");
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Transmission"), this);
}

} // namespace orvex::glassplots
