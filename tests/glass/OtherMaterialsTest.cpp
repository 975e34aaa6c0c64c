/*
 * Checks the special-materials catalog of 18 entries, whose rows mix formula codes 1, 2 and 3 and
 * carry only D0 among the thermal constants. kMaterials holds each row as the lookups must
 * reproduce it. The tests compare name order, exact slot contents, the index's independence from
 * the K3 and K7 slots, an infrared index, the vacuum row and the published nd and vd, then load
 * transmission tables from the program folder. Each test fills its own GlassRegisters record and
 * reads the slots written by the lookup it calls.
 */
#include "CatalogSourceCheck.h"
#include "glass/CatalogTable.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {
namespace {

using testing::SourceValue;

// Published values, one per material; exactly 18 are required.
constexpr SourceValue kPublished[] = {
#include "OtherMaterialsSourceValues.inc"
};

// One expected row: six coefficients for slots K0, K1, K2, K4, K5 and K6, then D0, the expansion
// scaled by 1e6 and the density.
struct Material {
    const char* name;
    int formulaCode;
    double k0, k1, k2, k4, k5, k6;
    double d0, tceE6, density;
};

// Catalog order; the 17th row, SAPPHIRE, is the one position 17 selects.
constexpr Material kMaterials[] = {
    {"ACRYLIC", 1, 2.16330492, 0.0256700975, 0.0002842279, 0.0136580764, -0.00280976174, -9.02124935e-06,
     -0.0002592, 60, 1.18},
    {"CAF2", 2, 0.5675888, 0.4710914, 3.8484723, 0.00252643, 0.010078333, 1200.556, -2.662e-05, 18.9, 3.181},
    {"COC", 1, 2.28448546, 0.0373493703, 0.00173289808, 0.0102952211, -0.00928409653, -0.000115203047,
     -0.0002278, 60, 1.02},
    {"PMMA", 1, 2.1864582, 0.014155787, 7.7664259e-05, -0.00024475348, -0.00044329781, -2.9936382e-06, 0, 0,
     1.16},
    {"POLYCARB", 1, 2.42838566, 0.0287574474, 0.000148358968, -3.86116645e-05, -0.000197897366,
     1.38651935e-06, -0.0002273, 67, 1.25},
    {"POLYSTYR", 1, 2.44598368, 0.0272988569, 8.88934888e-05, 2.21428933e-05, 0.000301210852, -1.75707929e-06,
     -0.0002943, 90, 1.05},
    {"QUARTZ", 1, 2.35676495, 0.0108741656, 1.08609346e-05, -0.0113996924, 3.32066914e-05, -3.10123984e-07,
     -1.487e-05, 0.55, 2.65},
    {"SAN", 1, 2.38687023, 0.0229467817, 2.67577106e-05, -0.00123063994, 0.000369810122, 2.84806182e-06,
     -0.0002399, 64, 1.07},
    {"SEAWATER", 1, 1.78736713, 0.00147685351, -0.000162869896, -0.0165099148, 0.00140145252, 8.41096684e-06,
     0, 0, 1},
    {"SILICA", 2, 0.6961663, 0.4079426, 0.8974794, 0.004679148, 0.01351206, 97.934, 2.237e-05, 0.51, 2.2},
    {"VACUUM", 2, -9.983407e-05, -0.0031144725, 0.00267863389, -0.00531510156, 0.0103934642, 0.0107652513, 0,
     0, 1},
    {"WATER", 1, 1.75972105, 0.00793533773, 8.05068807e-05, -0.0112081602, -0.000413306965, -4.54289876e-06,
     0, 0, 1},
    {"AMTIR-1", 3, 2.51253618, 0.0686942636, 0.0211563734, -0.000155048679, -4.35296121e-08, 1.99858193e-10,
     7.05e-05, 12, 4.41},
    {"BAF2", 2, 0.643356, 0.506762, 3.8261, 0.00334, 0.01203, 2151.6981, -4.46e-05, 18.4, 4.886},
    {"CLEARTRAN", 2, 0.563722377, 3.53825518, 2.77421886, 0.0868376965, 0.0283234119, 1168.10941, 4.33e-05,
     6.3, 4.09},
    {"MGF2", 2, 0.48755108, 0.39875031, 2.3120353, 0.0018821784, 0.00895188847, 566.135591, -2.5e-07, 9.4,
     3.171},
    {"SAPPHIRE", 2, 1.023798, 1.058264, 5.280792, 0.00377588, 0.0122544, 321.3616, 1.8e-05, 6.65, 3.987},
    {"ZNS", 3, 2.25967042, 0.0308908108, 0.00104615832, -0.000567944951, -1.7888889e-07, -1.48598858e-09,
     4.4e-05, 6.6, 4.09},
};

TEST(SpecialCatalog, ListsTheEighteenMaterialsInOrderAllStandard) {
    ASSERT_EQ(std::size(kMaterials), 18u);
    testing::expectAllStandardInOrder(GlassNameSpecial, std::span<const Material>(kMaterials));
    GlassRegisters regs;
    regs.GlassKey = 17.0;
    GlassNameSpecial(regs);
    EXPECT_EQ(regs.GlassName, "SAPPHIRE");
}

// The rows carry no K3 and K7 and no thermal constant beyond D0: the lookups leave K3 and K7 as an
// earlier glass left them and clear D1 to LambdaTK.
TEST(SpecialCatalog, EveryRowIsHeldExactly) {
    for (const Material& m : kMaterials) {
        SCOPED_TRACE(m.name);
        ASSERT_NE(findGlass(specialTable(), m.name), nullptr);
        EXPECT_EQ(findGlass(specialTable(), m.name)->formulaCode, m.formulaCode);

        GlassRegisters regs;
        regs.GlassKey = m.name;
        regs.Wavelength = 0.5875618f;
        // Distinct nonzero seeds in K3 and K7 and 9 in the thermal slots let the checks tell kept,
        // cleared and written slots apart.
        regs.K3 = 0.25;
        regs.K7 = 0.5;
        regs.D0 = regs.D1 = regs.D2 = regs.E0 = regs.E1 = regs.LambdaTK = 9;
        GlassIndexSpecial(regs);
        EXPECT_EQ(regs.GlassName, m.name);
        const std::vector<double> k{regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
        EXPECT_EQ(k, (std::vector<double>{m.k0, m.k1, m.k2, 0.25, m.k4, m.k5, m.k6, 0.5}));
        const std::vector<double> thermal{regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK};
        // D0 comes from the row, while D1 to LambdaTK come back as 0.
        EXPECT_EQ(thermal, (std::vector<double>{m.d0, 0, 0, 0, 0, 0}));

        GlassTceDensitySpecial(regs);
        // Expansion must equal tceE6 * 1e-6 bit for bit; rows listing 0 must give 0.
        EXPECT_EQ(regs.TCE, m.tceE6 * 1e-6);
        EXPECT_EQ(regs.Density, m.density);
    }
}

TEST(SpecialCatalog, IndexDoesNotDependOnSlotsAnEarlierGlassLeft) {
    for (const Material& m : kMaterials) {
        GlassRegisters clean, dirty;
        clean.GlassKey = dirty.GlassKey = m.name;
        clean.Wavelength = dirty.Wavelength = 0.4861327f;
        dirty.K3 = 1.5;
        dirty.K7 = 0.02;
        GlassCoefficientsSpecial(clean);
        GlassCoefficientsSpecial(dirty);
        // Bit-equal indices show that the index formula never reads K3 or K7, whatever an earlier
        // glass stored there.
        EXPECT_EQ(clean.Index, dirty.Index) << m.name;

        // At the reference temperature and normal pressure D0 has no effect.
        GlassIndexSpecial(clean);
        EXPECT_NEAR(clean.Index, dirty.Index, 5e-11) << m.name;
    }
}

TEST(SpecialCatalog, HerzbergerMaterialsInTheInfrared) {
    GlassRegisters regs;
    regs.GlassKey = "AMTIR-1";
    regs.Wavelength = 10;
    GlassCoefficientsSpecial(regs);
    // AMTIR-1 uses formula code 3, and its relative index at 10 µm is pinned exactly.
    EXPECT_EQ(regs.Index, 2.49748513);
}

TEST(SpecialCatalog, VacuumIsSlightlyBelowAirAtEveryWavelength) {
    for (float wavelengthUm : {0.36f, 0.4861327f, 0.5875618f, 1.0f, 2.5f, 5.0f, 10.0f}) {
        GlassRegisters regs;
        regs.GlassKey = "VACUUM";
        regs.Wavelength = wavelengthUm;
        GlassIndexSpecial(regs);
        // VACUUM's index is relative to the surrounding air, hence about 3e-4 below 1 at every
        // wavelength from 0.36 to 10 µm.
        EXPECT_LT(regs.Index, 1.0) << wavelengthUm;
        EXPECT_NEAR(regs.Index, 0.9997, 1e-4) << wavelengthUm;
    }
}

TEST(SpecialCatalog, NdAndVdAgreeWithThePublishedData) {
    ASSERT_EQ(std::size(kPublished), 18u);
    // AMTIR-1's published line holds placeholders (nd 1, vd 0); VACUUM's nF - nC is about -3e-6, too
    // small for its Abbe number to say anything.
    const std::string_view amtir[] = {"AMTIR-1"};
    const std::string_view amtirAndVacuum[] = {"AMTIR-1", "VACUUM"};
    // The third argument lists the materials whose nd is skipped and the fourth those whose vd is
    // skipped, matching the reasons above.
    testing::expectPublishedNdVd(GlassIndexSpecial, kPublished, amtir, amtirAndVacuum);
}

TEST(SpecialCatalog, TransmissionTablesComeFromTheProgramFolder) {
    GlassRegisters regs;
    regs.GlassKey = "VACUUM";
    GlassTransmissionSpecial(regs, ORVEX_PROGRAM_DIR);
    // VACUUM's table has 14 entries; the first lies at 0.334 µm with transmission 1 over thickness
    // 25.
    ASSERT_EQ(regs.TransmCount, 14);
    EXPECT_EQ(regs.TransmWL[1], 0.334);
    EXPECT_EQ(regs.TransmInternal[1], 1);
    EXPECT_EQ(regs.TransmThickness[1], 25);

    regs.GlassKey = "WATER";
    GlassTransmissionSpecial(regs, ORVEX_PROGRAM_DIR);
    // A material without a table leaves the count at 0.
    EXPECT_EQ(regs.TransmCount, 0);

    regs.GlassKey = "ZNS";
    // ZNS, the last row, must find its table too.
    GlassTransmissionSpecial(regs, ORVEX_PROGRAM_DIR);
    EXPECT_GT(regs.TransmCount, 0);
}

} // namespace
} // namespace orvex::glass
