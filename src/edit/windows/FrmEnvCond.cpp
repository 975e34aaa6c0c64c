/*
 * Builds the Environmental Conditions dialog's controls in twips, fills the current and actual
 * temperature and pressure boxes from the lens, and writes the list of gaps and mirrors into the
 * grid, keeping the number of rows written. Clicking a coefficient cell opens the cell editor over
 * it. Leaving the cell, giving the grid the focus or pressing Store/Update commits the editor's
 * text into the grid. Store/Update then passes the four boxes and the grid to storeEnvironment and
 * closes only when it reports the values applied.
 */
#include "edit/windows/FrmEnvCond.h"

#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "edit/EnvironmentList.h"
#include "edit/windows/EditWindows.h"
#include "help/windows/FrmGuida.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"
#include "platform/WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvex::edit {

namespace {

// Display-only lines for List1, which is set to allow no selection and no focus.
constexpr const char* kExamples[] = {
    "Pyrex= 3.3",    "BK7   = 7.1  ", "Common glass= 9",   "Zerodur=0.02",
    "Sitall= 0.02",  "Quartz=0.5",    "Fused Silica= 0.5", "-------------",
    "Aluminium= 23", "Iron=11.8",     "Carbon steel=10.8", "Stainless Steel=17.3",
    "Invar=1.2",     "Titanium=8.6",  "Brass=19",          "PVC=52"};

QString environmentText(float value) {
    return QString::fromStdString(numtext::generalTextSingle(value, true));
}

// Sets the object name and returns the control unchanged, so it can be used inside the member
// initialiser list.
template <class W> W* named(W* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

FrmEnvCond::FrmEnvCond(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent)
    : QDialog(parent), Label5(named(new QLabel(QStringLiteral("CURRENT"), this), "Label5")),
      Label6(named(new QLabel(QStringLiteral("Enter  ACTUAL"), this), "Label6")),
      Label3(named(new QLabel(QString::fromUtf8("TEMPERATURE [Celsius°]"), this), "Label3")),
      Label4(named(new QLabel(QStringLiteral("PRESSURE [Atm.]"), this), "Label4")),
      Text3(named(new QLineEdit(this), "Text3")), Text4(named(new QLineEdit(this), "Text4")),
      Text1(named(new QLineEdit(this), "Text1")), Text2(named(new QLineEdit(this), "Text2")),
      Shape1(named(new QFrame(this), "Shape1")),
      Command1(named(new QPushButton(QStringLiteral("Store/Update"), this), "Command1")),
      CmdHelp(named(new QPushButton(QStringLiteral("HELP"), this), "CmdHelp")),
      Label2(named(
          new QLabel(QStringLiteral("Enter Expansion Coeff.    of the material    ( microns/Meter/C)"), this),
          "Label2")),
      MSFlexGrid1(named(new platform::FlexGrid(this), "MSFlexGrid1")),
      txtDataEntry(named(new platform::CellEditor(this), "txtDataEntry")),
      Label1(named(new QLabel(QStringLiteral("Material Exp. Coeff.(examples microns/meter/C)"), this),
                   "Label1")),
      List1(named(new QListWidget(this), "List1")), m_ws(ws), m_frame(frame), m_app(app) {
    setWindowTitle(QStringLiteral("Environmental Conditions"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(11400), platform::twipsToPixels(7200));
    placeTwips(Label5, 3480, 240, 1215, 255);
    placeTwips(Label6, 4920, 240, 1335, 255);
    placeTwips(Label3, 240, 600, 3135, 285);
    placeTwips(Label4, 240, 1020, 3135, 285);
    placeTwips(Text3, 3480, 600, 1215, 285);
    placeTwips(Text4, 3480, 1020, 1215, 285);
    placeTwips(Text1, 4920, 600, 1215, 285);
    placeTwips(Text2, 4920, 1020, 1215, 285);
    placeTwips(Shape1, 6600, 480, 1935, 855);
    Shape1->setFrameShape(QFrame::Box);
    placeTwips(Command1, 6720, 600, 1695, 615);
    placeTwips(CmdHelp, 9000, 600, 1215, 615);
    placeTwips(Label2, 240, 1560, 7455, 285);
    placeTwips(MSFlexGrid1, 240, 1920, env_grid::WidthTwips, 4920);
    placeTwips(Label1, 7920, 1380, 3255, 525);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    placeTwips(List1, 7920, 1920, 3255, 4920);
    // The CURRENT column is shown but cannot be edited; only the ACTUAL boxes Text1 and Text2 take
    // input.
    Text3->setEnabled(false);
    Text4->setEnabled(false);
    for (const char* line : kExamples)
        List1->addItem(QString::fromLatin1(line));
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setFocusPolicy(Qt::NoFocus);
    // The cell editor filters its keys through numericKey.
    txtDataEntry->setKeyFilter(&platform::CellEditor::numericKey);

    Text3->setText(environmentText(m_ws.lens.Temperature));
    // Both columns start from the lens values, so a Store/Update with nothing changed passes equal
    // current and actual values.
    Text1->setText(environmentText(m_ws.lens.Temperature));
    Text4->setText(environmentText(m_ws.lens.Pressure));
    Text2->setText(environmentText(m_ws.lens.Pressure));
    // The returned row count limits which grid rows a click may edit, and it is passed to
    // storeEnvironment.
    m_listRowCount = buildEnvironmentList(MSFlexGrid1->model(), m_ws.lens);

    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &FrmEnvCond::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &FrmEnvCond::MSFlexGrid1_LeaveCell);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &FrmEnvCond::MSFlexGrid1_GotFocus);
    connect(Command1, &QPushButton::clicked, this, &FrmEnvCond::Command1_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &FrmEnvCond::CmdHelp_Click);
}

void FrmEnvCond::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, 2, 2);
}

