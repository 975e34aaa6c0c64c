/*
 * Holds the lens data window as data: the grid and every control, without a view. The constructor
 * builds the control list in member order and selects infinity and angle. Form_Load resets every
 * control and lays out an empty grid. A new surface count goes from setTxtnumsup through
 * txtnumsup_change into layOutGrid and colourSurfaceRows. The option clicks switch which field
 * boxes are enabled and clear them all. Controls report their changes through controlChanged,
 * which passes each one to every registered observer.
 */
#include "core/FrmdatiModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

// One heading per column, in the lens_grid order; the leading spaces are part of the text.
constexpr std::array<const char*, lens_grid::ColumnCount> kHeadings = {
    "Surf.", "A.Stop", "Half-Diam.", "Curv.Radius", " Thickness", "  MEDIUM", "Glass/Index", "Surf. Type"};
// One width per column, in the same order as kHeadings.
constexpr std::array<int, lens_grid::ColumnCount> kColumnWidths = {480,  680,  980,  1280,
                                                                   1280, 1280, 1280, 1280};

void colourHeading(GridModel& grid, int row, int col) {
    grid.setBold(row, col, true);
    grid.setForeColor(row, col, lens_grid::HeadingText);
    grid.setBackColor(row, col, lens_grid::HeadingBack);
}

} // namespace

// The grid starts with two rows. m_controls follows the member declaration order that controls()
// promises.
FrmdatiModel::FrmdatiModel()
    : MSFlexGrid1(2, lens_grid::ColumnCount),
      m_controls{&Caption,   &TxtDataEntry, &ComboGlass,      &Combotipo,
                 &cmdupdate, &CmdWLSel,     &txtnumsup,       &Txtcaratteristiche,
                 &Text1,     &Text2,        &Label10,         &Frame2,
                 &Option1,   &Option2,      &OptionImgHeight, &OptionAngle,
                 &Txt1y,     &Txt1x,        &Txt2y,           &Txt2x,
                 &Txt3y,     &Txt3x,        &Txtangolo,       &TxtangoloX,
                 &Lblbfl,    &Lblfocale,    &Lblrappfoc,      &Label15,
                 &LblImage,  &Label4} {
    Option1.setValue(true);
    OptionAngle.setValue(true);
}

std::array<ControlModel*, 8> FrmdatiModel::fieldBoxes() {
    return {&Txt1y, &Txt1x, &Txt2y, &Txt2x, &Txt3y, &Txt3x, &Txtangolo, &TxtangoloX};
}

std::array<ControlModel*, 4> FrmdatiModel::xFieldBoxes() {
    return {&Txt1x, &Txt2x, &Txt3x, &TxtangoloX};
}

