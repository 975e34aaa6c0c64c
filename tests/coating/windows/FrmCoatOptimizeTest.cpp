/*
 * Tests the coating-optimisation window by driving it the way a user would, without a person at
 * the screen. Each test builds a Fixture that copies the shipped material and coating catalogs
 * into a temporary folder, sets up a one-surface workspace, and opens the window over them. The
 * tests fill the layer, sample and operand grids through their models and call the window's click
 * handlers directly. They then check the grid text, the merit log, the plot and the bytes of the
 * catalog. ScriptedDialogs records every message box and answers input and file prompts in the
 * order they were queued, so a test can assert exactly which dialogs appeared.
 */
#include "coating/windows/FrmCoatOptimize.h"
#include "coating/CoatingFiles.h"
#include "coating/windows/FrmCOAT_TRvsANGLE.h"
#include "base/NumberText.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/stat.h>

using namespace orvex;
using namespace orvex::coating;
using platform::ScriptedDialogs;

namespace {

// A copy of the shipped coating files that SAVE may append to.
class CoatingFolder {
  public:
    // The folder name comes from this object's address, so two CoatingFolders alive at once get
    // different folders. That happens when a loop builds a second Fixture while the first still
    // exists. copy_file with default options throws if the target already exists, so a shared name
    // would fail.
    CoatingFolder() {
        m_path = std::filesystem::temp_directory_path() /
                 ("orvex_coatopt_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_path);
        const std::filesystem::path shipped(ORVEX_SOURCE_DATA_DIR);
        for (std::string_view name : {kMaterialFileName, kCoatingFileName})
            std::filesystem::copy_file(shipped / std::string(name), m_path / std::string(name));
    }
    // remove_all also deletes whatever a test created inside the folder, such as the directory and
    // named pipe used by the SAVE tests.
    ~CoatingFolder() { std::filesystem::remove_all(m_path); }
    std::string path() const { return m_path.string(); }
    std::string catalog() const { return (m_path / std::string(kCoatingFileName)).string(); }
    // The file is read in binary mode so the "\r\n" line ends reach the comparisons byte for byte,
    // with no translation.
    std::string catalogText() const {
        std::ifstream in(catalog(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path m_path;
};

// One plane surface from air into a DIRECT medium of index 1.5, stop on it, beam 10 mm, object at
// infinity, semi-diameter 20 mm.
std::unique_ptr<Workspace> planeSurface() {
    // DirectCoef(1, 1) = 2.25 is the square of the medium's index 1.5, which agrees with
    // IndexWL1[1]. Index slot 0 is the object-side air.
    auto ws = std::make_unique<Workspace>();
    LensSystem& lens = ws->lens;
    lens.SurfaceCount = 1;
    lens.WLCount = 1;
    lens.WL[1] = 0.55f;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1.5;
    lens.Medium[1] = MediumCode::Direct;
    lens.DirectCoef(1, 1) = 2.25;
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.SemiDiam[1] = 20;
    lens.BeamHalfDiam = 10;
    return ws;
}

// The members are built in declaration order, so folder, ws, coatings and app exist before window
// is made from them by open(). They are destroyed in reverse order, so the window goes before the
// data it refers to. Moving window above the others would hand it references to members that are
// not yet built.
struct Fixture {
    CoatingFolder folder;
    std::unique_ptr<Workspace> ws = planeSurface();
    CoatingData coatings;
    AppState app;
    std::unique_ptr<FrmCoatOptimize> window = open();

    // Opens another window over the same workspace, coatings and folder. A window made after the
    // catalog changes shows the catalog as it then stands.
    std::unique_ptr<FrmCoatOptimize> open() {
        return std::make_unique<FrmCoatOptimize>(*ws, coatings, app, folder.path());
    }
    // Column 1 holds the material, column 2 the thickness in microns with the grid's leading
    // blank, and column 3 holds "  V" when the layer may vary. The text goes straight into the
    // model, so no edit handler sees it.
    void layer(int row, const std::string& material, const std::string& thickness, bool variable) {
        GridModel& grid = window->MSFlexGrid1->model();
        grid.setText(row, 1, material);
        grid.setText(row, 2, thickness);
        grid.setText(row, 3, variable ? "  V" : "");
    }
    // Splits the merit log on newlines, drops empty lines and trims each one, so counts do not
    // depend on blank lines or padding.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const QString& line : window->TxtMerit->toPlainText().split('\n', Qt::SkipEmptyParts))
            lines.push_back(line.trimmed().toStdString());
        return lines;
    }
};

} // namespace

TEST(FrmCoatOptimize, PresetGridsAndPercentSwitch) {
    Fixture f;
    const GridModel& samples = f.window->MSFlexGrid2->model();
    // Preset cells keep the leading blank the grid writes before a number. Wavelength row 8 starts
    // empty, which is why later tests use it for an extra sample.
    EXPECT_EQ(samples.text(2, 1), " .45");
    EXPECT_EQ(samples.text(7, 1), " .7");
    EXPECT_EQ(samples.text(8, 1), "");
    EXPECT_EQ(samples.text(2, 3), " 10");
    EXPECT_EQ(samples.text(30, 4), "1");
    EXPECT_EQ(f.window->MSFlexGrid1->model().text(0, 2), "LAYER THICK. [micron]");
    EXPECT_EQ(f.window->MSFlexGridOP->model().text(100, 0), "100 ");

    // Checking the box switches the intensity boxes to percent, so the upper bound 1 becomes 100.
    // Unchecking it divides back to 1.
    f.window->Check1->setChecked(true);
    f.window->Check1_Click();
    EXPECT_EQ(f.window->Text4->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f.window->Text5->text(), QStringLiteral(" 100"));
    f.window->Check1->setChecked(false);
    f.window->Check1_Click();
    EXPECT_EQ(f.window->Text5->text(), QStringLiteral(" 1"));

    // An intensity that a double holds but not a hundred times over is refused, and neither box moves.
    ScriptedDialogs dialogs;
    f.window->Text5->setText(QStringLiteral("-1E308"));
    f.window->Check1->setChecked(true);
    f.window->Check1_Click();
    // -1E308 times 100 overflows a double, so the switch is refused with a message before either
    // box is rewritten.
    EXPECT_EQ(dialogs.texts(), QStringList{"Upper intensity: the number is too large!"});
    EXPECT_EQ(f.window->Text4->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f.window->Text5->text(), QStringLiteral("-1E308"));
}

TEST(FrmCoatOptimize, TwoLayersOptimisedPlottedSavedAndFoundAgain) {
    Fixture f;
    ScriptedDialogs dialogs;
    // Two variable layers of the same material start at .08 and .01 microns. OptionFixed together
    // with 3 iterations bounds the run.
    f.layer(1, "MGF2_ML", " .08", true);
    f.layer(2, "MGF2_ML", " .01", true);
    f.window->OptionFixed->setChecked(true);
    f.window->TxtTotIter->setText(QStringLiteral("3"));
    f.window->CmdStop_Click(); // a STOP while nothing runs is not heard by the next run
    f.window->CmdOPT_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    // Three iterations give five non-empty log lines.
    EXPECT_EQ(f.logLines().size(), 5u);
    const GridModel& layers = f.window->MSFlexGrid1->model();
    // The optimiser may split the thickness between the layers in any way, so only their sum is
    // checked, within 0.002 of 0.0993.
    const double total = numtext::readNumber(layers.text(1, 2)) + numtext::readNumber(layers.text(2, 2));
    EXPECT_NEAR(total, 0.0993, 0.002);
    // The surface's coating data holds the number that the grid text reads back to, within 1e-15,
    // so grid and data agree after OPTIMIZE.
    EXPECT_NEAR(f.coatings.LayerThickness(1, 1), numtext::readNumber(layers.text(1, 2)), 1e-15);
    const QString report = f.window->TxtOutput->toPlainText();
    EXPECT_TRUE(report.startsWith(QString(39, ' ') + "REFLECTION  VS.  FIELD/WAVELENGTH"));
    EXPECT_TRUE(report.contains(QStringLiteral("ANGLE     40.000")));

    f.window->CmdPlot_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_NEAR(f.window->Picture1->scaleLeft(), 0.469, 1e-6);
    EXPECT_NEAR(f.window->Picture1->scaleTop(), 1.1, 1e-6);
    EXPECT_GT(orvex::testing::countPixels(f.window->Picture1->image(), QColor(180, 180, 180)), 100);

    // SAVE asks for a name first and then a file. The answers are queued in that order.
    dialogs.answerInput(QStringLiteral("AR  TWO"));
    dialogs.answerFile(QString::fromStdString(f.folder.catalog()));
    f.window->CmdSAVE_Click();
    ASSERT_TRUE(dialogs.unanswered() == 0) << dialogs.texts().join('|').toStdString();
    // The appended record is a CRLF, a header "COAT_NAME   name   layer count", and one "material
    // thickness" line per layer. Three blanks separate the fields, which is why a name may not
    // contain three blanks in a row.
    const std::string saved = "\r\nCOAT_NAME   AR  TWO   2\r\nMGF2_ML   " +
                              numtext::generalText(numtext::readNumber(layers.text(1, 2)), false) +
                              "\r\nMGF2_ML   " +
                              numtext::generalText(numtext::readNumber(layers.text(2, 2)), false) + "\r\n";
    const std::string text = f.folder.catalogText();
    // Only the tail is compared, so this shows the record was appended rather than how the rest of
    // the file looks.
    EXPECT_EQ(text.substr(text.size() - saved.size()), saved);

    // Reopened, the coating windows list it and LOAD gives its numbers back exactly.
    FrmCOAT_TRvsANGLE angles(*f.ws, f.coatings, f.folder.path());
    EXPECT_GE(angles.ComboCOAT->findText(QStringLiteral("AR  TWO")), 0);
    auto again = f.open();
    // Option2 shows the catalog list. LOAD then replaces the layer grid with the chosen record.
    again->Option2->click();
    again->ComboCOAT->setCurrentIndex(again->ComboCOAT->findText(QStringLiteral("AR  TWO")));
    again->CmdLOAD_Click();
    EXPECT_EQ(again->MSFlexGrid1->model().text(1, 2), layers.text(1, 2));
    EXPECT_EQ(again->MSFlexGrid1->model().text(2, 2), layers.text(2, 2));
    // Row 3 is empty after LOAD, so loading clears the rows below the record's last layer.
    EXPECT_EQ(again->MSFlexGrid1->model().text(3, 1), "");
    // The number the window holds equals the one read from the grid text, with no rounding drift
    // after a save-and-load round trip.
    EXPECT_EQ(again->layerThick()[1], numtext::readNumber(layers.text(1, 2)));
    // Only SAVE's two prompts appeared in the whole test, so OPTIMIZE, PLOT and LOAD raised none.
    EXPECT_EQ(dialogs.shown().size(), 2); // the name and the file of SAVE
}

TEST(FrmCoatOptimize, SaveWritesTheGridsLayersAndRefusesWhatCannotBeReadBack) {
    Fixture f;
    ScriptedDialogs dialogs;
    f.layer(1, "MGF2_ML", " .0551", false);
    f.layer(2, "AL", " .1", false);
    const std::string before = f.folder.catalogText();
    struct Case {
        std::optional<QString> name;
        const char* message;
    };
    // The three refusals are a cancelled prompt (nullopt), an empty name, and a name with three
    // blanks in a row, which would read back as separate fields.
    for (const Case& c :
         {Case{std::nullopt, "No Coating Name!"}, Case{QStringLiteral(""), "No Coating Name!"},
          Case{QStringLiteral("A   B"), "A coating name cannot hold three blanks in a row!"}}) {
        dialogs.clear();
        dialogs.answerInput(c.name);
        f.window->CmdSAVE_Click();
        EXPECT_EQ(dialogs.texts().back().toStdString(), c.message);
    }
    // None of the refusals touched the catalog.
    EXPECT_EQ(f.folder.catalogText(), before);

    dialogs.clear();
    dialogs.answerInput(QStringLiteral("AR2"));
    dialogs.answerFile(QString::fromStdString(f.folder.catalog()));
    f.window->CmdSAVE_Click();
    // Fixed layers are saved exactly as the grid shows them. " .0551" is written as ".0551",
    // without the grid's leading blank.
    EXPECT_EQ(f.folder.catalogText(), before + "\r\nCOAT_NAME   AR2   2\r\nMGF2_ML   .0551\r\nAL   .1\r\n");

    dialogs.clear();
    dialogs.answerInput(QStringLiteral("AR3"));
    // A path inside a folder that does not exist makes the save fail. The third dialog is the
    // failure message.
    dialogs.answerFile(QString::fromStdString(f.folder.path() + "/no-such-folder/x.ctg"));
    f.window->CmdSAVE_Click();
    EXPECT_EQ(dialogs.shown().size(), 3); // input, file, and the failure
}

// SAVE onto something that is no file says what it is, and changes nothing.
TEST(FrmCoatOptimize, SaveOntoAFolderOrAPipeSaysWhy) {
    Fixture f;
    ScriptedDialogs dialogs;
    f.layer(1, "MGF2_ML", " .0551", false);
    const std::filesystem::path folder = std::filesystem::path(f.folder.path()) / "folder.ctg";
    std::filesystem::create_directory(folder);
    const std::filesystem::path pipe = std::filesystem::path(f.folder.path()) / "pipe.ctg";
    // mkfifo is POSIX and creates a named pipe, something that exists on disk but is not a regular
    // file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    for (const Case& c : {Case{folder, ": it is a folder"}, Case{pipe, ": it is not a regular file"}}) {
        dialogs.clear();
        dialogs.answerInput(QStringLiteral("AR2"));
        dialogs.answerFile(QString::fromStdString(c.path.string()));
        f.window->CmdSAVE_Click();
        ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join('|').toStdString();
        // The message names the path and its kind, for example "Cannot read …/folder.ctg: it is a
        // folder".
        EXPECT_EQ(dialogs.texts().back().toStdString(), "Cannot read " + c.path.string() + c.reason);
    }
    // Neither target was replaced or removed by the failed save.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(FrmCoatOptimize, LoadOfAMissingCoatingAndRowGapsLeaveEverythingAsItWas) {
    Fixture f;
    ScriptedDialogs dialogs;
    f.layer(1, "MGF2_ML", " .09", false);
    // The window opened in the Fixture before this rewrite, so its list still offers MGF2_AR. The
    // file now holds only OTHER with 0 layers, so LOAD searches the file, fails to find the name
    // and says so.
    std::ofstream(f.folder.catalog(), std::ios::binary | std::ios::trunc) << "\r\nCOAT_NAME   OTHER   0\r\n";
    f.window->Option2->click();
    f.window->ComboCOAT->setCurrentIndex(f.window->ComboCOAT->findText(QStringLiteral("MGF2_AR")));
    f.window->CmdLOAD_Click();
    EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("Coating \"MGF2_AR\" not found!"));
    EXPECT_EQ(f.window->MSFlexGrid1->model().text(1, 2), " .09");

