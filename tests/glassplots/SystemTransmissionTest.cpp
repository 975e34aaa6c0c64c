/*
 * Checks the system transmission calculation from glass tables up to the rows of the result table.
 * InternalTransmittance interpolates a glass's tabulated transmittance at a wavelength and
 * rescales it to a path length. The tables come from catalog registers or from
 * LoadGlassTransmissionTables, which reads each glass medium's entries from catalog files.
 * fillTransmissionPupil lays out a square lattice of pupil rays inside a circle.
 * traceTransmissionPass follows those rays surface by surface, applying Fresnel losses, coatings,
 * absorption and aperture stops. transmissionOfField repeats the pass for each wavelength in use
 * and averages the totals, and transmissionColumn lays a field's results out as labelled rows.
 */
#include "glassplots/SystemTransmission.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <vector>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace orvex::glassplots {
namespace {

// Surface 2 sits behind the glass of row 1: (0.4 µm, 0.90, 10 mm) and (0.7 µm, 0.99, 25 mm).
GlassTransmTables twoEntryGlass() {
    // Tables are indexed by medium row, and surface s takes the table of row s−1. Row 1 therefore
    // serves surface 2.
    GlassTransmTables tables(3);
    tables[1] = {{0.4, 0.7}, {0.90, 0.99}, {10, 25}};
    return tables;
}

TEST(SystemTransmission, InternalTransmittanceInterpolatesAndScalesByTheLowerEntry) {
    const GlassTransmTables tables = twoEntryGlass();
    struct Case {
        double wavelengthUm, pathMm, expected;
    };
    // At 0.55 µm, halfway between the entries, the interpolated value is 0.945 for the lower
    // entry's 10 mm. A 20 mm path gives 0.945² = 0.893025, and the sign of the path is ignored. A
    // zero path gives 1, and wavelengths outside the table give 0. Exactly at 0.7 µm the 25 mm
    // entry applies, so 50 mm gives 0.99².
    for (const Case c : {Case{0.55, 20, 0.893025}, Case{0.55, -20, 0.893025}, Case{0.4, 10, 0.90},
                         Case{0.4, -10, 0.90}, Case{0.55, 0, 1.0}, Case{0.3, 10, 0.0}, Case{0.71, 10, 0.0},
                         Case{0.7, 25, 0.99}, Case{0.7, -50, 0.99 * 0.99}}) {
        SCOPED_TRACE(testing::Message() << c.wavelengthUm << " um over " << c.pathMm << " mm");
        EXPECT_NEAR(InternalTransmittance(tables, 2, c.wavelengthUm, c.pathMm), c.expected, 1e-12);
    }
}

TEST(SystemTransmission, AMediumWithoutTableCountsNoAbsorption) {
    const GlassTransmTables tables = twoEntryGlass();
    EXPECT_EQ(InternalTransmittance(tables, 1, 0.55, 5), 1.0); // row 0 has no table
    EXPECT_EQ(InternalTransmittance(tables, 9, 0.55, 5), 1.0); // beyond the rows held
    GlassTransmTables single(2);
    // With a single entry only its exact wavelength is covered; any other wavelength falls outside
    // the table and gives 0.
    single[1] = {{0.5}, {0.8}, {10}};
    EXPECT_NEAR(InternalTransmittance(single, 2, 0.5, 10), 0.8, 1e-12);
    EXPECT_EQ(InternalTransmittance(single, 2, 0.6, 10), 0.0);
}

TEST(SystemTransmission, AReferenceThicknessOfZeroIsReported) {
    GlassTransmTables tables(2);
    tables[1] = {{0.4, 0.7}, {0.9, 0.99}, {0, 25}};
    // The lower entry's reference thickness is the divisor of the path, so a 0 there throws
    // instead of returning a value.
    EXPECT_THROW(InternalTransmittance(tables, 2, 0.5, 10), DivisionByZeroError);
}

TEST(SystemTransmission, TableFromCatalogRegistersKeepsFileOrder) {
    glass::GlassRegisters regs;
    // The registers count from 1 and TransmCount says how many entries are used. The resulting
    // table must give the same 0.893025 as the hand-built one.
    regs.TransmWL[1] = 0.4;
    regs.TransmInternal[1] = 0.9;
    regs.TransmThickness[1] = 10;
    regs.TransmWL[2] = 0.7;
    regs.TransmInternal[2] = 0.99;
    regs.TransmThickness[2] = 25;
    regs.TransmCount = 2;
    const GlassTransmTable t = glassTransmTableOf(regs);
    GlassTransmTables tables(2);
    tables[1] = t;
    EXPECT_NEAR(InternalTransmittance(tables, 2, 0.55, 20), 0.893025, 1e-12);
}

TEST(SystemTransmission, PupilLatticeCountsAndOrder) {
    auto set = std::make_unique<PupilRaySet>();
    // A radius of 10 on a half-width of 6 puts lattice points 10/6 apart and keeps those with i² +
    // j² ≤ 36. There are 113 such points. They are stored from index 1, and index 0 is left at the
    // centre.
    EXPECT_EQ(fillTransmissionPupil(10, *set), 113);
    EXPECT_EQ(set->GridHalf, 6);
    EXPECT_EQ(set->PupilX[0], 0.0);
    EXPECT_EQ(set->PupilY[0], 0.0);
    // First row is the top (j = 6) holding only its centre; the row below starts at i = -3.
    EXPECT_NEAR(set->PupilX[1], 0.0, 1e-12);
    EXPECT_NEAR(set->PupilY[1], 10.0, 1e-12);
    EXPECT_NEAR(set->PupilX[2], -3 * 10.0 / 6, 1e-12);
    EXPECT_NEAR(set->PupilY[2], 5 * 10.0 / 6, 1e-12);
    EXPECT_NEAR(set->PupilX[113], 0.0, 1e-12);
    EXPECT_NEAR(set->PupilY[113], -10.0, 1e-12);
    for (int r = 1; r <= 113; ++r)
        EXPECT_LE(std::hypot(set->PupilX[r], set->PupilY[r]), 10.0 + 1e-9) << r;

    // The value 37 is reached by (±1, ±6) and (±6, ±1), eight points in all, which turns 113 into
    // 121.
    EXPECT_EQ(fillTransmissionPupil(0.1, *set), 121); // the allowance admits i² + j² = 37
    EXPECT_EQ(fillTransmissionPupil(100, *set), 113);
}

TEST(SystemTransmission, GlassTablesGoOnPastADirectMediumAndNameUnlistedGlasses) {
    // The process id keeps folders of concurrent test runs apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvex_transm_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "ORVEX_SCHOTT.gls") << "GLASS N-BK7\nTRANSM 0.4 0.90 10\nTRANSM 0.7 0.99 25\n";
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 5;
    // Surface 1 is a direct-index medium, surface 3 is N-BK7 from the written file, and surface 4
    // names a glass the file does not list.
    lens->Medium[1] = MediumCode::Direct;
    lens->Medium[2] = MediumCode::AirPositive;
    lens->Medium[3] = MediumCode::Schott;
    lens->GlassSchott[3] = "N-BK7";
    lens->Medium[4] = MediumCode::Schott;
    lens->GlassSchott[4] = "NOSUCH";
    const GlassTableLoad load = LoadGlassTransmissionTables(*lens, folder.string());
    // The tables are already held in the result, so the folder can go before the checks; a failed
    // assertion then leaves no files behind.
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(load.directMedium);
    // An unlisted glass is reported as the catalog word followed by the glass name.
    EXPECT_EQ(load.unlisted, std::vector<std::string>{"SCHOTT NOSUCH"});
    // There is one table slot per surface plus row 0: 5 surfaces give 6.
    ASSERT_EQ(load.tables.size(), 6u);
    // Surface 4 lies behind the N-BK7 medium of surface 3, so it picks up the absorption of 20 mm
    // at 0.55 µm.
    EXPECT_NEAR(InternalTransmittance(load.tables, 4, 0.55, 20), 0.893025, 1e-12);
    EXPECT_EQ(InternalTransmittance(load.tables, 2, 0.55, 20), 1.0); // the DIRECT medium
    EXPECT_EQ(InternalTransmittance(load.tables, 5, 0.55, 20), 1.0); // the unlisted glass
}

// Plane surfaces 20 mm apart in a beam of half-diameter 10 along the axis.
struct PlaneSystem {
    // Surfaces are added flat, each followed by 20 mm. index[0] is the object-space index 1.0, and
    // index[i] is the index after surface i.
    std::unique_ptr<LensSystem> lens = std::make_unique<LensSystem>();
    std::vector<double> index{1.0};
    std::unique_ptr<PupilRaySet> pupil = std::make_unique<PupilRaySet>();
    int rays = fillTransmissionPupil(10, *pupil);

