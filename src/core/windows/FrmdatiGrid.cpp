/*
 * Handles the lens grid's mouse and focus events in the lens data window. Each click is routed by
 * column to an in-place editor: a yes/no question for the stop, a text box over radius, thickness
 * and semi-diameter cells, and drop-down lists for the medium and the surface type. A choice in a
 * list writes the grid model and the workspace lens, then opens a catalog picker, the coefficient
 * dialog or an obscuration prompt as its code requires. Most choices end in the central update.
 * Leaving a cell or refocusing the grid commits a pending text edit, and scrolling hides the
 * editors.
 */
#include "core/windows/Frmdati.h"

#include "base/NumberText.h"
#include "core/SurfaceTypeEdit.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/frmSurface.h"
#include "platform/CellEditor.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>

#include <array>
#include <exception>

// The lens grid's handlers: the stop question, the cell editor, the medium and surface-type lists and
// the semi-diameter solve.
namespace orvex {

namespace {

// The picker of each catalog in the medium list, by list position 2 to 9.
struct Picker {
    // Registry name of the window opened modally for this list position; null at positions 0 and
    // 1, which have no picker.
    const char* window;
    // Text handed to showModalWindow along with the window name.
    const char* description;
};
// Indexed by the medium list's position, not by the item's code, so the order here must match the
// order of kComboGlassItems.
constexpr std::array<Picker, 10> kPickers = {{{nullptr, nullptr},
                                              {nullptr, nullptr},
                                              {"FrmSchott", "The SCHOTT glass catalog"},
                                              {"FrmOh", "The OHARA glass catalog"},
                                              {"FrmCorning", "The CORNING glass catalog"},
                                              {"FrmHoya", "The HOYA glass catalog"},
                                              {"FrmLZOS", "The LZOS glass catalog"},
                                              {"FrmSPECIAL", "The SPECIAL materials catalog"},
                                              {"FrmDirect", "The direct index window"},
                                              {"FrmChengdu", "The CHENGDU glass catalog"}}};

} // namespace

// Wires the grid widget's signals to the handlers; running it twice would connect each handler
// twice, so every event would be handled twice.
void Frmdati::connectGrid() {
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &Frmdati::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                // The press position is turned into a cell; a press outside every cell (cellAt
                // false) is dropped rather than passed on with -1 indices.
                int row = -1, col = -1;
                if (MSFlexGrid1->cellAt(pos, &row, &col))
                    MSFlexGrid1_MouseDown(button, row, col);
            });
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &Frmdati::MSFlexGrid1_LeaveCell);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &Frmdati::MSFlexGrid1_GotFocus);
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, &Frmdati::MSFlexGrid1_Scroll);
}

// Works on the grid model's current row and column, which the click has already moved; the
// widget's mouseRow and mouseCol tell whether the press landed on heading row or column 0.
void Frmdati::MSFlexGrid1_Click() {
    GridModel& grid = m_model.MSFlexGrid1;
    const int row = grid.row();
    const int col = grid.col();
    // A click on a heading leaves the current cell where it was: it edits nothing.
    if (MSFlexGrid1->mouseRow() < 1 || MSFlexGrid1->mouseCol() < 1 || row < 1 || col < 1)
        return;
    Workspace& ws = workspace();
    switch (col) {
    case lens_grid::Stop: {
        // Tints the stop cell while the question is open, so the user sees which surface is meant;
        // the cell is set back to white afterwards.
        grid.setBackColor(row, col, lens_grid::StopQuestionBack);
        const platform::MsgResult answer = platform::msgBox(
            QStringLiteral("Aperture Stop on this Surface?"), platform::MsgButtons::YesNo,
            platform::MsgIcon::None, QStringLiteral("Surface N°") + QString::number(row), this);
        // Only a Yes answer moves the stop and runs the update; No leaves the design untouched.
        if (answer == platform::MsgResult::Yes) {
            m_model.markStop(row, ws.lens);
            CmdUpdate_Click();
        }
        // The row is checked against the row count again because the update ran in between and the
        // row may no longer exist.
        if (row < grid.rows())
            grid.setBackColor(row, col, lens_grid::White);
        break;
    }
    case lens_grid::SemiDiameter:
    case lens_grid::Radius:
    case lens_grid::Thickness:
        // The last surface has no thickness to type: the image distance comes from the update.
        if (col == lens_grid::Thickness && row == grid.rows() - 1)
            break;
        // The shared text box is loaded with the cell's text and laid over the cell; the typed
        // value reaches the grid only when CommitCellEdit runs on leaving the cell or refocusing
        // the grid.
        m_model.TxtDataEntry.setText(grid.text(row, col));
        m_model.TxtDataEntry.setVisible(true);
        TxtDataEntry->placeOver(*MSFlexGrid1, row, col);
        break;
    case lens_grid::Medium:
    case lens_grid::Type: {
        // One branch serves both lists: the list widget, its model and its item table are chosen
        // by column, and the cell text is looked up among that table's item texts.
        const bool medium = col == lens_grid::Medium;
        ControlModel& listModel = medium ? m_model.ComboGlass : m_model.Combotipo;
        QComboBox* list = medium ? ComboGlass : Combotipo;
        const std::string& text = grid.text(row, col);
        const int index = medium ? listIndexOf(kComboGlassItems, text) : listIndexOf(kCombotipoItems, text);
        // An empty cell clears the selection (-1); text found in no item (index -1) leaves the
        // list's selection unchanged.
        if (text.empty())
            listModel.setListIndex(-1);
        else if (index >= 0)
            listModel.setListIndex(index);
        // The list is placed over the cell, raised above the grid and given focus, so the next
        // click or key goes to it rather than to the grid.
        platform::placeOverCell(list, *MSFlexGrid1, row, col, true);
        listModel.setVisible(true);
        list->raise();
        list->setFocus(Qt::MouseFocusReason);
        break;
    }
    case lens_grid::GlassIndex:
        // The index column is not edited from here; the click only tints the cell.
        grid.setBackColor(row, col, lens_grid::IndexBack);
        break;
    default:
        break;
    }
}