    struct Gap {
        int grid; // 1 layers, 2 samples
        int row, col;
        const char* message;
    };
    // Each case writes one cell below an empty row of its grid: layer row 3 with row 2 empty,
    // wavelength row 9 with row 8 empty, and an angle in row 7.
    for (const Gap& g : {Gap{1, 3, 1, "Fill the layers from row 1 down without empty rows!"},
                         Gap{2, 9, 1, "Fill the wavelengths from row 1 down without empty rows!"},
                         Gap{2, 7, 3, "Fill the angles from row 1 down without empty rows!"}}) {
        // A fresh Fixture per case, alive alongside f. Its folder differs from f's because the
        // name comes from the object's address.
        Fixture h;
        ScriptedDialogs shown;
        h.layer(1, "MGF2_ML", " .09", true);
        if (g.grid == 1)
            h.layer(g.row, "MGF2_ML", " .01", false);
        else
            h.window->MSFlexGrid2->model().setText(g.row, g.col, " .5");
        // OPTIMIZE checks the grids before it runs. Layer 1 is variable, so an unchecked run would
        // have changed " .09" and written the log.
        h.window->CmdOPT_Click();
        EXPECT_EQ(shown.texts().join('|').toStdString(), g.message);
        EXPECT_EQ(h.window->MSFlexGrid1->model().text(1, 2), " .09");
        EXPECT_TRUE(h.window->TxtMerit->toPlainText().isEmpty());
    }
}

// The shipped catalog with one hand-edited record whose layer line is parted from its header by an
// empty line: every coating is listed, each other one loads, and only the broken one is refused.
TEST(FrmCoatOptimize, ABrokenRecordFailsOnlyItsOwnLoad) {
    Fixture f;
    std::string text = f.folder.catalogText();
    // The shipped coatings as their lines stand: the header's name, then each layer's material and
    // thickness.
    struct Shipped {
        std::string name;
        std::vector<std::pair<std::string, double>> layers;
    };
    std::vector<Shipped> shipped;
    std::vector<std::string> lines;
    // The text is split on CRLF. The bound "<=" keeps a final empty piece: for "a\r\n" of size 3
    // the loop pushes "a", then at 3 finds no CRLF, pushes "" and moves to 5, which ends the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind from position 0 tests whether the line starts with the header prefix.
        if (lines[i].rfind("COAT_NAME   ", 0) != 0)
            continue;
        // "COAT_NAME   " is 12 characters, so the name starts at 12 and runs to the next three
        // blanks. The layer count follows those blanks.
        const std::size_t nameEnd = lines[i].find("   ", 12);
        Shipped coating{lines[i].substr(12, nameEnd - 12), {}};
        const int count = std::stoi(lines[i].substr(nameEnd + 3));
        for (int k = 1; k <= count; ++k) {
            // at() throws if a header claims more layer lines than the file has left.
            const std::string& layer = lines.at(i + static_cast<std::size_t>(k));
            const std::size_t cut = layer.find("   ");
            coating.layers.emplace_back(layer.substr(0, cut), std::stod(layer.substr(cut + 3)));
        }
        shipped.push_back(std::move(coating));
    }
    ASSERT_GE(shipped.size(), 2u);

