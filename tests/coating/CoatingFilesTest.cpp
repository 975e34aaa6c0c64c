#include "coating/CoatingFiles.h"
#include "coating/CoatingLoad.h"
#include "coating/ThinFilm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orvex;
using namespace orvex::coating;

namespace {

const char* const kFile = "test.txt";

// A program folder of its own holding the two files given.
class CoatingFolder {
  public:
    CoatingFolder(const std::string& catalog, const std::string& materials) {
        m_path = std::filesystem::temp_directory_path() /
                 ("orvex_coating_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_path);
        std::ofstream(m_path / std::string(kCoatingFileName), std::ios::binary) << catalog;
        std::ofstream(m_path / std::string(kMaterialFileName), std::ios::binary) << materials;
    }
    ~CoatingFolder() { std::filesystem::remove_all(m_path); }
    std::string path() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

const std::string kTwoLineMaterial = "MAT   GLASSY\r\n0.4   1.50   -0.01\r\n0.6   1.46   -0.005\r\n";

} // namespace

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
    for (const Case& c :
         {Case{0.5, 1.48, 0.0075}, Case{0.3, 1.50, 0.01}, Case{0.6, 1.46, 0.005}, Case{0.7, 1.46, 0.005}}) {
        const auto index = materialIndexAt("GLASSY", glassy->lines, c.wavelength);
        ASSERT_TRUE(index) << c.wavelength;
        EXPECT_NEAR(index->n, c.n, 1e-12) << c.wavelength;
        EXPECT_NEAR(index->k, c.k, 1e-12) << c.wavelength;
    }
    EXPECT_FALSE(materialIndexAt("EMPTY", {}, 0.5));
    const std::vector<MaterialLine> one = {{0.5, 1.7, 0.02}};
    EXPECT_DOUBLE_EQ(materialIndexAt("ONE", one, 0.9)->n, 1.7);
    // A stored positive extinction loads as a negative (amplifying) one.
    EXPECT_DOUBLE_EQ(parseMaterialFile("MAT   X\n0.5   1.5   0.002\n", kFile).records[0].lines[0].k, -0.002);
}

TEST(CoatingFiles, BuiltInMagnesiumFluorideIgnoresTheFile) {
    EXPECT_NEAR(mgf2Index(0.55).n, 1.384425, 1e-6);
    const std::vector<MaterialLine> wrong = {{0.4, 9, 0}, {0.7, 9, 0}};
    EXPECT_NEAR(materialIndexAt(kBuiltInMgF2, wrong, 0.55)->n, 1.384425, 1e-6);
    EXPECT_NEAR(materialIndexAt(kBuiltInMgF2, {}, 0.55)->n, 1.384425, 1e-6);
}

TEST(CoatingFiles, LaterRecordWinsAndFourBlanksStillReadANumber) {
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
    EXPECT_EQ(materials.names(), (std::vector<std::string>{"", "M", "M"}));
    EXPECT_EQ(materials.find("M")->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(materials.find("M")->lines[0].n, 2);
}

TEST(CoatingFiles, ZeroLayerRecordIsLegal) {
    const CoatingCatalog catalog =
        parseCoatingCatalog("COAT_NAME   BARE   0\nCOAT_NAME   AR   1\nX   .1\n", kFile);
    EXPECT_TRUE(catalog.find("BARE")->layers.empty());
    EXPECT_EQ(catalog.find("AR")->layers.size(), 1u);
}

TEST(CoatingFiles, MalformedFilesNameFileAndLine) {
    std::string thirtyOne = "COAT_NAME   BIG   31\n";
    std::string manyLines = "MAT   BIG\n";
    for (int j = 0; j < 151; ++j)
        manyLines += "0.5   1.5   0\n";
    struct Case {
        bool catalog;
        std::string text;
        std::string where;
    };
    const std::vector<Case> cases = {
        {true, "\nCOAT_NAME   A\n", "test.txt, line 2"},
        {true, "COAT_NAME   A   two\nX   .1\n", "test.txt, line 1"},
        {true, thirtyOne, "test.txt, line 1"},
        {true, "COAT_NAME   A   2\nX   .1\n", "test.txt, line 3"},
        {true, "COAT_NAME   A   2\nX   .1\n\nY   .1\n", "test.txt, line 3"},
        {true, "COAT_NAME   A   1\nX .1\n", "test.txt, line 2"},
        {true, "JUNK\n", "test.txt, line 1"},
        {false, "MAT   M\n0.5   1.5\n", "test.txt, line 2"},
        {false, "MAT\n", "test.txt, line 1"},
        {false, manyLines, "test.txt, line 152"},
        {true, "\nCOAT_NAME   " + std::string(1 << 20, 'N') + "   1\nX   .1\n",
         "test.txt, line 2: a name longer than 256 characters"},
        {true, "COAT_NAME   A   1\n" + std::string(257, 'X') + "   .1\n",
         "test.txt, line 2: a name longer than 256 characters"},
        {false, "MAT   " + std::string(257, 'M') + "\n0.5   1.5   0\n",
         "test.txt, line 1: a name longer than 256 characters"},
    };
    for (const Case& c : cases) {
        try {
            if (c.catalog)
                parseCoatingCatalog(c.text, kFile);
            else
                parseMaterialFile(c.text, kFile);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const CoatingFileError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.where, 0), 0u) << error.what();
        }
    }
    EXPECT_THROW(readCoatingCatalog("/nonexistent/folder"), CoatingFileError);
}