void FrmEnvCond::MSFlexGrid1_Click() {
    const GridModel& grid = MSFlexGrid1->model();
    const int row = grid.row();
    // Only the coefficient column of rows 1 to m_listRowCount opens the editor; row 0 and any row
    // past the written list are ignored. For example, with 3 rows written, a click on row 4 does
    // nothing.
    if (grid.col() != env_grid::Coefficient || row < 1 || row > m_listRowCount)
        return;
    txtDataEntry->setText(QString::fromStdString(grid.text(row, env_grid::Coefficient)));
    txtDataEntry->placeOver(*MSFlexGrid1, row, env_grid::Coefficient);
}

void FrmEnvCond::MSFlexGrid1_LeaveCell() {
    CommitCellEdit();
}

void FrmEnvCond::MSFlexGrid1_GotFocus() {
    CommitCellEdit();
}

void FrmEnvCond::CommitCellEdit() {
    // A hidden editor means no edit is pending, so the grid keeps its text.
    if (txtDataEntry->isHidden())
        return;
    GridModel& grid = MSFlexGrid1->model();
    // The text goes to the grid's current row and column at the moment of the commit.
    grid.setText(grid.row(), grid.col(), txtDataEntry->text().toStdString());
    txtDataEntry->hide();
}

void FrmEnvCond::Command1_Click() {
    // Commits a pending cell edit first, so a coefficient still being typed reaches the grid
    // before storeEnvironment reads it.
    CommitCellEdit();
    const EnvironmentEntry entry{Text3->text().toStdString(), Text4->text().toStdString(),
                                 Text1->text().toStdString(), Text2->text().toStdString()};
    const EnvironmentStoreResult result =
        storeEnvironment(m_ws, m_frame, entry, MSFlexGrid1->model(), m_listRowCount);
    showMessages(result.messages, this);
    // The window stays open when the store was not applied, with its messages shown.
    if (result.applied)
        close();
}

void FrmEnvCond::CmdHelp_Click() {
    help::FrmGuida::showHelp(m_app, "EnviromentalAnalysis", this);
}

} // namespace orvex::edit