    // This finds the CRLF in front of the second header. Inserting there puts BROKEN between the
    // first and second coatings, matching expected.insert(1, …).
    const std::size_t second = text.find("\r\nCOAT_NAME", text.find("COAT_NAME"));
    ASSERT_NE(second, std::string::npos);
    // An empty line sits between BROKEN's header and its only layer line.
    text.insert(second, "\r\nCOAT_NAME   BROKEN   1\r\n\r\nAL   .1\r\n");
    std::ofstream(f.folder.catalog(), std::ios::binary | std::ios::trunc) << text;
    QStringList expected;
    for (const Shipped& coating : shipped)
        expected << QString::fromStdString(coating.name);
    expected.insert(1, QStringLiteral("BROKEN"));

    ScriptedDialogs dialogs;
    // This window opens after the rewrite, so its list comes from the edited file.
    const auto window = f.open();
    window->Option2->click();
    QStringList listed;
    for (int i = 0; i < window->ComboCOAT->count(); ++i)
        listed << window->ComboCOAT->itemText(i);
    EXPECT_EQ(listed, expected);
    const GridModel& grid = window->MSFlexGrid1->model();
    for (const Shipped& coating : shipped) {
        window->ComboCOAT->setCurrentIndex(window->ComboCOAT->findText(QString::fromStdString(coating.name)));
        window->CmdLOAD_Click();
        EXPECT_TRUE(dialogs.shown().isEmpty())
            << coating.name << ": " << dialogs.texts().join('|').toStdString();
        for (std::size_t k = 0; k < coating.layers.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            EXPECT_EQ(grid.text(row, 1), coating.layers[k].first) << coating.name;
            // Exact equality: the grid text must read back to the same double that stod gives for
            // the catalog's number.
            EXPECT_EQ(numtext::readNumber(grid.text(row, 2)), coating.layers[k].second) << coating.name;
        }
        EXPECT_EQ(grid.text(static_cast<int>(coating.layers.size()) + 1, 1), "") << coating.name;
    }
    const std::string lastLoaded = grid.text(1, 1);
    // Index 1 is BROKEN, from the insertion point chosen above.
    window->ComboCOAT->setCurrentIndex(1);
    window->CmdLOAD_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Coating Load Error!"});
    // The failed load leaves the grid as the last good load set it.
    EXPECT_EQ(grid.text(1, 1), lastLoaded);
}