// Only a right press on a semi-diameter cell acts; row and col come from the cellAt lookup in
// connectGrid.
void Frmdati::MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int col) {
    if (button != Qt::RightButton || col != lens_grid::SemiDiameter)
        return;
    const QString name = QStringLiteral("FrmSolveSemiDiam");
    // When the registry reports the window unavailable, the call goes through showModalWindow with
    // a description instead, and no row is passed.
    if (!platform::windows().isAvailable(name)) {
        showModalWindow(name, QStringLiteral("The semi-diameter solve"), this);
        return;
    }
    // The solve window learns its surface from its label, as digits without a blank.
    if (auto* surface = platform::windows().window(name)->findChild<QLabel*>(QStringLiteral("Label2")))
        surface->setText(QString::number(row));
    // If the window has no Label2, it is still shown, with whatever surface its label held before.
    platform::windows().show(name, platform::Modality::Modal);
}

// Both lists are hidden before the commit, so a list left open does not stay over a cell the
// cursor has left.
void Frmdati::MSFlexGrid1_LeaveCell() {
    m_model.ComboGlass.setVisible(false);
    m_model.Combotipo.setVisible(false);
    m_model.CommitCellEdit();
}

// Committing on focus return catches an edit left in the text box when the user clicks back into
// the grid without changing cell.
void Frmdati::MSFlexGrid1_GotFocus() {
    m_model.CommitCellEdit();
}

// The editors sit over fixed cell positions, so after a scroll they would cover other cells;
// hiding them avoids that.
void Frmdati::MSFlexGrid1_Scroll() {
    m_model.hideEditors();
}

// Ignores selection changes while the list is hidden, such as the setListIndex calls made while
// MSFlexGrid1_Click prepares it, and any index outside the item table.
void Frmdati::ComboGlass_Click(int index) {
    if (!m_model.ComboGlass.visible() || index < 0 || index >= int(kComboGlassItems.size()))
        return;
    Workspace& ws = workspace();
    GridModel& grid = m_model.MSFlexGrid1;
    const int row = grid.row();
    // Records the edited row in ws.scratch.EditSurface before any picker window opens.
    ws.scratch.EditSurface = static_cast<std::int16_t>(row);
    m_model.ComboGlass.setListIndex(index);
    const ListItem& item = kComboGlassItems[index];
    if (item.code == static_cast<int>(MediumCode::AirPositive) ||
        item.code == static_cast<int>(MediumCode::AirNegative)) {
        // Air needs no update: the update reads its index from column 6.
        const bool negative = item.code == static_cast<int>(MediumCode::AirNegative);
        grid.setText(row, lens_grid::Medium, std::string(item.text));
        // Air writes the index cell directly: "1" for positive air, "-1" for negative air;
        // choosing negative air on row 3 sets row 3's medium text to that entry and its index cell
        // to -1.
        grid.setText(row, lens_grid::GlassIndex, negative ? "-1" : "1");
        ws.lens.Medium[row] = static_cast<MediumCode>(item.code);
    } else {
        // Any other entry opens the picker at the same list position; position 2, for example,
        // opens FrmSchott.
        const Picker& picker = kPickers[index];
        showModalWindow(QString::fromLatin1(picker.window), QString::fromLatin1(picker.description), this);
    }
    m_model.ComboGlass.setVisible(false);
}

