#pragma once
#include "core/ControlModel.h"
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvex {

/// Columns of the lens grid.
namespace lens_grid {
inline constexpr int Surface = 0;
inline constexpr int Stop = 1;
inline constexpr int SemiDiameter = 2;
inline constexpr int Radius = 3;
inline constexpr int Thickness = 4;
inline constexpr int Medium = 5;
inline constexpr int GlassIndex = 6;
inline constexpr int Type = 7;
inline constexpr int ColumnCount = 8;
inline constexpr int MaxSurfaces = 100;

inline constexpr GridModel::Color HeadingText = GridModel::rgb(0, 0, 120);
inline constexpr GridModel::Color HeadingBack = GridModel::rgb(150, 200, 255);
inline constexpr GridModel::Color IndexBack = GridModel::rgb(210, 255, 255);
/// The back colour of a semi-diameter cell that the update recomputes from the traced beam.
inline constexpr GridModel::Color AutoSemiDiameterBack = GridModel::rgb(230, 255, 160);
inline constexpr GridModel::Color FixedSemiDiameterBack = GridModel::rgb(255, 255, 255);
inline constexpr GridModel::Color StopQuestionBack = GridModel::rgb(200, 255, 255);
inline constexpr GridModel::Color White = GridModel::rgb(255, 255, 255);
inline constexpr GridModel::Color Black = GridModel::rgb(0, 0, 0);
inline constexpr GridModel::Color MediumListBack = GridModel::rgb(255, 255, 192);
inline constexpr GridModel::Color TypeListBack = GridModel::rgb(192, 255, 255);

inline constexpr int HeadingHeightTwips = 480;
inline constexpr int RowHeightTwips = 298;

/// The grid's height for n surface rows: it grows to 12 rows, then scrolls.
inline constexpr int heightTwips(int n) {
    return n <= 12 ? 300 * n + 540 : 4400;
}
} // namespace lens_grid

/// One item of a drop-down list and the record code it stands for.
struct ListItem {
    std::string_view text;
    int code;
};

/// The medium list of column 5, in list order; the codes are those of LensSystem.Medium.
inline constexpr std::array<ListItem, 10> kComboGlassItems = {{{"AIR (Posit)", 0},
                                                               {"AIR (Negat)", 1},
                                                               {"SCHOTT", 2},
                                                               {"OHARA", 3},
                                                               {"CORNING", 5},
                                                               {"HOYA", 6},
                                                               {"LZOS", 7},
                                                               {"SPECIAL", 8},
                                                               {"DIRECT", 4},
                                                               {"CHENGDU", 9}}};

/// The surface-type list of column 7, in list order; the codes are those of LensSystem.SurfaceType.
inline constexpr std::array<ListItem, 4> kCombotipoItems = {
    {{"SPHERE", 1}, {"CONIC", 2}, {"HIGH-ORDER", 3}, {"OBS.SCREEN", 4}}};

/// The list position of `text` (compared exactly), or -1.
template <std::size_t N> int listIndexOf(const std::array<ListItem, N>& items, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (items[i].text == text)
            return static_cast<int>(i);
    return -1;
}

/// What writing the surface-count box did.
enum class SurfaceCountChange {
    Unchanged,  // the box already held that text: no change, nothing rebuilt
    Rebuilt,    // the rows were rebuilt for the new count
    InputError, // the count read as 0 or above 100: "Input Error", UPDATE disabled, rows kept
};

/// The lens data window as data: the lens grid and every control that the rest of the program reads
/// or writes (wizards, file readers, editing tools, the optimiser, the update). The window Frmdati is
/// a view of it. Members keep the names of the window's controls.
class FrmdatiModel final : public ControlOwner {
  public:
    FrmdatiModel();
    FrmdatiModel(const FrmdatiModel&) = delete;
    FrmdatiModel& operator=(const FrmdatiModel&) = delete;

    /// The lens grid: row 0 headings, row i surface i, columns as in lens_grid.
    GridModel MSFlexGrid1;

    ControlModel Caption{*this, "Frmdati", " SYSTEM   DATA"};
    /// The cell editor; while visible its text belongs to the grid's current cell.
    ControlModel TxtDataEntry{*this, "TxtDataEntry", "", true, false};
    ControlModel ComboGlass{*this, "ComboGlass", "", true, false};
    ControlModel Combotipo{*this, "Combotipo", "", true, false};
    ControlModel cmdupdate{*this, "cmdupdate", "                 UPDATE", false};
    ControlModel CmdWLSel{*this, "CmdWLSel", "Wave Lengths ", false};
    /// The surface count as text; write it with setTxtnumsup so that the rows follow.
    ControlModel txtnumsup{*this, "txtnumsup", "", false, false};
    ControlModel Txtcaratteristiche{*this, "Txtcaratteristiche"};
    ControlModel Text1{*this, "Text1", "1"};
    ControlModel Text2{*this, "Text2", "0", false};
    ControlModel Label10{*this, "Label10", "  Object  Dist.", false};
    ControlModel Frame2{*this, "Frame2", "           Half-Field "};
    ControlModel Option1{*this, "Option1", "Infinity"};
    ControlModel Option2{*this, "Option2", "Finite"};
    ControlModel OptionImgHeight{*this, "OptionImgHeight", "Img. Height"};
    ControlModel OptionAngle{*this, "OptionAngle", "Angle"};
    ControlModel Txt1y{*this, "Txt1y", "0"};
    ControlModel Txt1x{*this, "Txt1x", "0"};
    ControlModel Txt2y{*this, "Txt2y", "0"};
    ControlModel Txt2x{*this, "Txt2x", "0"};
    ControlModel Txt3y{*this, "Txt3y", "0"};
    ControlModel Txt3x{*this, "Txt3x", "0"};
    ControlModel Txtangolo{*this, "Txtangolo", "0"};
    ControlModel TxtangoloX{*this, "TxtangoloX", "0"};
    ControlModel Lblbfl{*this, "Lblbfl"};
    ControlModel Lblfocale{*this, "Lblfocale"};
    ControlModel Lblrappfoc{*this, "Lblrappfoc"};
    ControlModel Label15{*this, "Label15", "Apert.  Ratio"};
    ControlModel LblImage{*this, "LblImage"};
    ControlModel Label4{*this, "Label4", "# UNCENTERED  SYSTEM  #", true, false};

    /// Every control, in the order above.
    const std::vector<ControlModel*>& controls() const { return m_controls; }
    /// The eight field boxes: Txt1y, Txt1x, Txt2y, Txt2x, Txt3y, Txt3x, Txtangolo, TxtangoloX.
    std::array<ControlModel*, 8> fieldBoxes();
    /// The four X field boxes.
    std::array<ControlModel*, 4> xFieldBoxes();

    /// The window's load: every control back to its initial state, 20 °C and pressure 1 for the design
    /// and the registers, a surface count outside 1..100 (0: no design yet) made 1, and the grid laid out
    /// with empty surface rows, "AS" on row 1 and LensSystem.Stop 1.
    void Form_Load(LensSystem& lens, glass::GlassRegisters& regs);

    /// Writes the surface-count box; when its text changed, runs txtnumsup_change.
    SurfaceCountChange setTxtnumsup(std::string_view text, LensSystem& lens);
    /// Reads the surface count from txtnumsup into LensSystem.SurfaceCount and rebuilds the rows for it;
    /// false for a count that rounds to 0 or exceeds 100 (count 0, UPDATE disabled, grid unchanged).
    bool txtnumsup_change(LensSystem& lens);

    /// Moves the cell editor's text into the grid's current cell and hides it, when it is visible.
    void CommitCellEdit();
    /// Hides the cell editor and both lists.
    void hideEditors();

    /// "Infinity": object at infinity, field boxes "0", field values as angles.
    void Option1_Click(LensSystem& lens);
    /// "Finite": object distance typed in Text2, field values as object heights, X boxes disabled.
    void Option2_Click();
    /// Field values as image heights: X boxes disabled, field boxes "0".
    void OptionImgHeight_Click();
    /// Field values as angles or object heights: X boxes enabled for an object at infinity.
    void OptionAngle_Click();

    /// Puts "AS" into column 1 of `row` alone and makes that surface LensSystem.Stop.
    /// Throws IndexOutOfRangeError for a row outside 1..rows-1.
    void markStop(int row, LensSystem& lens);

    /// Rows 1..n whose semi-diameter cell carries the automatic colour.
    std::vector<int> automaticSemiDiameterRows(int n) const;

    using Observer = std::function<void(const ControlModel&)>;
    /// Registers an observer of the controls (the grid has its own) and returns the id that removes it.
    int addObserver(Observer observer);
    void removeObserver(int id);

    void controlChanged(const ControlModel& control) override;

  private:
    void layOutGrid(int n);
    void colourSurfaceRows(int n);
    void setFieldBoxesZero();

    std::vector<ControlModel*> m_controls;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextObserver = 1;
};

} // namespace orvex