// Leaves the grid cell texts of surface rows empty apart from the surface numbers and "AS".
void FrmdatiModel::Form_Load(LensSystem& lens, glass::GlassRegisters& regs) {
    Caption.reset(" SYSTEM   DATA", true, true);
    TxtDataEntry.reset("", true, false);
    ComboGlass.reset("", true, false);
    Combotipo.reset("", true, false);
    cmdupdate.reset("                 UPDATE", false, true);
    CmdWLSel.reset("Wave Lengths ", false, true);
    txtnumsup.reset("", false, false);
    Txtcaratteristiche.reset("", true, true);
    Text1.reset("1", true, true);
    Text2.reset("0", false, true);
    Label10.reset("  Object  Dist.", false, true);
    Frame2.reset("           Half-Field ", true, true);
    Option1.reset("Infinity", true, true, true);
    Option2.reset("Finite", true, true, false);
    OptionImgHeight.reset("Img. Height", true, true, false);
    OptionAngle.reset("Angle", true, true, true);
    for (ControlModel* box : fieldBoxes())
        box->reset("0", true, true);
    Lblbfl.reset("", true, true);
    Lblfocale.reset("", true, true);
    Lblrappfoc.reset("", true, true);
    Label15.reset("Apert.  Ratio", true, true);
    LblImage.reset("", true, true);
    Label4.reset("# UNCENTERED  SYSTEM  #", true, false);

    // Setting the design and the registers to the same environment makes the next correction's dT
    // 0.
    lens.Temperature = 20;
    lens.Pressure = 1;
    regs.Temperature = 20;
    regs.Pressure = 1;
    // A count the grid cannot hold (none yet, or a bad one) shows one row.
    if (lens.SurfaceCount < 1 || lens.SurfaceCount > lens_grid::MaxSurfaces)
        lens.SurfaceCount = 1;
    const int n = lens.SurfaceCount;

    GridModel& grid = MSFlexGrid1;
    // layOutGrid then grows the grid to n + 1 rows.
    grid.setRows(1);
    layOutGrid(n);
    for (int col = 0; col < lens_grid::ColumnCount; ++col) {
        grid.setColWidth(col, kColumnWidths[col]);
        grid.setText(0, col, kHeadings[col]);
    }
    grid.setRowHeight(0, lens_grid::HeadingHeightTwips);
    grid.setColAlignment(lens_grid::Stop, GridAlignment::CenterCenter);
    grid.setColAlignment(lens_grid::Type, GridAlignment::CenterCenter);
    for (int col = lens_grid::SemiDiameter; col <= lens_grid::GlassIndex; ++col)
        grid.setColAlignment(col, GridAlignment::LeftCenter);

    // Makes the stop cell the grid's current cell, so a CommitCellEdit that follows would write
    // into it.
    grid.setText(1, lens_grid::Stop, "AS");
    lens.Stop = 1;
    grid.setCurrent(1, lens_grid::Stop);
    grid.setForeColor(1, lens_grid::Stop, lens_grid::Black);
    colourSurfaceRows(n);
}

// The same text returns at once, even if LensSystem.SurfaceCount was changed elsewhere since.
SurfaceCountChange FrmdatiModel::setTxtnumsup(std::string_view text, LensSystem& lens) {
    if (txtnumsup.text() == text)
        return SurfaceCountChange::Unchanged;
    txtnumsup.setText(text);
    return txtnumsup_change(lens) ? SurfaceCountChange::Rebuilt : SurfaceCountChange::InputError;
}

// Takes the absolute value and rounds half to even: "-12" gives 12, "2.5" gives 2, and "0.4" gives
// 0, which is refused. 101.4 passes the first test but rounds to 101 and is refused; 1e300 becomes
// 0 before the conversion.
bool FrmdatiModel::txtnumsup_change(LensSystem& lens) {
    double count = 0;
    try {
        count = std::fabs(numtext::readNumber(txtnumsup.text()));
    } catch (const OverflowError&) {
        count = HUGE_VAL; // too large for any number: refused like any count above 100
    }
    // Compared before the conversion to a whole number, so no count can overflow it.
    const int n = count > lens_grid::MaxSurfaces + 1 ? 0 : static_cast<int>(numtext::roundHalfEven(count));
    if (n == 0 || n > lens_grid::MaxSurfaces) {
        // On refusal the count is 0 and the rows stay as they are.
        lens.SurfaceCount = 0;
        cmdupdate.setEnabled(false);
        return false;
    }
    lens.SurfaceCount = static_cast<std::int16_t>(n);
    cmdupdate.setEnabled(true);
    layOutGrid(n);
    colourSurfaceRows(n);
    // The wavelength button is only ever enabled here, never disabled.
    CmdWLSel.setEnabled(true);
    return true;
}

// Row 0 and column 0 are fixed: the headings and the surface numbers.
void FrmdatiModel::layOutGrid(int n) {
    GridModel& grid = MSFlexGrid1;
    grid.setCols(lens_grid::ColumnCount);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(n + 1);
    for (int row = 1; row <= n; ++row)
        grid.setRowHeight(row, lens_grid::RowHeightTwips);
}

// Each surface number gets a trailing space. The heading row is recoloured after the rows.
void FrmdatiModel::colourSurfaceRows(int n) {
    GridModel& grid = MSFlexGrid1;
    for (int row = 1; row <= n; ++row) {
        grid.setText(row, lens_grid::Surface, std::to_string(row) + " ");
        colourHeading(grid, row, lens_grid::Surface);
        grid.setBackColor(row, lens_grid::GlassIndex, lens_grid::IndexBack);
    }
    for (int col = 0; col < lens_grid::ColumnCount; ++col)
        colourHeading(grid, 0, col);
}