TEST(FrmCoatOptimize, UpdateOperandsWritesCurrentValuesAndShares) {
    Fixture f;
    ScriptedDialogs dialogs;
    f.layer(1, "MGF2_ML", " .12", false);
    GridModel& ops = f.window->MSFlexGridOP->model();
    // The lambda fills kind (column 1), reference (column 2), target (column 5) and weight (column
    // 6). UPDATE OPERANDS writes the current value in column 4 and the share in column 7.
    auto row = [&](int r, const char* kind, const char* ref, const char* target, const char* weight) {
        ops.setText(r, 1, kind);
        ops.setText(r, 2, ref);
        ops.setText(r, 5, target);
        ops.setText(r, 6, weight);
    };
    row(1, "MAX LAYER THICK.", "1", ".1", "2");
    row(2, "MIN LAYER THICK.", "1", ".2", "1");
    f.window->CmdOPT_Click(); // sets the coating data of the surface
    dialogs.clear();
    f.window->CmdUpdateOperands_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    // Row 1 gets the current thickness of layer 1, " .12", and a share. Row 3, which has no
    // operand, gets no share.
    EXPECT_EQ(ops.text(1, 4), " .12");
    EXPECT_FALSE(ops.text(1, 7).empty());
    EXPECT_EQ(ops.text(3, 7), "");

    // This row references layer 2, but the coating has one layer, so UPDATE refuses with the
    // operand kind's own message.
    row(3, "MAX LAYER THICK.", "2", "0", "1");
    f.window->CmdUpdateOperands_Click();
    EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("Max Layer Thick.: Invalid number of the Layer!"));
}

