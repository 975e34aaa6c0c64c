/*
 * Builds and drives one glass-picker window from its GlassPickerSettings. The constructor sets the
 * name, caption and frame. buildControls lays out every control in twips and wires the signals,
 * then load fills the list and preselects the surface's stored glass. Choosing an entry runs
 * List_Click, which looks the glass up into m_selection and shows its indices, nd and Vd, or
 * clears them all on failure. Both O.K. buttons go through store, which needs m_selection, writes
 * the design and the surface's grid row, runs the update callback and closes. The window keeps
 * references to the settings and the workspace, so both must outlive it.
 */
#include "glass/windows/FrmGlassPicker.h"

#include "base/Errors.h"
#include "core/FrmdatiModel.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/windows/GlassControls.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace orvex::glass {

using controls::label;
using controls::place;

namespace {

// The wavelength rows start here and move down one step each, so row k sits at 2940 + 300·k twips;
// row 5 is at 4440.
constexpr int kRowTopTwips = 2940;
constexpr int kRowStepTwips = 300;
// Background of the six row captions.
const QColor kLightGrey(192, 192, 192);
// Text colour of each row caption, indexed like kRowCaptions.
const QColor kRowColours[6] = {{0, 255, 0},   {0, 0, 255}, {255, 0, 0},
                               {255, 0, 255}, {192, 0, 0}, {0, 128, 128}};
const char* const kRowCaptions[6] = {"WL -1 ", "WL -2", "WL -3", "WL -4", "WL -5", "WL -6"};

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

FrmGlassPicker::FrmGlassPicker(const GlassPickerSettings& spec, Workspace& ws, DesignUpdate update,
                               QWidget* parent)
    : QWidget(parent), m_spec(spec), m_ws(ws), m_update(std::move(update)) {
    // Passing data and size together converts exactly size() characters, with no reliance on a
    // terminating null.
    setObjectName(QString::fromLatin1(spec.windowName.data(), qsizetype(spec.windowName.size())));
    setWindowTitle(QString::fromLatin1(spec.caption.data(), qsizetype(spec.caption.size())));
    const QSize client(platform::twipsToPixels(spec.clientWidthTwips),
                       platform::twipsToPixels(spec.clientHeightTwips));
    // Sizable pickers get a resizable frame with min, max and close buttons; the others get a
    // fixed client size and no close box.
    if (spec.sizable) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        resize(client);
    } else {
        // Left only through its three buttons.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(client);
    }
    controls::useDesignFont(this);
    // The controls must exist before load, which fills List and writes into the labels.
    buildControls();
    load();
}

void FrmGlassPicker::buildControls() {
    Label11 = label(this, "Label11", QString::fromLatin1(m_spec.instruction().data()), 240, 240, 3075, 435);
    Label11->setWordWrap(true);

    CmdCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    place(CmdCancel, 6120, 240, 915, 315);

    List = new QComboBox(this);
    List->setObjectName(QString::fromLatin1(m_spec.listName.data(), qsizetype(m_spec.listName.size())));
    List->setEditable(false);
    place(List, 300, 960, 1575, 315);
    Label14 = label(this, "Label14", QStringLiteral("<---  Click to select"), 1920, 1020, 1800);
    controls::setForeColour(Label14, QColor(0, 0, 255));

    CmdPos = new QPushButton(QStringLiteral("O.K. +"), this);
    CmdPos->setObjectName(QStringLiteral("CmdPos"));
    place(CmdPos, 6180, 1140, 795, 375);
    Label12 = label(this, "Label12", QStringLiteral("Store as Posit. Index"), 4440, 1200, 1680);
    CmdNeg = new QPushButton(QStringLiteral("O.K. -"), this);
    CmdNeg->setObjectName(QStringLiteral("CmdNeg"));
    place(CmdNeg, 6180, 1740, 795, 375);
    Label13 = label(this, "Label13", QStringLiteral("Store as Neg. Index"), 4440, 1800, 1680);

    Label15 = label(this, "Label15", QStringLiteral("INDEX"), 2220, 2640, 900);
    // There is one row per design wavelength, up to six. Each row has a coloured caption, a
    // wavelength label and an index box. Only the first index box, tinted green, is visible until
    // load reveals one box per wavelength.
    for (int k = 0; k < 6; ++k) {
        const int top = kRowTopTwips + kRowStepTwips * k;
        RowLabels[k] = label(this, QStringLiteral("Label%1").arg(k + 1), QString::fromLatin1(kRowCaptions[k]),
                             780, top, 615);
        controls::setColours(RowLabels[k], kLightGrey, kRowColours[k]);
        Label16[k] = label(this, QStringLiteral("Label16_%1").arg(k), QString(), 1440, top, 705);
        LblInd[k] = label(this, QStringLiteral("LblInd_%1").arg(k), QString(), 2160, top, 1335);
        controls::makeValueBox(LblInd[k]);
        controls::setColours(LblInd[k], k == 0 ? QColor(192, 255, 192) : QColor(255, 255, 255));
        LblInd[k]->setVisible(k == 0);
    }

    Label7 = label(this, "Label7", QStringLiteral("Abbe - Vd"), 3900, 4080, 1200);
    Label8 = label(this, "Label8", QString(), 5220, 4080, 1215);
    Label9 = label(this, "Label9", QStringLiteral("d  line Index"), 3900, 4440, 1200);
    Label10 = label(this, "Label10", QString(), 5220, 4440, 1215);
    for (QLabel* value : {Label8, Label10}) {
        controls::makeValueBox(value);
        controls::setColours(value, QColor(255, 255, 192));
    }

    // activated is emitted only for a user's choice, not for setCurrentIndex, which is why load
    // calls List_Click itself after preselecting.
    connect(List, &QComboBox::activated, this, [this] { List_Click(); });
    connect(CmdPos, &QPushButton::clicked, this, &FrmGlassPicker::CmdPos_Click);
    connect(CmdNeg, &QPushButton::clicked, this, &FrmGlassPicker::CmdNeg_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmGlassPicker::CmdCancel_Click);
}