// Writes to the grid's current cell, so that cell must not move while the editor is open.
void FrmdatiModel::CommitCellEdit() {
    if (!TxtDataEntry.visible())
        return;
    MSFlexGrid1.setText(MSFlexGrid1.row(), MSFlexGrid1.col(), TxtDataEntry.text());
    TxtDataEntry.setVisible(false);
}

void FrmdatiModel::hideEditors() {
    Combotipo.setVisible(false);
    ComboGlass.setVisible(false);
    TxtDataEntry.setVisible(false);
}

void FrmdatiModel::setFieldBoxesZero() {
    for (ControlModel* box : fieldBoxes())
        box->setText("0");
}

// Clears the object distance both in the record and in Text2, and enables Txtangolo and the X
// boxes again.
void FrmdatiModel::Option1_Click(LensSystem& lens) {
    Option1.setValue(true);
    Option2.setValue(false);
    lens.ObjectDistance = 0;
    Text2.setText("0");
    Frame2.setText("Half-Field ");
    OptionAngle.setText("Angle");
    Text2.setEnabled(false);
    Label10.setEnabled(false);
    for (ControlModel* box : xFieldBoxes())
        box->setEnabled(true);
    Txtangolo.setEnabled(true);
    setFieldBoxesZero();
    Label15.setText("Aperture Ratio");
}

// Leaves LensSystem.ObjectDistance as it is; the distance comes from Text2.
void FrmdatiModel::Option2_Click() {
    Option2.setValue(true);
    Option1.setValue(false);
    Frame2.setText("Half-Field");
    OptionAngle.setText("Obj. Height");
    Text2.setEnabled(true);
    Label10.setEnabled(true);
    for (ControlModel* box : xFieldBoxes())
        box->setEnabled(false);
    setFieldBoxesZero();
    Label15.setText("Image NA");
    Lblrappfoc.setText("");
}

void FrmdatiModel::OptionImgHeight_Click() {
    OptionImgHeight.setValue(true);
    OptionAngle.setValue(false);
    for (ControlModel* box : xFieldBoxes())
        box->setEnabled(false);
    setFieldBoxesZero();
}

void FrmdatiModel::OptionAngle_Click() {
    OptionAngle.setValue(true);
    OptionImgHeight.setValue(false);
    // The X boxes come back only for an object at infinity; for a finite object they stay
    // disabled.
    for (ControlModel* box : xFieldBoxes())
        box->setEnabled(Option1.value());
    setFieldBoxesZero();
}

// The range check comes before any cell is cleared, so a bad row leaves the grid as it was.
void FrmdatiModel::markStop(int row, LensSystem& lens) {
    GridModel& grid = MSFlexGrid1;
    if (row < 1 || row >= grid.rows())
        throw IndexOutOfRangeError("Stop on row " + std::to_string(row) + " outside the lens grid");
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, lens_grid::Stop, "");
    grid.setText(row, lens_grid::Stop, "AS");
    lens.Stop = row;
}

// A row counts as automatic only by its cell's back colour.
std::vector<int> FrmdatiModel::automaticSemiDiameterRows(int n) const {
    std::vector<int> rows;
    for (int row = 1; row <= n; ++row)
        if (MSFlexGrid1.backColor(row, lens_grid::SemiDiameter) == lens_grid::AutoSemiDiameterBack)
            rows.push_back(row);
    return rows;
}

// Ids start at 1, grow by one and are never reused.
int FrmdatiModel::addObserver(Observer observer) {
    const int id = m_nextObserver++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

// An unknown id removes nothing.
void FrmdatiModel::removeObserver(int id) {
    std::erase_if(m_observers, [id](const auto& entry) { return entry.first == id; });
}

void FrmdatiModel::controlChanged(const ControlModel& control) {
    // A copy: an observer may remove itself while being told.
    const auto observers = m_observers;
    // An observer removed during this loop still gets this call; one added during it does not.
    for (const auto& [id, observer] : observers)
        observer(control);
}

} // namespace orvex
