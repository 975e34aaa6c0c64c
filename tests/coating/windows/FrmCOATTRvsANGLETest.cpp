/*
 * Drives the transmission/reflection-versus-angle window through its widgets. Each window is built
 * over a Workspace, a CoatingData and a folder holding the coating catalog and the material list.
 * A test sets grid cells, combo boxes and text fields, and Command1_Click computes a table into
 * Text3 and a plot into Picture1. The helpers put a coating in grid row surface, select that
 * surface, enter the angle range and click, then read the table back row by row. Coverage spans
 * default mirror coatings, bare, coated and mirror values, dialog texts, grid updates on design
 * changes, the chooser and the key filter.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "coating/CoatingFiles.h"
#include "coating/windows/CoatingWindows.h"
#include "coating/windows/FrmCOAT_TRvsANGLE.h"
#include "coating/windows/FrmCOAT_TRvsWL.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace orvex;
using namespace orvex::coating;
using platform::ScriptedDialogs;

namespace {

// The shipped files plus a coating without layers and two whose names or materials are missing.
class CoatingFolder {
  public:
    // The folder name carries this object's address, so folders alive together in the process
    // differ. The catalog is read and rewritten in binary so its CRLF line ends survive, with two
    // records appended: NOLAYERS has zero layers, and UNOBTAINIUM has one layer naming a material
    // the material file lacks.
    CoatingFolder() {
        m_path = std::filesystem::temp_directory_path() /
                 ("orvex_coatwin_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_path);
        const std::filesystem::path shipped(ORVEX_SOURCE_DATA_DIR);
        std::filesystem::copy_file(shipped / std::string(kMaterialFileName),
                                   m_path / std::string(kMaterialFileName));
        std::ifstream in(shipped / std::string(kCoatingFileName), std::ios::binary);
        std::string catalog((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        catalog += "\r\nCOAT_NAME   NOLAYERS   0\r\n\r\nCOAT_NAME   UNOBTAINIUM   1\r\nUNOBTAINIUM   .1\r\n";
        std::ofstream(m_path / std::string(kCoatingFileName), std::ios::binary) << catalog;
    }
    // Removing the whole tree gives every test that makes a CoatingFolder fresh copies of the
    // files.
    ~CoatingFolder() { std::filesystem::remove_all(m_path); }
    std::string path() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

// Surface 1 air to glass 1.5, surface 2 glass to air, surface 3 a flat mirror in air.
std::unique_ptr<Workspace> threeSurfaces() {
    auto ws = std::make_unique<Workspace>();
    LensSystem& lens = ws->lens;
    lens.SurfaceCount = 3;
    lens.WLCount = 2;
    lens.WL[1] = 0.55f;
    lens.WL[2] = 0.4861327f;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1.5;
    lens.IndexWL1[2] = 1;
    lens.IndexWL1[3] = -1;
    lens.IndexWL2 = lens.IndexWL1;
    for (int s = 1; s <= 3; ++s)
        lens.SurfaceType[s] = surface_type::Sphere;
    return ws;
}

// Splits on LF and drops a trailing CR, so CRLF and LF text yield the same lines.
std::vector<std::string> tableLines(const FrmCOAT_TRvsANGLE& window) {
    std::vector<std::string> lines;
    const std::string text = window.Text3->toPlainText().toStdString();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The six values of the table row of `degrees` (the first row is the range's first degree).
std::vector<std::string> rowValues(const FrmCOAT_TRvsANGLE& window, int row) {
    // Rows start after the four header lines, and dropping the first word (the angle) leaves
    // transmission s, p, unpolarised at 0–2 and reflection s, p, unpolarised at 3–5.
    std::istringstream line(tableLines(window).at(4 + static_cast<std::size_t>(row)));
    std::vector<std::string> values;
    std::string word;
    line >> word;
    while (line >> word)
        values.push_back(word);
    return values;
}

// Angles are text because they go into line edits; the defaults 0 to 90 give 91 rows, row a at a
// degrees.
struct Run {
    int surface;
    std::string coating;
    std::string minAngle = "0", maxAngle = "90";
};

// The grid cell is written before the click, so the computation reads the coating from the grid;
// the combo lists surfaces from 1, hence index surface − 1.
void update(FrmCOAT_TRvsANGLE& window, const Run& run) {
    window.MSFlexGrid2->model().setText(run.surface, 1, run.coating);
    window.ComboSURF->setCurrentIndex(run.surface - 1);
    window.Text1->setText(QString::fromStdString(run.minAngle));
    window.Text2->setText(QString::fromStdString(run.maxAngle));
    window.Command1_Click();
}

using Values = std::vector<std::string>;

} // namespace

TEST(FrmCOATTRvsANGLE, NewtonianMirrorsOpenOnAluminiumAndPlotNinetyOneRows) {
    CoatingData coatings;
    const auto ws = test::openReferenceDesign("Newtonian");
    FrmCOAT_TRvsANGLE window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    const GridModel& grid = window.MSFlexGrid2->model();
    // One grid row per surface plus a heading row.
    ASSERT_EQ(grid.rows(), ws->lens.SurfaceCount + 1);
    int mirrors = 0;
    // Surfaces with a negative following index start on ALUMINUM, as surface 3 of threeSurfaces
    // also shows; the Newtonian has two.
    for (int s = 1; s <= ws->lens.SurfaceCount; ++s)
        mirrors += grid.text(s, 1) == "ALUMINUM" ? 1 : 0;
    EXPECT_EQ(mirrors, 2);
    EXPECT_EQ(window.ComboWL->currentText(), QStringLiteral("0.5875618"));

    // Collects the dialog texts raised while it lives, so an empty list means no complaint.
    ScriptedDialogs dialogs;
    window.ComboPlot->setCurrentIndex(2);
    window.ComboSURF->setCurrentIndex(1); // the primary
    window.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    const std::vector<std::string> lines = tableLines(window);
    // 0 to 90 inclusive is 91 rows after four header lines; here the second header names the
    // wavelength, not an angle.
    ASSERT_EQ(lines.size(), 4u + 91u);
    EXPECT_EQ(lines[1], "WAVEL.[microns]  0.5875618");
    EXPECT_EQ(lines[4].rfind("0                 ", 0), 0u);
    EXPECT_EQ(lines[94].rfind("90               ", 0), 0u);
    const QImage image = window.Picture1->image();
    for (const QColor& colour : {QColor(0, 0, 255), QColor(0, 255, 255), QColor(180, 180, 180)})
        EXPECT_GT(orvex::testing::countPixels(image, colour), 400)
            << colour.name().toStdString(); // not just the legend
}

TEST(FrmCOATTRvsANGLE, BareCoatedAndMirrorSurfaces) {
    const CoatingFolder folder;
    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, folder.path());
    EXPECT_EQ(window.MSFlexGrid2->model().text(3, 1), "ALUMINUM");
    ScriptedDialogs dialogs;

    update(window, {1, "NONE"});
    // Air to 1.5 at 0°: ((1.5 − 1)/2.5)² = 0.04 reflected and 0.96 transmitted, alike in s and p.
    EXPECT_EQ(rowValues(window, 0), (Values{"0.9600", "0.9600", "0.9600", "0.0400", "0.0400", "0.0400"}));

    update(window, {2, "NONE"});
    // Glass 1.5 to air has its critical angle at asin(1/1.5) ≈ 41.8°, so row 41 still transmits
    // and rows 42 to 90 reflect everything.
    EXPECT_NE(rowValues(window, 41)[5], "1.0000");
    for (int a = 42; a <= 90; ++a)
        EXPECT_EQ(rowValues(window, a), (Values{"0.0000", "0.0000", "0.0000", "1.0000", "1.0000", "1.0000"}))
            << a;

    update(window, {3, "NONE"});
    // The mirror keeps 0.94 in the unpolarised transmission column and zeros elsewhere at every
    // angle.
    for (int a : {0, 45, 90})
        EXPECT_EQ(rowValues(window, a), (Values{"0.0000", "0.0000", "0.9400", "0.0000", "0.0000", "0.0000"}));

    // A coating without layers computes as the bare surface.
    update(window, {3, "NOLAYERS"});
    EXPECT_EQ(rowValues(window, 10), (Values{"0.0000", "0.0000", "0.9400", "0.0000", "0.0000", "0.0000"}));
    update(window, {1, "NOLAYERS"});
    EXPECT_EQ(rowValues(window, 0), (Values{"0.9600", "0.9600", "0.9600", "0.0400", "0.0400", "0.0400"}));

    // The catalog's MGF2_AR must bring unpolarised reflection at 0° below 0.015, against 0.04
    // bare.
    update(window, {1, "MGF2_AR"});
    EXPECT_LT(std::stod(rowValues(window, 0)[5]), 0.015);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST(FrmCOATTRvsANGLE, MissingCoatingOrMaterialIsNamedAndNothingIsComputed) {
    const CoatingFolder folder;
    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, folder.path());
    ScriptedDialogs dialogs;
    // A good run first, so the captured table can show that the failures below leave it untouched.
    update(window, {1, "NONE"});
    const QString before = window.Text3->toPlainText();
    // GONE is written into the grid though no catalog record has that name, while UNOBTAINIUM
    // exists but its layer's material does not; each must raise one dialog naming what is missing
    // and the file it was looked for in.
    update(window, {1, "GONE"});
    update(window, {1, "UNOBTAINIUM"});
    EXPECT_EQ(
        dialogs.texts(),
        QStringList({"Coating \"GONE\" of surface 1 is not in ORVEX_COATING.ctg",
                     "Material \"UNOBTAINIUM\" of coating \"UNOBTAINIUM\" is not in COATING_MATERIAL.txt"}));
    EXPECT_EQ(window.Text3->toPlainText(), before);
}

// A hand-edited record that cannot be read, put first in the catalog, is listed by both analysis
// windows and fails only where it is chosen.
TEST(FrmCOATTRvsANGLE, ABrokenCoatingRecordFailsOnlyWhereItIsChosen) {
    const CoatingFolder folder;
    const std::filesystem::path catalog =
        std::filesystem::path(folder.path()) / std::string(kCoatingFileName);
    std::string text;
    {
        std::ifstream in(catalog, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.insert(0, "\r\nCOAT_NAME   BROKEN   1\r\n\r\nAL   .1\r\n");
    std::ofstream(catalog, std::ios::binary | std::ios::trunc) << text;
    // Counts headers that follow a CRLF; the inserted one qualifies, so each chooser should hold
    // one entry per counted header plus NONE.
    int headers = 0;
    for (std::size_t at = text.find("\r\nCOAT_NAME   "); at != std::string::npos;
         at = text.find("\r\nCOAT_NAME   ", at + 1))
        ++headers;

    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, folder.path());
    FrmCOAT_TRvsWL wavelengths(*ws, coatings, folder.path());
    for (const QComboBox* chooser : {window.ComboCOAT, wavelengths.ComboCOAT}) {
        // NONE is at index 0, so BROKEN, first in the file, is at index 1 and ALUMINUM comes after
        // it.
        ASSERT_EQ(chooser->count(), 1 + headers);
        EXPECT_EQ(chooser->itemText(1), "BROKEN");
        EXPECT_GE(chooser->findText("ALUMINUM"), 2);
    }
    ScriptedDialogs dialogs;
    // ALUMINUM still computes with no dialog although BROKEN precedes it in the file.
    update(window, {3, "ALUMINUM"});
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    const QString before = window.Text3->toPlainText();
    update(window, {3, "BROKEN"});
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Coating \"BROKEN\" of surface 3 cannot be read: ORVEX_COATING.ctg, "
                          "line 3: a layer line needs a material and a thickness"});
    EXPECT_EQ(window.Text3->toPlainText(), before);
}

TEST(FrmCOATTRvsANGLE, EntryChecksAndRoundedLimits) {
    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    struct Case {
        const char *minAngle, *maxAngle, *minIntensity, *maxIntensity, *message;
    };
    // Each case must raise exactly this one text; the texts differ by case, down to doubled
    // spaces, and are compared whole.
    const Case cases[] = {
        {"-1", "90", "0", "1", "Invalid Min. angle Entry!"},
        {"0", "91", "0", "1", "Invalid Max. angle Entry!"},
        {"40", "30", "0", "1", "Invalid Max. angle Entry!"},
        {"30", "30", "0", "1", "Invalid Entry. Min and  Max. angle have same value!!"},
        {"0", "90", "1.5", "1", "Invalid Intensity scale  Entry!"},
        {"0", "90", ".5", ".2", "Invalid Intensity scale Entry!"},
        {"0", "90", ".5", ".5", "Invalid Entry. Min and  Max. Intensity have same value!!"},
    };
    for (const Case& c : cases) {
        // A fresh collector per case holds only that click's dialogs.
        ScriptedDialogs dialogs;
        window.Text1->setText(c.minAngle);
        window.Text2->setText(c.maxAngle);
        window.Text4->setText(c.minIntensity);
        window.Text5->setText(c.maxIntensity);
        window.Command1_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.message;
    }
    // Valid intensity limits again, so the run below is not rejected.
    window.Text4->setText("0");
    window.Text5->setText("1");
    // 10.5 to 11.5 yields rows 10, 11 and 12: the lower limit becomes 10 and the upper 12, as
    // rounding halves to the even neighbour would give.
    update(window, {1, "NONE", "10.5", "11.5"});
    const std::vector<std::string> lines = tableLines(window);
    ASSERT_EQ(lines.size(), 4u + 3u);
    EXPECT_EQ(lines[4].substr(0, 4), "10  ");
    EXPECT_EQ(lines[6].substr(0, 4), "12  ");
}

TEST(FrmCOATTRvsANGLE, GridFollowsTheDesignKeepingChoices) {
    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    window.MSFlexGrid2->model().setText(1, 1, "MGF2_AR");
    // Index 2 is surface 3.
    window.ComboSURF->setCurrentIndex(2);

    // Four surfaces, surface 3 no longer a mirror; followDesign must resize the grid and combo yet
    // keep cells already chosen.
    ws->lens.SurfaceCount = 4;
    ws->lens.IndexWL1[4] = 1;
    ws->lens.IndexWL1[3] = 1;
    window.followDesign();
    const GridModel& grid = window.MSFlexGrid2->model();
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(1, 1), "MGF2_AR");
    EXPECT_EQ(grid.text(3, 1), "ALUMINUM"); // kept, though no longer the default
    // A newly added surface starts with NONE.
    EXPECT_EQ(grid.text(4, 1), "NONE");
    EXPECT_EQ(window.ComboSURF->count(), 4);
    // The selected surface 3 still exists, so it stays selected.
    EXPECT_EQ(window.ComboSURF->currentText(), QStringLiteral("3"));

    // Shrinking to two drops grid row 3 and the selected surface with it, so the combo falls back
    // to surface 1.
    ws->lens.SurfaceCount = 2;
    window.followDesign();
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 1), "MGF2_AR");
    EXPECT_EQ(window.ComboSURF->currentText(), QStringLiteral("1"));
}

TEST(FrmCOATTRvsANGLE, ChooserWritesTheCellAndKeyFilterRefusesLetters) {
    CoatingData coatings;
    const auto ws = threeSurfaces();
    FrmCOAT_TRvsANGLE window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    // Shown, so the chooser's visibility can be tested.
    window.show();
    // Clicking the coating cell of row 2 opens ComboCOAT with NONE first; choosing an entry must
    // write it into that cell and hide the chooser.
    window.MSFlexGrid2->model().setCurrent(2, 1);
    window.MSFlexGrid2_Click();
    ASSERT_TRUE(window.ComboCOAT->isVisible());
    EXPECT_EQ(window.ComboCOAT->itemText(0), QStringLiteral("NONE"));
    window.ComboCOAT->setCurrentIndex(window.ComboCOAT->findText("MGF2_AR"));
    window.ComboCOAT_Click();
    EXPECT_FALSE(window.ComboCOAT->isVisible());
    EXPECT_EQ(window.MSFlexGrid2->model().text(2, 1), "MGF2_AR");

    ScriptedDialogs dialogs;
    window.Text1->setText("1");
    // The filter refuses the letter with one dialog and lets the digit through, turning "1" into
    // "15".
    for (const char key : {'a', '5'}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
        QCoreApplication::sendEvent(window.Text1, &press);
    }
    EXPECT_EQ(dialogs.texts(), QStringList{" Invalid entry !"});
    EXPECT_EQ(window.Text1->text(), QStringLiteral("15"));
}

TEST(FrmCOATTRvsANGLE, MenuNameOpensTheWindow) {
    CoatingData coatings;
    const auto ws = threeSurfaces();
    registerCoatingWindows(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    // After registerCoatingWindows the registry must open the window by its Name, and unloading it
    // must succeed.
    QWidget* shown = platform::windows().show(QString::fromLatin1(FrmCOAT_TRvsANGLE::Name));
    ASSERT_NE(qobject_cast<FrmCOAT_TRvsANGLE*>(shown), nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Transmission/Reflection VS Angle"));
    EXPECT_TRUE(platform::windows().unload(shown));
}
