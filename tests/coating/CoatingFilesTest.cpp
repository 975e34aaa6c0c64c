/*
 * Tests reading the coating catalog and the material file, and loading per-surface coatings from
 * them. Both parsers split lines at three blanks and list every record header they meet. A
 * record's fault waits until that name is looked up, so one malformed record fails only its own
 * find. LoadSurfaceCoatings resolves each surface entry through CoatingSources into CoatingData,
 * the coated flags and MaterialTables, and layerStackAt and surfaceRT turn a loaded coating into
 * layers and reflectance. CoatingFolder stages both files in a temporary folder for the loading
 * tests.
 */
#include "coating/CoatingFiles.h"
#include "coating/CoatingLoad.h"
#include "coating/ThinFilm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orvex;
using namespace orvex::coating;

namespace {

// File name handed to the parsers; every expected fault message starts with it.
const char* const kFile = "test.txt";

// A program folder of its own holding the two files given.
class CoatingFolder {
  public:
    // The folder name carries this object's address, so two folders alive at once in one process
    // get different paths.
    CoatingFolder(const std::string& catalog, const std::string& materials) {
        m_path = std::filesystem::temp_directory_path() /
                 ("orvex_coating_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_path);
        // Binary mode keeps the \r\n line ends of the test strings unchanged on disk.
        std::ofstream(m_path / std::string(kCoatingFileName), std::ios::binary) << catalog;
        std::ofstream(m_path / std::string(kMaterialFileName), std::ios::binary) << materials;
    }
    // Removes the folder and both files when the test's folder object goes away.
    ~CoatingFolder() { std::filesystem::remove_all(m_path); }
    std::string path() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

// The negative extinctions stored here load as positive values, as the lookup cases below expect.
const std::string kTwoLineMaterial = "MAT   GLASSY\r\n0.4   1.50   -0.01\r\n0.6   1.46   -0.005\r\n";

} // namespace

// Exactly three blanks end a field: a fourth stays at the start of the next field, six give an
// empty field between, and two do not split at all.
TEST(CoatingFiles, FieldsAreCutAtThreeBlanks) {
    EXPECT_EQ(splitFields("A   B"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(splitFields("A    B"), (std::vector<std::string>{"A", " B"}));
    EXPECT_EQ(splitFields("A      B"), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(splitFields("A  B"), (std::vector<std::string>{"A  B"}));
}

TEST(CoatingFiles, MaterialLookupInterpolatesAndClamps) {
    const MaterialFile file = parseMaterialFile(kTwoLineMaterial, kFile);
    const MaterialRecord* glassy = file.find("GLASSY");
    ASSERT_NE(glassy, nullptr);
    struct Case {
        double wavelength, n, k;
    };
    // 0.5 lies halfway between the lines, so n is (1.50 + 1.46) / 2 = 1.48 and k is (0.01 + 0.005)
    // / 2 = 0.0075; 0.3 and 0.7 lie outside 0.4 to 0.6 and take the nearer end's values.
    for (const Case& c :
         {Case{0.5, 1.48, 0.0075}, Case{0.3, 1.50, 0.01}, Case{0.6, 1.46, 0.005}, Case{0.7, 1.46, 0.005}}) {
        const auto index = materialIndexAt("GLASSY", glassy->lines, c.wavelength);
        ASSERT_TRUE(index) << c.wavelength;
        EXPECT_NEAR(index->n, c.n, 1e-12) << c.wavelength;
        EXPECT_NEAR(index->k, c.k, 1e-12) << c.wavelength;
    }
    // An empty table gives no index, while a single line serves every wavelength.
    EXPECT_FALSE(materialIndexAt("EMPTY", {}, 0.5));
    const std::vector<MaterialLine> one = {{0.5, 1.7, 0.02}};
    EXPECT_DOUBLE_EQ(materialIndexAt("ONE", one, 0.9)->n, 1.7);
    // A stored positive extinction loads as a negative (amplifying) one.
    EXPECT_DOUBLE_EQ(parseMaterialFile("MAT   X\n0.5   1.5   0.002\n", kFile).records[0].lines[0].k, -0.002);
}

// The built-in MgF2 name takes its index from mgf2Index, 1.384425 at 0.55 µm, whatever lines the
// table holds, even none.
TEST(CoatingFiles, BuiltInMagnesiumFluorideIgnoresTheFile) {
    EXPECT_NEAR(mgf2Index(0.55).n, 1.384425, 1e-6);
    const std::vector<MaterialLine> wrong = {{0.4, 9, 0}, {0.7, 9, 0}};
    EXPECT_NEAR(materialIndexAt(kBuiltInMgF2, wrong, 0.55)->n, 1.384425, 1e-6);
    EXPECT_NEAR(materialIndexAt(kBuiltInMgF2, {}, 0.55)->n, 1.384425, 1e-6);
}

TEST(CoatingFiles, LaterRecordWinsAndFourBlanksStillReadANumber) {
    // Both AR records are listed and find returns the later one with its two layers. The earlier
    // record's four-blank "X    .25" leaves " .25" as the field, which still reads as 0.25.
    const CoatingCatalog catalog = parseCoatingCatalog("\r\nCOAT_NAME   AR   1\r\nX    .25\r\n\r\n"
                                                       "COAT_NAME   AR   2\r\nY   .1\r\nZ   .2\r\n",
                                                       kFile);
    EXPECT_EQ(catalog.names(), (std::vector<std::string>{"AR", "AR"}));
    const CoatingRecord* ar = catalog.find("AR");
    ASSERT_EQ(ar->layers.size(), 2u);
    EXPECT_EQ(ar->layers[1].material, "Z");
    EXPECT_DOUBLE_EQ(catalog.records[0].layers[0].thicknessUm, 0.25);

    const MaterialFile materials = parseMaterialFile(
        "MAT   M\n0.4   1.5   0\n0.5   1.5   0\n0.6   1.5   0\n\nMAT   M\n0.4   2   0\n", kFile);
    // The material list opens with an empty name ahead of the records, and the later M, with its
    // single line, is the one find returns.
    EXPECT_EQ(materials.names(), (std::vector<std::string>{"", "M", "M"}));
    EXPECT_EQ(materials.find("M")->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(materials.find("M")->lines[0].n, 2);
}

TEST(CoatingFiles, ZeroLayerRecordIsLegal) {
    // A coating with layer count 0 reads as a record with no layers and does not disturb the
    // record after it.
    const CoatingCatalog catalog =
        parseCoatingCatalog("COAT_NAME   BARE   0\nCOAT_NAME   AR   1\nX   .1\n", kFile);
    EXPECT_TRUE(catalog.find("BARE")->layers.empty());
    EXPECT_EQ(catalog.find("AR")->layers.size(), 1u);
}

// Each malformed record stands after a sound one and before another: it is listed, its lookup names
// the file and its line, and both neighbours read.
TEST(CoatingFiles, AMalformedRecordFailsOnlyItsOwnLookup) {
    std::string manyLines = "MAT   BAD\n";
    for (int j = 0; j < 151; ++j)
        manyLines += "0.5   1.5   0\n";
    // A name of 2^20 bytes: the list shows it cut to kMaxCoatingNameBytes, while its lookup
    // reports the overlong name.
    const std::string longName(1 << 20, 'N');
    struct Case {
        bool catalog;
        std::string record;
        std::string listed;
        std::string where;
    };
    const std::vector<Case> cases = {
        {true, "COAT_NAME   BAD\n", "BAD", "test.txt, line 4: no layer count"},
        {true, "COAT_NAME   BAD   two\nX   .1\n", "BAD", "test.txt, line 4"},
        {true, "COAT_NAME   BAD   31\n", "BAD", "test.txt, line 4: more than 30 layers"},
        {true, "COAT_NAME   BAD   2\nX   .1\n\nY   .1\n", "BAD", "test.txt, line 6"},
        {true, "COAT_NAME   BAD   1\n\nX   .1\n", "BAD", "test.txt, line 5"},
        {true, "COAT_NAME   BAD   1\nX .1\n", "BAD", "test.txt, line 5"},
        {true, "COAT_NAME   BAD   1\nX   1E999\n", "BAD", "test.txt, line 5: number out of range"},
        {true, "COAT_NAME   " + longName + "   1\nX   .1\n", longName.substr(0, kMaxCoatingNameBytes),
         "test.txt, line 4: a name longer than 256 characters"},
        {true, "COAT_NAME   BAD   1\n" + std::string(257, 'X') + "   .1\n", "BAD",
         "test.txt, line 5: a name longer than 256 characters"},
        {false, "MAT   BAD\n0.5   1.5\n", "BAD", "test.txt, line 5"},
        {false, "MAT   BAD\n0.5   1E999   0\n", "BAD", "test.txt, line 5: number out of range"},
        {false, manyLines, "BAD", "test.txt, line 155: more than 150 data lines"},
        {false, "MAT   " + longName + "\n0.5   1.5   0\n", longName.substr(0, kMaxCoatingNameBytes),
         "test.txt, line 4: a name longer than 256 characters"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        std::vector<std::size_t> readLayers;
        std::string fault;
        try {
            if (c.catalog) {
                const CoatingCatalog catalog = parseCoatingCatalog(
                    "COAT_NAME   FIRST   1\nX   .1\n\n" + c.record + "\nCOAT_NAME   LAST   0\n", kFile);
                names = catalog.names();
                readLayers = {catalog.find("FIRST")->layers.size(), catalog.find("LAST")->layers.size()};
                // Only this lookup of the malformed name should throw; FIRST and LAST have already
                // been found.
                catalog.find(c.listed);
            } else {
                const MaterialFile file =
                    parseMaterialFile("MAT   FIRST\n0.5   1.5   0\n\n" + c.record + "\nMAT   LAST\n", kFile);
                names = file.names();
                // The material list's leading empty name is dropped so both kinds compare with the
                // same three names.
                names.erase(names.begin());
                readLayers = {file.find("FIRST")->lines.size(), file.find("LAST")->lines.size()};
                file.find(c.listed);
            }
            ADD_FAILURE() << "no error for: " << c.record.substr(0, 80);
        } catch (const CoatingFileError& error) {
            // rfind from position 0 checks that the message starts with the expected file and
            // line, leaving any further detail free.
            EXPECT_EQ(std::string(error.what()).rfind(c.where, 0), 0u) << error.what();
        }
        EXPECT_EQ(names, (std::vector<std::string>{"FIRST", c.listed, "LAST"})) << c.where;
        EXPECT_EQ(readLayers, (std::vector<std::size_t>{1, 0})) << c.where;
    }
    // A folder that does not exist makes the catalog read fail with CoatingFileError.
    EXPECT_THROW(readCoatingCatalog("/nonexistent/folder"), CoatingFileError);
}

namespace {

// The message of the CoatingFileError that `lookup` throws; empty when it throws none.
template <class Lookup> std::string faultOf(Lookup lookup) {
    try {
        lookup();
    } catch (const CoatingFileError& error) {
        return error.what();
    }
    return {};
}

} // namespace

// What is no record hides nothing: lines outside records and headers without a name are passed over.
// A header is never read as a line of the record before it, so a coating short of its count or a
// material without its closing empty line fails alone, and the next record reads.
TEST(CoatingFiles, StrayLinesAndShortRecordsHideNoHeader) {
    // JUNK and the nameless COAT_NAME are passed over. A, declared with 2 layers, meets B's header
    // after one layer and fails alone, while B reads its one layer.
    const CoatingCatalog catalog =
        parseCoatingCatalog("JUNK\nCOAT_NAME\nCOAT_NAME   A   2\nX   .1\nCOAT_NAME   B   1\nY   .2\n", kFile);
    EXPECT_EQ(catalog.names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(faultOf([&] { catalog.find("A"); }), "test.txt, line 5: coating A ends after 1 of 2 layers");
    ASSERT_EQ(catalog.find("B")->layers.size(), 1u);
    EXPECT_DOUBLE_EQ(catalog.find("B")->layers[0].thicknessUm, 0.2);
    EXPECT_EQ(catalog.find("C"), nullptr);

    // M is cut off by N's header with no empty line between, so M fails and N still loads its one
    // line.
    const MaterialFile materials =
        parseMaterialFile("JUNK\nMAT\n\nMAT   M\n0.5   1.5   0\nMAT   N\n0.6   1.4   0\n", kFile);
    EXPECT_EQ(materials.names(), (std::vector<std::string>{"", "M", "N"}));
    EXPECT_EQ(faultOf([&] { materials.find("M"); }),
              "test.txt, line 6: no empty line ends material M before the next one");
    ASSERT_EQ(materials.find("N")->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(materials.find("N")->lines[0].n, 1.4);

    // A reader goes through every record of a name in turn: an unreadable one fails the name even
    // when a later one reads.
    const CoatingCatalog twice = parseCoatingCatalog("COAT_NAME   A   1\n\nCOAT_NAME   A   0\n", kFile);
    EXPECT_EQ(twice.names(), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(faultOf([&] { twice.find("A"); }),
              "test.txt, line 2: a layer line needs a material and a thickness");
}

TEST(CoatingLoad, LoadsChosenCoatingsAndRefusesWhatTheFilesLack) {
    // A broken coating and a broken material stand first in their files and hide nothing after them.
    const CoatingFolder folder(
        "\r\nCOAT_NAME   BROKEN   1\r\n\r\nGLASSY   .1\r\n"
        "\r\nCOAT_NAME   AR   1\r\nGLASSY   .1\r\n\r\nCOAT_NAME   MG   1\r\nMGF2_ML   .1\r\n"
        "\r\nCOAT_NAME   LOST   1\r\nNOWHERE   .1\r\n\r\nCOAT_NAME   BARE   0\r\n"
        "\r\nCOAT_NAME   NODATA   1\r\nTHIN   .1\r\n\r\nCOAT_NAME   BADMAT   1\r\nRAGGED   .1\r\n",
        "MAT   RAGGED\r\n0.5   1.5\r\n\r\n" + kTwoLineMaterial + "\r\nMAT   THIN\r\n");
    CoatingData data;
    // Preset so the check below shows that a successful load replaces an earlier name.
    data.CoatName[1] = "OLD";
    SurfaceCoatedFlags coated;
    MaterialTables tables;
    {
        // sources lives only inside this block; the checks after it read data and tables alone.
        CoatingSources sources(folder.path());
        // Entries are numbered from surface 1: AR on 1, NONE leaves 2 uncoated, MG goes on 3 and
        // the zero-layer BARE still marks 4 as coated.
        const std::vector<std::string> entries = {"AR", "NONE", "MG", "BARE"};
        LoadSurfaceCoatings(entries, sources, data, coated, tables);
    }
    EXPECT_TRUE(coated[1] && !coated[2] && coated[3] && coated[4]);
    EXPECT_EQ(data.CoatName[1], "AR");
    EXPECT_EQ(data.LayerCount[4], 0);
    // At 0.5 µm the single GLASSY layer takes the interpolated index 1.48.
    const std::vector<FilmLayer> ar = layerStackAt(data, tables, 1, 0.5);
    ASSERT_EQ(ar.size(), 1u);
    EXPECT_NEAR(ar[0].n, 1.48, 1e-12);
    EXPECT_NEAR(layerStackAt(data, tables, 3, 0.55)[0].n, 1.384425, 1e-6);

    struct Refusal {
        std::string entry;
        std::string message;
    };
    // Each refusal pairs MG on surface 1 with a failing entry on surface 2, and its message names
    // the coating, the material or the file as the case requires.
    for (const Refusal& r :
         {Refusal{"GONE", "Coating \"GONE\" of surface 2 is not in ORVEX_COATING.ctg"},
          Refusal{"LOST", "Material \"NOWHERE\" of coating \"LOST\" is not in COATING_MATERIAL.txt"},
          Refusal{"NODATA", "Material \"THIN\" has no data lines in COATING_MATERIAL.txt"},
          Refusal{"BROKEN", "Coating \"BROKEN\" of surface 2 cannot be read: ORVEX_COATING.ctg, line 3: a "
                            "layer line needs a material and a thickness"},
          Refusal{"BADMAT", "Material \"RAGGED\" of coating \"BADMAT\" cannot be read: COATING_MATERIAL.txt, "
                            "line 2: a data line needs wavelength, index and extinction"}}) {
        CoatingSources sources(folder.path());
        const std::vector<std::string> entries = {"MG", r.entry};
        try {
            LoadSurfaceCoatings(entries, sources, data, coated, tables);
            ADD_FAILURE() << r.entry;
        } catch (const CoatingFileError& error) {
            EXPECT_EQ(error.what(), r.message);
        }
        // The failure came on surface 2, so surface 1 still reading AR instead of MG shows that
        // the refused load left it as before.
        EXPECT_EQ(data.CoatName[1], "AR") << "nothing half-loaded";
        EXPECT_FALSE(coated[2]);
    }
    // Nothing coated: neither file is read.
    CoatingSources nowhere("/nonexistent/folder");
    const std::vector<std::string> none = {"NONE", "NONE"};
    EXPECT_NO_THROW(LoadSurfaceCoatings(none, nowhere, data, coated, tables));
}

TEST(CoatingLoad, ShippedCoatingsLoadAndAluminiumReflects) {
    // Loads every coating in the shipped data folder, one surface per catalog name.
    CoatingSources sources(ORVEX_SOURCE_DATA_DIR);
    const std::vector<std::string> names = sources.catalog().names();
    ASSERT_FALSE(names.empty());
    CoatingData data;
    SurfaceCoatedFlags coated;
    MaterialTables tables;
    LoadSurfaceCoatings(names, sources, data, coated, tables);
    // The shipped material file also lists the built-in MgF2 name.
    EXPECT_EQ(sources.materials().find(kBuiltInMgF2) != nullptr, true);

    const std::vector<std::string> mirror = {"ALUMINUM"};
    LoadSurfaceCoatings(mirror, sources, data, coated, tables);
    // Samples 0.4 to 0.7 µm in steps of 0.05; the bound 0.7001 keeps 0.7 in despite rounding in
    // the repeated additions to wl.
    for (double wl = 0.4; wl <= 0.7001; wl += 0.05) {
        const std::vector<FilmLayer> layers = layerStackAt(data, tables, 1, wl);
        // ALUMINUM on surface 1 must reflect more than 85 % unpolarised light at every sampled
        // wavelength.
        EXPECT_GT(surfaceRT(layers, 1, -1, 1, static_cast<float>(wl)).ReflUnpol, 0.85) << wl;
    }
    // The shipped antireflection layer lowers the reflection of crown glass well below bare 4 %.
    const std::vector<std::string> ar = {"MGF2_AR"};
    LoadSurfaceCoatings(ar, sources, data, coated, tables);
    // At 0.55 µm, with 1.52 in place of the mirror's -1, the shipped MGF2_AR must reflect under
    // 1.5 %.
    EXPECT_LT(surfaceRT(layerStackAt(data, tables, 1, 0.55), 1, 1.52, 1, 0.55f).ReflUnpol, 0.015);
}