TEST(FrmCoatOptimize, LargestAngleOfIncidence) {
    Fixture f;
    ScriptedDialogs dialogs;
    // With no field the chief ray meets the plane surface at 0°. Setting FieldY4 to 10 then gives
    // exactly 10.00.
    f.window->CmdIncidenceAngle_Click();
    EXPECT_EQ(f.window->TxtMaxIncidence->text(), QStringLiteral("0.00"));
    f.ws->lens.FieldY4 = 10;
    f.window->CmdIncidenceAngle_Click();
    EXPECT_EQ(f.window->TxtMaxIncidence->text(), QStringLiteral("10.00"));
    ASSERT_TRUE(dialogs.shown().isEmpty());

    // "2" is past SurfaceCount 1, "0" is below 1, and "0.4" rounds to 0. All three are refused.
    for (const char* surface : {"2", "0", "0.4"}) {
        dialogs.clear();
        f.window->Text1->setText(QString::fromLatin1(surface));
        f.window->CmdIncidenceAngle_Click();
        EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("Invalid Surface Number")) << surface;
    }
    dialogs.clear();
    // A second surface 100 mm behind the first, too small for the tilted beam.
    LensSystem& lens = f.ws->lens;
    // The second surface has a 1 mm semi-diameter and sits 100 mm behind the first, much smaller
    // than the 10 mm beam tilted 10°.
    lens.SurfaceCount = 2;
    lens.IndexWL1[1] = 1;
    lens.Medium[1] = MediumCode::AirPositive;
    lens.Thickness[1] = 100;
    lens.IndexWL1[2] = 1.5;
    lens.SurfaceType[2] = surface_type::Sphere;
    lens.SemiDiam[2] = 1;
    f.window->Text1->setText(QStringLiteral("1.6")); // taken as surface 2
    f.window->CmdIncidenceAngle_Click();
    EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("No ray reaches surface 2 unvignetted"));
    // A failed computation clears the box rather than leaving the previous 10.00.
    EXPECT_EQ(f.window->TxtMaxIncidence->text(), QString());
}