    // Each call appends the next surface, records its index in both the lens and the index list,
    // and returns the system so calls can be chained.
    PlaneSystem& add(double indexAfter, double semiDiam = 50, float type = surface_type::Sphere) {
        const int i = ++lens->SurfaceCount;
        lens->Thickness[i] = 20;
        lens->IndexWL1[i] = indexAfter;
        lens->SemiDiam[i] = semiDiam;
        lens->SurfaceType[i] = type;
        lens->TiltOrder[i] = 1;
        index.push_back(indexAfter);
        return *this;
    }
    TransmissionPass run(const GlassTransmTables& glass = {},
                         const std::vector<SurfaceCoating>& coatings = {}) {
        // Every pass traces at 0.55 µm with default trace settings and the current pupil ray
        // count.
        return traceTransmissionPass(*lens, index, TraceSettings{}, *pupil, rays, glass, coatings, 0.55);
    }
};

TEST(SystemTransmission, BareSurfacesMirrorsAndDummies) {
    PlaneSystem plate; // glass given by its index alone: no absorption counted
    // At normal incidence from 1.5 to 1 the reflectance is (0.5/2.5)² = 0.04. Each face passes
    // 0.96, and the two faces give 0.9216.
    plate.add(1.5).add(1);
    TransmissionPass pass = plate.run();
    EXPECT_NEAR(pass.surfaceMean[1], 0.96, 1e-12);
    EXPECT_NEAR(pass.surfaceMean[2], 0.96, 1e-12);
    EXPECT_NEAR(pass.total, 0.92160, 1e-6);

    PlaneSystem mirrorAndDummy;
    // A surface with air on both sides is a dummy that passes everything. An index of −1 after the
    // surface makes a mirror, which passes 0.94 here.
    mirrorAndDummy.add(1).add(-1);
    pass = mirrorAndDummy.run();
    EXPECT_EQ(pass.surfaceMean[1], 1.0);
    EXPECT_NEAR(pass.surfaceMean[2], 0.94, 1e-12);
    EXPECT_NEAR(pass.total, 0.94, 1e-6);

    PlaneSystem absorbing; // 20 mm of glass at 0.55 µm: 0.945 per 10 mm
    absorbing.add(1.5).add(1);
    GlassTransmTables glass(2);
    glass[1] = {{0.4, 0.7}, {0.90, 0.99}, {10, 25}};
    pass = absorbing.run(glass);
    // The glass between the surfaces is charged at surface 2, the surface behind it: 0.96 times
    // the 0.893025 of 20 mm.
    EXPECT_NEAR(pass.surfaceMean[2], 0.96 * 0.893025, 1e-9);
}

TEST(SystemTransmission, ABlockedRayCountsWhereItIsStoppedAndNotAfter) {
    // Surface 4 plane, then a sphere of radius 6 that the rays beyond 6 mm, stopped at surface 3, miss.
    for (const double radius4 : {0.0, 6.0}) {
        SCOPED_TRACE(radius4);
        PlaneSystem sys;
        sys.add(1).add(1).add(1, 5).add(1).add(1);
        sys.lens->Radius[4] = radius4;
        const TransmissionPass pass = sys.run();
        int passing = 0;
        for (int r = 1; r <= sys.rays; ++r) {
            // Lattice points with i² + j² = 9 lie exactly 5 from the axis; the next ones out lie
            // at 10/6·√10 ≈ 5.27. The 5.1 threshold separates the rays that pass the semi-diameter
            // 5 from those that do not.
            const bool inside = std::hypot(sys.pupil->PupilX[r], sys.pupil->PupilY[r]) <= 5.1;
            passing += inside ? 1 : 0;
            // Once a ray is stopped, every later surface records 0 for it.
            EXPECT_EQ(pass.at(r, 2), 1.0);
            for (int f = 3; f <= 5; ++f)
                EXPECT_EQ(pass.at(r, f), inside ? 1.0 : 0.0) << r << " at " << f;
        }
        ASSERT_GT(passing, 0);
        ASSERT_LT(passing, sys.rays);
        EXPECT_NEAR(pass.surfaceMean[3], static_cast<double>(passing) / sys.rays, 1e-12);
        // A surface's mean runs only over the rays that reach it, so surfaces 4 and 5 show 1.0
        // while the total falls to the passing fraction.
        EXPECT_EQ(pass.surfaceMean[4], 1.0);
        EXPECT_EQ(pass.surfaceMean[5], 1.0);
        EXPECT_NEAR(pass.total, static_cast<double>(passing) / sys.rays, 1e-6);
    }
    // A ray no aperture stopped that misses a surface is a fault of the design, reported.
    PlaneSystem open;
    open.add(1).add(1);
    // With every semi-diameter at 50, no aperture stops the outer rays, and the radius-6 sphere of
    // surface 2 is missed instead.
    open.lens->Radius[2] = 6;
    EXPECT_THROW(open.run(), RayFailureError);
}

TEST(SystemTransmission, AnObscurationScreenPassesRaysExactlyAtItsTwoRadii) {
    PlaneSystem sys;
    sys.add(1, 10, surface_type::ObsScreen);
    // The screen's outer semi-diameter of 10 and inner radius of 5 define the annulus it stops.
    sys.lens->ObsInner[1] = 5;
    const double rho[] = {5, 10, 7, 2, 10.05};
    const double expected[] = {1, 1, 0, 1, 1}; // it stops only its annulus
    // The lattice is replaced by five hand-placed rays at the chosen radii.
    sys.rays = 5;
    for (int r = 1; r <= 5; ++r) {
        sys.pupil->PupilX[r] = 0;
        sys.pupil->PupilY[r] = rho[r - 1];
    }
    const TransmissionPass pass = sys.run();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(pass.at(r, 1), expected[r - 1]) << rho[r - 1];
}

TEST(SystemTransmission, ASurfaceNoRayReachesShowsZeroAndTheRunGoesOn) {
    PlaneSystem sys;
    sys.add(1).add(1, 0.01).add(1);
    for (int r = 1; r <= sys.rays; ++r)
        sys.pupil->PupilX[r] += 1; // keep even the centre ray off the tiny aperture
    const TransmissionPass pass = sys.run();
    EXPECT_EQ(pass.surfaceMean[1], 1.0);
    EXPECT_EQ(pass.surfaceMean[2], 0.0);
    // A surface that no ray reaches records 0 rather than an undefined mean.
    EXPECT_EQ(pass.surfaceMean[3], 0.0);
    EXPECT_EQ(pass.total, 0.0f);
}

TEST(SystemTransmission, AnAntireflectionLayerRaisesTheFactorAndACoatedMirrorReflects) {
    PlaneSystem sys;
    sys.add(1.5).add(1);
    std::vector<SurfaceCoating> coatings(3);
    // One layer of index 1.38 whose thickness times 1.38 is a quarter of 0.55 µm, the traced
    // wavelength.
    coatings[1] = {true, {{1.38, 0, 0.55 / (4 * 1.38)}}};
    const TransmissionPass pass = sys.run({}, coatings);
    EXPECT_GT(pass.surfaceMean[1], 0.98);
    EXPECT_NEAR(pass.surfaceMean[2], 0.96, 1e-12);

    // A coated dummy in air transmits everything; a coated mirror in air gives its reflectance.
    PlaneSystem mirror;
    mirror.add(1).add(-1);
    std::vector<SurfaceCoating> metal(3);
    metal[1] = {true, {{1.38, 0, 0.1}}};
    // Surface 1 is a dummy with a coating; surface 2 is a mirror carrying a layer of index 1.0
    // with a non-zero second value.
    metal[2] = {true, {{1.0, 6.0, 0.1}}};
    const TransmissionPass m = mirror.run({}, metal);
    EXPECT_EQ(m.surfaceMean[1], 1.0);
    EXPECT_GT(m.surfaceMean[2], 0.5);
    EXPECT_LT(m.surfaceMean[2], 1.0);

    // A coating of no layers is the bare surface, as the coating windows show it.
    std::vector<SurfaceCoating> empty(3, SurfaceCoating{true, {}});
    EXPECT_NEAR(sys.run({}, empty).surfaceMean[1], 0.96, 1e-12);
    EXPECT_NEAR(mirror.run({}, empty).surfaceMean[2], 0.94, 1e-12);
}

TEST(SystemTransmission, TheMgF2AntireflectionCoatingRaisesALensSurfaceFactor) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvex_transm_coat_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Both files are written in binary mode so their CRLF line endings reach the reader unchanged.
    std::ofstream(folder / std::string(coating::kCoatingFileName), std::ios::binary)
        << "\r\nCOAT_NAME   MGF2   1\r\nMGF2_ML   .0993\r\n";
    std::ofstream(folder / std::string(coating::kMaterialFileName), std::ios::binary)
        << "MAT   MGF2_ML\r\n0.4   1.38   0\r\n0.7   1.38   0\r\n";
    PlaneSystem sys;
    sys.add(1.5).add(1);
    sys.lens->WLCount = 1;
    sys.lens->WL[1] = 0.55f;
    auto data = std::make_unique<coating::CoatingData>();
    coating::CoatingSources sources(folder.string());
    const std::vector<std::string> entries{"MGF2", "NONE"};
    // entries[0] is the coating of surface 1 and entries[1] that of surface 2. The result is
    // indexed by wavelength from 1 and then by surface from 1.
    const auto coatings = loadTransmissionCoatings(*sys.lens, entries, sources, *data);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(coatings.size(), 2u);
    EXPECT_TRUE(coatings[1][1].coated);
    EXPECT_FALSE(coatings[1][2].coated);
    // The settings use an entrance pupil of 0 and field 1, and passes[0] is the pass at wavelength
    // 1.
    const FieldTransmission field = transmissionOfField(*sys.lens, transmissionFieldSettings(*sys.lens, 0, 1),
                                                        *sys.pupil, sys.rays, {}, coatings);
    EXPECT_GT(field.passes[0].surfaceMean[1], 0.985);
    EXPECT_NEAR(field.passes[0].surfaceMean[2], 0.96, 1e-9);
}