void Frmdati::setTypeCell(int row, const QString& text) {
    m_model.MSFlexGrid1.setText(row, lens_grid::Type, text.toStdString());
}

// Returns true only when the coefficient dialog's OK emitted coefficientsStored while it was
// shown; a dialog the registry cannot provide counts as cancelled.
bool Frmdati::editCoefficients(int row, int typeIndex) {
    auto* dialog = platform::windows().window<frmSurface>(QString::fromLatin1(frmSurface::Name));
    if (!dialog)
        return false;
    dialog->prepare(typeIndex, workspace().lens, row);
    if (typeIndex == 2) {
        // For the high-order case the dialog's left edge is moved to the grid's right edge in
        // screen coordinates, keeping its vertical position; the conic case leaves the dialog
        // where it is.
        const QPoint gridRight = MSFlexGrid1->mapToGlobal(QPoint(MSFlexGrid1->width(), 0));
        dialog->move(gridRight.x(), dialog->pos().y());
    }
    bool stored = false;
    // The flag is read after the modal show returns, so an OK pressed while the dialog was shown
    // makes the function return true.
    connect(dialog, &frmSurface::coefficientsStored, this, [&stored] { stored = true; });
    platform::windows().show(QString::fromLatin1(frmSurface::Name), platform::Modality::Modal);
    return stored;
}

// The prompt is pre-filled with the surface's current screen inner diameter in general number
// format; Cancel is passed on as nullopt, distinct from an empty typed string.
void Frmdati::askObscuration(int row) {
    LensSystem& lens = workspace().lens;
    const QString diameter =
        QString::fromStdString(numtext::generalText(ObsScreenInnerDiameter(lens, row), false));
    const std::optional<QString> answer =
        platform::inputBox(QStringLiteral("Enter Min.Diam."),
                           QStringLiteral("Obscuration Screen inner diameter"), diameter, this);
    // typed must outlive the SetObsScreen call, since the string_view passed to it points into
    // this string.
    const std::string typed = answer ? answer->toStdString() : std::string();
    SetObsScreen(lens, row, answer ? std::optional<std::string_view>(typed) : std::nullopt);
}

// Same guard as ComboGlass_Click: changes made while the list is hidden, and indices outside the
// table, are ignored.
void Frmdati::Combotipo_Click(int index) {
    if (!m_model.Combotipo.visible() || index < 0 || index >= int(kCombotipoItems.size()))
        return;
    try {
        Workspace& ws = workspace();
        const int row = m_model.MSFlexGrid1.row();
        ws.scratch.EditSurface = static_cast<std::int16_t>(row);
        m_model.Combotipo.setListIndex(index);
        const QString word = QString::fromUtf8(kCombotipoItems[index].text.data(),
                                               qsizetype(kCombotipoItems[index].text.size()));
        // The text from before the choice is kept, so a cancelled coefficient dialog can restore
        // it.
        const QString before = QString::fromStdString(m_model.MSFlexGrid1.text(row, lens_grid::Type));
        // The new word is written first, so the cell already shows the choice while a dialog or
        // prompt is open.
        setTypeCell(row, word);
        // Code 1 is the sphere, codes 2 and 3 open the coefficient dialog with the list position,
        // and any other code asks for an obscuration diameter.
        switch (kCombotipoItems[index].code) {
        case 1:
            // A coefficient dialog still loaded from an earlier choice is hidden and emptied, so
            // its old boxes are not left showing.
            if (auto* dialog = qobject_cast<frmSurface*>(platform::windows().loaded(frmSurface::Name)))
                dialog->clearAndHide();
            SetSphere(ws.lens, row);
            break;
        case 2:
        case 3:
            // Cancelling the dialog undoes the choice.
            if (!editCoefficients(row, index))
                setTypeCell(row, before);
            break;
        default:
            askObscuration(row);
            break;
        }
        m_model.Combotipo.setVisible(false);
        // The update runs after every completed choice, including one whose dialog was cancelled
        // and whose text was put back.
        CmdUpdate_Click();
    } catch (const std::exception&) {
        // The type editor ends quietly on a fault, without an update.
    }
}

} // namespace orvex
