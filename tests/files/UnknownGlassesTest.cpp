#include "files/UnknownGlasses.h"

#include "designs/ReferenceDesigns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace orvex;

// Only a catalog medium whose name its own catalog lacks is reported; air, DIRECT, a known glass and a
// name held by another catalog's slot are not.
TEST(UnknownGlasses, OpenNamesEverySurfaceWhoseGlassNoCatalogHolds) {
    LensSystem lens;
    lens.SurfaceCount = 6;
    lens.Medium[1] = MediumCode::Schott;
    lens.GlassSchott[1] = "N-BK7";
    lens.Medium[2] = MediumCode::AirPositive;
    lens.Medium[3] = MediumCode::Schott;
    lens.GlassSchott[3] = "N-BK7X";
    lens.Medium[4] = MediumCode::Direct;
    lens.Medium[5] = MediumCode::Ohara;
    lens.GlassOhara[5] = "N-BK7";
    lens.GlassSchott[5] = "N-BK7";
    lens.Medium[6] = MediumCode::Corning;
    lens.GlassCorning[6] = "0";
    EXPECT_EQ(files::unknownGlassNotice(lens),
              "No catalog holds the glass of these surfaces; they keep the indices stored in the file:\n"
              "Glass \"N-BK7X\" is not in the SCHOTT catalog (surface 3)\n"
              "Glass \"N-BK7\" is not in the OHARA catalog (surface 5)\n"
              "Glass \"0\" is not in the CORNING catalog (surface 6)");

    lens.SurfaceCount = 2;
    EXPECT_EQ(files::unknownGlassNotice(lens), "");
}

// A new user opens the samples from the program's folder, where File > Open starts.
TEST(SampleDesigns, EveryReferenceDesignShipsInTheProgramFolder) {
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    };
    for (std::string_view name : testdesigns::kReferenceDesigns) {
        const std::filesystem::path sample =
            std::filesystem::path(ORVEX_PROGRAM_DIR) / (std::string(name) + ".ovx");
        ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
        EXPECT_EQ(bytes(sample), bytes(testdesigns::referenceDesignPath(name))) << name;
    }
}