TEST(SystemTransmission, TheWavelengthMeanRunsOverTheWavelengthsInUse) {
    PlaneSystem sys;
    sys.add(1.5).add(1);
    LensSystem& lens = *sys.lens;
    lens.WLCount = 2;
    lens.WL[1] = 0.55f;
    lens.WL[2] = 0.55f; // equal wavelengths keep their own results
    lens.WL[3] = 0.60f; // beyond the count: not computed even with indices present
    for (int k = 2; k <= 3; ++k) {
        // indexArray(lens, k) holds the indices after each surface at wavelength k. At wavelength
        // 2 the plate has index 2.0, which reflects (1/3)² = 1/9 per face.
        indexArray(lens, k)[1] = k == 2 ? 2.0 : 1.5;
        indexArray(lens, k)[2] = 1;
    }
    GlassTransmTables glass(2);
    glass[1] = {{0.4, 0.7}, {0.90, 0.99}, {10, 25}};
    const FieldTransmission field =
        transmissionOfField(lens, transmissionFieldSettings(lens, 0, 1), *sys.pupil, sys.rays, glass, {});
    ASSERT_EQ(field.passes.size(), 2u);
    const double bare15 = 0.96 * 0.96 * 0.893025;
    // The absorption factor is the same for both passes, because both wavelengths are 0.55 µm.
    const double bare20 = (1 - 1.0 / 9) * (1 - 1.0 / 9) * 0.893025;
    EXPECT_NEAR(field.passes[0].total, bare15, 1e-5);
    EXPECT_NEAR(field.passes[1].total, bare20, 1e-5);
    // The field mean is the plain average of the two pass totals.
    EXPECT_NEAR(field.meanTotal, (bare15 + bare20) / 2, 1e-5);
}