TEST(FrmCoatOptimize, GridEditing) {
    Fixture f;
    // The window must be shown, or isVisible on the operand combo would stay false.
    f.window->show();
    GridModel& layers = f.window->MSFlexGrid1->model();
    // A click in column 3 toggles the layer's "  V" mark, but only when the row has a thickness.
    auto clickVar = [&](int row) {
        layers.setCurrent(row, 3);
        f.window->MSFlexGrid1_Click();
        return layers.text(row, 3);
    };
    EXPECT_EQ(clickVar(1), ""); // no thickness: nothing to vary
    layers.setText(1, 2, " .1");
    EXPECT_EQ(clickVar(1), "  V");
    EXPECT_EQ(clickVar(1), "");

    f.window->SSTab1->setCurrentIndex(1);
    GridModel& ops = f.window->MSFlexGridOP->model();
    ops.setText(4, 2, "3");
    ops.setText(4, 4, " .5");
    ops.setCurrent(4, 1);
    f.window->MSFlexGridOP_Click();
    ASSERT_TRUE(f.window->ComboOperand->isVisible());
    // Choosing OPER. SUM clears the reference and current value, sets target and weight to 0, and
    // relabels the headers of columns 2 and 3 to "Oper.".
    f.window->ComboOperand->setCurrentIndex(f.window->ComboOperand->findText(QStringLiteral("OPER. SUM")));
    f.window->ComboOperand_Click();
    EXPECT_EQ(ops.text(4, 1), "OPER. SUM");
    EXPECT_EQ(ops.text(4, 2), "");
    EXPECT_EQ(ops.text(4, 4), "");
    EXPECT_EQ(ops.text(4, 5), "0");
    EXPECT_EQ(ops.text(4, 6), "0");
    EXPECT_EQ(ops.text(0, 2), "Oper.");
    EXPECT_EQ(ops.text(0, 3), "Oper.");

    // Typed text is not a pick.
    f.window->MSFlexGridOP_Click();
    // setEditText does not change the current index, so typed text picks nothing and the row keeps
    // OPER. SUM.
    f.window->ComboOperand->setEditText(QStringLiteral("NONSENSE"));
    f.window->ComboOperand_Click();
    EXPECT_EQ(ops.text(4, 1), "OPER. SUM");
    // The empty entry clears the row; the headers stay.
    f.window->MSFlexGridOP_Click();
    // Index 0 is the combo's empty entry.
    f.window->ComboOperand->setCurrentIndex(0);
    f.window->ComboOperand_Click();
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(ops.text(4, c), "") << c;
    EXPECT_EQ(ops.text(0, 2), "Oper.");
}