TEST(CoatingLoad, LoadsChosenCoatingsAndRefusesWhatTheFilesLack) {
    const CoatingFolder folder(
        "\r\nCOAT_NAME   AR   1\r\nGLASSY   .1\r\n\r\nCOAT_NAME   MG   1\r\nMGF2_ML   .1\r\n"
        "\r\nCOAT_NAME   LOST   1\r\nNOWHERE   .1\r\n\r\nCOAT_NAME   BARE   0\r\n"
        "\r\nCOAT_NAME   NODATA   1\r\nTHIN   .1\r\n",
        kTwoLineMaterial + "\r\nMAT   THIN\r\n");
    CoatingData data;
    data.CoatName[1] = "OLD";
    SurfaceCoatedFlags coated;
    MaterialTables tables;
    {
        CoatingSources sources(folder.path());
        const std::vector<std::string> entries = {"AR", "NONE", "MG", "BARE"};
        LoadSurfaceCoatings(entries, sources, data, coated, tables);
    }
    EXPECT_TRUE(coated[1] && !coated[2] && coated[3] && coated[4]);
    EXPECT_EQ(data.CoatName[1], "AR");
    EXPECT_EQ(data.LayerCount[4], 0);
    const std::vector<FilmLayer> ar = layerStackAt(data, tables, 1, 0.5);
    ASSERT_EQ(ar.size(), 1u);
    EXPECT_NEAR(ar[0].n, 1.48, 1e-12);
    EXPECT_NEAR(layerStackAt(data, tables, 3, 0.55)[0].n, 1.384425, 1e-6);

    struct Refusal {
        std::string entry;
        std::string message;
    };
    for (const Refusal& r :
         {Refusal{"GONE", "Coating \"GONE\" of surface 2 is not in ORVEX_COATING.ctg"},
          Refusal{"LOST", "Material \"NOWHERE\" of coating \"LOST\" is not in COATING_MATERIAL.txt"},
          Refusal{"NODATA", "Material \"THIN\" has no data lines in COATING_MATERIAL.txt"}}) {
        CoatingSources sources(folder.path());
        const std::vector<std::string> entries = {"MG", r.entry};
        try {
            LoadSurfaceCoatings(entries, sources, data, coated, tables);
            ADD_FAILURE() << r.entry;
        } catch (const CoatingFileError& error) {
            EXPECT_EQ(error.what(), r.message);
        }
        EXPECT_EQ(data.CoatName[1], "AR") << "nothing half-loaded";
        EXPECT_FALSE(coated[2]);
    }
    // Nothing coated: neither file is read.
    CoatingSources nowhere("/nonexistent/folder");
    const std::vector<std::string> none = {"NONE", "NONE"};
    EXPECT_NO_THROW(LoadSurfaceCoatings(none, nowhere, data, coated, tables));
}

TEST(CoatingLoad, ShippedCoatingsLoadAndAluminiumReflects) {
    CoatingSources sources(ORVEX_SOURCE_DATA_DIR);
    const std::vector<std::string> names = sources.catalog().names();
    ASSERT_FALSE(names.empty());
    CoatingData data;
    SurfaceCoatedFlags coated;
    MaterialTables tables;
    LoadSurfaceCoatings(names, sources, data, coated, tables);
    EXPECT_EQ(sources.materials().find(kBuiltInMgF2) != nullptr, true);

    const std::vector<std::string> mirror = {"ALUMINUM"};
    LoadSurfaceCoatings(mirror, sources, data, coated, tables);
    for (double wl = 0.4; wl <= 0.7001; wl += 0.05) {
        const std::vector<FilmLayer> layers = layerStackAt(data, tables, 1, wl);
        EXPECT_GT(surfaceRT(layers, 1, -1, 1, static_cast<float>(wl)).ReflUnpol, 0.85) << wl;
    }
    // The shipped antireflection layer lowers the reflection of crown glass well below bare 4 %.
    const std::vector<std::string> ar = {"MGF2_AR"};
    LoadSurfaceCoatings(ar, sources, data, coated, tables);
    EXPECT_LT(surfaceRT(layerStackAt(data, tables, 1, 0.55), 1, 1.52, 1, 0.55f).ReflUnpol, 0.015);
}