TEST(SystemTransmission, FieldSettingsFollowTheirOwnFieldPoint) {
    auto lens = std::make_unique<LensSystem>();
    // The beam direction cosines follow from a field angle of 30: sin 30° = 0.5 and cos 30° =
    // √0.75.
    lens->FieldY3 = 30;
    TraceSettings s = transmissionFieldSettings(*lens, 5, 3);
    EXPECT_NEAR(s.beamM, 0.5, 1e-12);
    EXPECT_NEAR(s.beamN, std::sqrt(0.75), 1e-12);
    // The second argument becomes the entrance pupil in mm.
    EXPECT_EQ(s.entrancePupilMm, 5.0);
    EXPECT_FALSE(s.traceToImage);

    lens->ObjectDistance = 500;
    lens->ObjectHeight = 40;
    lens->FieldY2 = 28;
    s = transmissionFieldSettings(*lens, 0, 2);
    // With a finite object distance, the object height comes from the chosen field's FieldY2 of
    // 28, not from ObjectHeight.
    EXPECT_EQ(s.objectHeightMm, 28.0);
}

TEST(SystemTransmission, ThreeSurfacesAndTwoWavelengthsFillRowsOneToTwelve) {
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 3;
    lens->WLCount = 2;
    lens->WL[1] = 0.5875618f;
    lens->WL[2] = 0.486f;
    FieldTransmission field;
    for (const float total : {0.9f, 0.8f}) {
        TransmissionPass pass;
        pass.surfaceCount = 3;
        pass.surfaceMean = {0, 0.96, 1, 0.94};
        pass.total = total;
        field.passes.push_back(pass);
    }
    field.meanTotal = 0.85f;
    using K = TransmissionRowKind;
    // Each wavelength takes a block of SurfaceCount + 2 rows: a header, one row per surface and a
    // total. Two blocks fill rows 1 to 10, row 11 stays blank and row 12 holds the field mean.
    // Values are written with five decimals.
    const std::vector<std::tuple<int, std::string, std::string, K>> expected = {
        {1, "WL    0.5875618", "", K::Wavelength},         {2, "           Srf. 1", "0.96000", K::Surface},
        {3, "           Srf. 2", "1.00000", K::Surface},   {4, "           Srf. 3", "0.94000", K::Surface},
        {5, "TOTAL TRANSM.", "0.90000", K::PassTotal},     {6, "WL    0.486", "", K::Wavelength},
        {7, "           Srf. 1", "0.96000", K::Surface},   {8, "           Srf. 2", "1.00000", K::Surface},
        {9, "           Srf. 3", "0.94000", K::Surface},   {10, "TOTAL TRANSM.", "0.80000", K::PassTotal},
        {12, "TOTAL WL TRANSM.", "0.85000", K::FieldMean},
    };
    std::vector<std::tuple<int, std::string, std::string, K>> rows;
    for (const TransmissionRow& r : transmissionColumn(*lens, field))
        rows.emplace_back(r.row, r.label, r.value, r.kind);
    EXPECT_EQ(rows, expected);
    // The table must have rows for indices up to 12 plus the header row 0, so at least 13.
    EXPECT_GE(transmissionTableRows(*lens), 13);
}

} // namespace
} // namespace orvex::glassplots