// A number too large for the program, typed in a box or pasted into a cell, ends the command with a
// message naming the entry; nothing is saved, optimised or drawn.
TEST(FrmCoatOptimize, ANumberTooLargeIsRefusedWithItsEntryNamed) {
    // A 1 followed by 310 zeros is 1e310, above the largest double (about 1.8e308). Text1 uses
    // "1E400" instead.
    const std::string huge = "1" + std::string(310, '0');
    using Window = FrmCoatOptimize;
    struct Case {
        const char* entry; // which box or cell gets the number
        // A pointer to the window command under test, called through f.window at the call below.
        void (Window::*command)();
        const char* message;
    };
    const Case cases[] = {
        {"Text1", &Window::CmdSAVE_Click, "COAT. on SRF.: the number is too large!"},
        {"Text1", &Window::CmdLOAD_Click, "COAT. on SRF.: the number is too large!"},
        {"Text1", &Window::CmdOPT_Click, "COAT. on SRF.: the number is too large!"},
        {"Text1", &Window::CmdUpdateOperands_Click, "COAT. on SRF.: the number is too large!"},
        {"Text1", &Window::CmdPlot_Click, "COAT. on SRF.: the number is too large!"},
        {"Text1", &Window::CmdIncidenceAngle_Click, "COAT. on SRF.: the number is too large!"},
        {"TxtTotIter", &Window::CmdOPT_Click, "Iterations: the number is too large!"},
        {"TxtPercent", &Window::CmdOPT_Click, "% Impovr. to Continue: the number is too large!"},
        {"Text6", &Window::CmdPlot_Click, "Enter Angle: the number is too large!"},
        {"Text4", &Window::Check1_Click, "Lower intensity: the number is too large!"},
        {"layer", &Window::CmdSAVE_Click, "Layer 2, LAYER THICK.: the number is too large!"},
        {"layer", &Window::CmdOPT_Click, "Layer 2, LAYER THICK.: the number is too large!"},
        {"layer", &Window::CmdUpdateOperands_Click, "Layer 2, LAYER THICK.: the number is too large!"},
        {"wavelength", &Window::CmdOPT_Click, "Row 3, WAVEL.: the number is too large!"},
        {"angle", &Window::CmdOPT_Click, "Row 2, ANGLES: the number is too large!"},
        {"target", &Window::CmdUpdateOperands_Click, "Operand 1, Target: the number is too large!"},
    };
    // Each case uses a fresh Fixture. Layer 1 is variable so that a run which got through would
    // change it, and operand row 1 gives UPDATE OPERANDS something to compute.
    for (const Case& c : cases) {
        Fixture f;
        ScriptedDialogs dialogs;
        f.layer(1, "MGF2_ML", " .1", true);
        f.layer(2, "MGF2_ML", " .02", false);
        f.window->MSFlexGridOP->model().setText(1, 1, "MAX LAYER THICK.");
        f.window->MSFlexGridOP->model().setText(1, 2, "1");
        const std::string entry = c.entry;
        const QString text = QString::fromStdString(entry == "Text1" ? "1E400" : huge);
        if (entry == "Text1")
            f.window->Text1->setText(text);
        else if (entry == "TxtTotIter")
            f.window->TxtTotIter->setText(text);
        else if (entry == "TxtPercent")
            f.window->TxtPercent->setText(text);
        else if (entry == "Text6")
            f.window->Text6->setText(text);
        else if (entry == "Text4")
            f.window->Text4->setText(text);
        else if (entry == "layer")
            f.window->MSFlexGrid1->model().setText(2, 2, huge);
        else if (entry == "wavelength")
            f.window->MSFlexGrid2->model().setText(3, 1, huge);
        else if (entry == "angle")
            f.window->MSFlexGrid2->model().setText(2, 3, huge);
        else
            f.window->MSFlexGridOP->model().setText(1, 5, huge);
        // A snapshot of the catalog taken before the command, to show afterwards that nothing was
        // appended.
        const std::string catalog = f.folder.catalogText();
        (f.window.get()->*c.command)();
        EXPECT_EQ(dialogs.texts().join('|').toStdString(), c.message) << c.entry;
        EXPECT_EQ(f.folder.catalogText(), catalog);
        EXPECT_EQ(f.window->MSFlexGrid1->model().text(1, 2), " .1");
        EXPECT_TRUE(f.window->TxtMerit->toPlainText().isEmpty());
        // A LayerCount of 0 for surface 1 shows the command never set the surface's coating.
        EXPECT_EQ(f.coatings.LayerCount[1], 0) << c.entry;
    }
}

// An operand reference of 20 digits passes the cell's key filter; it is a reference outside the grid.
TEST(FrmCoatOptimize, AReferenceOfTwentyDigitsIsOutsideTheGrid) {
    Fixture f;
    ScriptedDialogs dialogs;
    f.layer(1, "MGF2_ML", " .1", false);
    GridModel& ops = f.window->MSFlexGridOP->model();
    ops.setText(1, 1, "MAX LAYER THICK.");
    // Twenty digits is far past any operand row or layer, so it is refused as a layer number like
    // any other out-of-range reference.
    ops.setText(1, 2, "12345678901234567890");
    f.window->CmdUpdateOperands_Click();
    EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("Max Layer Thick.: Invalid number of the Layer!"));
}