void FrmGlassPicker::load() {
    platform::CenterForm(this, 2, 2);
    // This runs before WLCount is read below, so the rows shown include any wavelength it sets.
    presetDesignWavelength(m_ws.lens);

    const std::vector<std::string> entries = pickerEntries(m_spec);
    for (const std::string& entry : entries)
        List->addItem(text(entry));

    // The stored name is read only when EditSurface is within SurfaceTextArray's range; otherwise
    // preselectedEntry gets an empty name.
    const int s = m_ws.scratch.EditSurface;
    const auto medium = static_cast<MediumCode>(m_spec.catalog().mediumCode);
    const std::string stored =
        SurfaceTextArray::inRange(s) ? (*glassNames(m_ws.lens, medium))[s] : std::string();
    // A result of -1 leaves the combo box without a current item and skips List_Click, so nothing
    // is selected and store refuses to write.
    const int preselected = preselectedEntry(entries, stored);
    List->setCurrentIndex(preselected);
    if (preselected >= 0)
        List_Click();

    // WL is indexed from 1, so row k shows WL[k + 1]. With WLCount 3, rows 0 to 2 show WL[1] to
    // WL[3] and rows 3 to 5 stay hidden.
    const int m = m_ws.lens.WLCount;
    for (int k = 0; k < m && k < 6; ++k) {
        Label16[k]->setText(text(numtext::generalTextSingle(m_ws.lens.WL[k + 1], false)));
        LblInd[k]->setVisible(true);
    }
}

// Dropping m_selection is what makes store refuse to write; the index boxes and the nd and Vd
// boxes are blanked to match.
void FrmGlassPicker::clearSelection() {
    m_selection.reset();
    for (QLabel* index : LblInd)
        index->clear();
    Label8->clear();
    Label10->clear();
}

void FrmGlassPicker::List_Click() {
    if (List->currentIndex() < 0) {
        clearSelection();
        return;
    }
    // On a failed lookup the previous selection is dropped before the message, so a glass no
    // longer shown cannot be stored.
    try {
        m_selection =
            selectPickerGlass(m_spec, List->currentText().toStdString(), m_ws.lens, m_ws.glassRegisters);
    } catch (const OrvexError& error) {
        clearSelection();
        platform::msgBox(QString::fromStdString(error.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, QString(), this);
        return;
    }
    // Boxes beyond the selection's index texts are blanked. With two texts, boxes 2 to 5 are
    // cleared.
    for (std::size_t k = 0; k < LblInd.size(); ++k)
        LblInd[k]->setText(k < m_selection->indexTexts.size() ? text(m_selection->indexTexts[k]) : QString());
    Label8->setText(text(m_selection->abbeText));
    Label10->setText(text(m_selection->ndText));
}

void FrmGlassPicker::CmdPos_Click() {
    store(IndexSign::Positive);
}

void FrmGlassPicker::CmdNeg_Click() {
    store(IndexSign::Negative);
}

void FrmGlassPicker::CmdCancel_Click() {
    close();
}

void FrmGlassPicker::store(IndexSign sign) {
    if (!m_selection) {
        platform::msgBox(QStringLiteral("No glass is selected: choose one in the list, then press O.K."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString(), this);
        return;
    }
    const int s = m_ws.scratch.EditSurface;
    GridModel& grid = m_ws.frmdati.MSFlexGrid1;
    // Row 0 of the grid is never written. A surface outside the grid, or a grid without the
    // glass-index column, returns silently and leaves the window open.
    if (s < 1 || s >= grid.rows() || grid.cols() <= lens_grid::GlassIndex)
        return;
    MediumCellTexts cells;
    try {
        // If this throws, the grid is left untouched and the window stays open.
        cells = storePickedGlass(m_ws.lens, s, m_spec, *m_selection, sign);
    } catch (const OrvexError&) {
        return;
    }
    grid.setText(s, lens_grid::Medium, cells.medium);
    grid.setText(s, lens_grid::GlassIndex, cells.glassIndex);
    // The update's result is not checked, and the window closes either way.
    if (m_update)
        m_update();
    close();
}

} // namespace orvex::glass