// PLOT and UPDATE OPERANDS compute the coating the layer grid shows, as SAVE and OPTIMIZE do: a typed
// layer is drawn without a LOAD, a cleared grid draws the bare surface, and an added layer counts.
TEST(FrmCoatOptimize, PlotAndUpdateOperandsTakeTheCoatingFromTheGrid) {
    // One ScriptedDialogs covers all three fixtures, so the check at the end covers every PLOT and
    // UPDATE here.
    ScriptedDialogs dialogs;
    Fixture bare;
    bare.window->CmdPlot_Click();
    // The plot of the surface with no coating, used as the reference image.
    const QImage bareSurface = bare.window->Picture1->image();

    Fixture typed;
    typed.layer(1, "MGF2_ML", " .0996", false);
    typed.window->CmdPlot_Click();
    EXPECT_NE(typed.window->Picture1->image(), bareSurface);

    Fixture f;
    f.layer(1, "MGF2_ML", " .12", false);
    f.window->OptionFixed->setChecked(true);
    f.window->TxtTotIter->setText(QStringLiteral("1"));
    // The one-iteration OPTIMIZE loads a one-layer coating into the surface. The second layer is
    // typed afterwards, with no LOAD.
    f.window->CmdOPT_Click(); // loads the one-layer coating
    f.layer(2, "MGF2_ML", " .05", false);
    GridModel& ops = f.window->MSFlexGridOP->model();
    ops.setText(1, 1, "TOTAL LAYER THICK.");
    ops.setText(1, 2, "1");
    ops.setText(1, 3, "2");
    f.window->CmdUpdateOperands_Click();
    // TOTAL LAYER THICK. over layers 1 to 2 sums the grid's layers, .12 + .05 = .17. The loaded
    // coating alone would give .12.
    EXPECT_NEAR(numtext::readNumber(ops.text(1, 4)), 0.17, 1e-12);

    f.window->CmdClearAll_Click();
    f.window->CmdPlot_Click();
    // After CLEAR ALL the plot matches the bare surface pixel for pixel.
    EXPECT_EQ(f.window->Picture1->image(), bareSurface);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// What the optimiser cannot compute is said in terms of what to change, before anything runs: a
// reference outside its grid, a wavelength where the design's media have no index.
TEST(FrmCoatOptimize, AnEntryTheOptimiserCannotUseIsNamedWithWhatToChange) {
    struct Case {
        const char* kind;
        const char* reference;
        const char* wavelength;
        const char* message;
        const char* updateMessage; // UPDATE OPERANDS checks the layer count first
    };
    // At 1.2 microns, n² = 2.25 (1 − 1.44) = −0.99, so surface 1's medium has no real index there.
    const char* const noIndex =
        "Row 8, WAVEL. 1.2: the media of surface 1 have no index there. Change the wavelength!";
    const char* const notPositive = "Row 8, WAVEL. -0.5: a wavelength must be above 0!";
    // 500 is past the operand rows 0 to 100 and 31 past the layers 0 to 30. For the layer case,
    // UPDATE OPERANDS reports its own layer message instead.
    const Case cases[] = {
        {"OPER. LESS THAN", "500", "", "Operand 2: 500 is not an operand row (0 to 100)!",
         "Operand 2: 500 is not an operand row (0 to 100)!"},
        {"MAX LAYER THICK.", "31", "", "Operand 2: 31 is not a layer (0 to 30)!",
         "Max Layer Thick.: Invalid number of the Layer!"},
        {"OPER. LESS THAN", "1", "1.2", noIndex, noIndex},
        {"OPER. LESS THAN", "1", "-.5", notPositive, notPositive},
    };
    for (const Case& c : cases) {
        for (void (FrmCoatOptimize::*command)() :
             {&FrmCoatOptimize::CmdOPT_Click, &FrmCoatOptimize::CmdUpdateOperands_Click}) {
            const bool update = command == &FrmCoatOptimize::CmdUpdateOperands_Click;
            Fixture f;
            // n^2 = 2.25 (1 - wavelength^2): no index beyond 1 micron.
            f.ws->lens.DirectCoef(1, 2) = -2.25e6;
            f.layer(1, "MGF2_ML", " .1", true);
            GridModel& ops = f.window->MSFlexGridOP->model();
            ops.setText(1, 1, "MAX LAYER THICK.");
            ops.setText(1, 2, "1");
            ops.setText(2, 1, c.kind);
            ops.setText(2, 2, c.reference);
            f.window->MSFlexGrid2->model().setText(8, 1, c.wavelength);
            // Only cases with a wavelength run OPTIMIZE first, so that UPDATE OPERANDS sees the
            // sample list containing it. The separate ScriptedDialogs keeps that run's messages
            // out of the check.
            if (update && *c.wavelength) {
                ScriptedDialogs first; // UPDATE OPERANDS uses the sample list OPTIMIZE read last
                f.window->CmdOPT_Click();
            }
            ScriptedDialogs dialogs;
            (f.window.get()->*command)();
            // Each case runs once per command, and the trace names kind, wavelength and command so
            // a mismatch can be told apart.
            EXPECT_EQ(dialogs.texts().join('|').toStdString(), update ? c.updateMessage : c.message)
                << c.kind << c.wavelength << update;
        }
    }
}
