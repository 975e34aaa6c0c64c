#include "base/FileAccess.h"
#include "core/RealRayLoop.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "glass/GlassCatalogs.h"
#include "predesign/CassegrainWizard.h"
#include "predesign/NewtonianWizard.h"

#include "DesignFixtures.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/OpdStatistics.h"
#include "designs/ReferenceDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// Builds the reference designs of tests/designs from their data and checks that the files there are what
// the writer makes of them. ORVEX_WRITE_REFERENCE_DESIGNS=1 rewrites the files instead.
using namespace orvex;
using namespace orvex::files;
using namespace orvex::files::testing;

namespace {

constexpr std::array<float, 3> kDFC = {0.5875618f, 0.4861327f, 0.6562725f};

LensSystem emptyDesign(int surfaces, const char* notes) {
    LensSystem lens;
    ClearDesign(lens);
    lens.Description = notes;
    lens.SurfaceCount = static_cast<std::int16_t>(surfaces);
    lens.WLCount = 3;
    for (int k = 1; k <= 3; ++k)
        lens.WL[k] = kDFC[k - 1];
    for (int i = 1; i <= surfaces + 1; ++i)
        lens.TiltOrder[i] = 1;
    lens.Temperature = 20;
    lens.Pressure = 1;
    return lens;
}

void setIndices(LensSystem& lens, int i, const std::array<double, 3>& n) {
    lens.IndexWL1[i] = n[0];
    lens.IndexWL2[i] = n[1];
    lens.IndexWL3[i] = n[2];
}

void setAir(LensSystem& lens, int i, bool negative) {
    const double n = negative ? -1.0 : 1.0;
    lens.Medium[i] = negative ? MediumCode::AirNegative : MediumCode::AirPositive;
    setIndices(lens, i, {n, n, n});
}

std::array<double, 3> schottIndices(const char* name) {
    std::array<double, 3> n{};
    for (int k = 0; k < 3; ++k) {
        glass::GlassRegisters regs;
        regs.GlassKey = name;
        regs.Wavelength = kDFC[k];
        glass::GlassIndexSchott(regs);
        n[k] = regs.Index;
    }
    return n;
}

void setSchott(LensSystem& lens, int i, const char* name) {
    lens.Medium[i] = MediumCode::Schott;
    lens.GlassSchott[i] = name;
    setIndices(lens, i, schottIndices(name));
}

// Records of a mirror-telescope wizard's hand-over, with the field as an angle.
LensSystem fromHandover(const predesign::PredesignHandover& h, const char* notes, double halfFieldDeg) {
    LensSystem lens = emptyDesign(3, notes);
    for (int i = 1; i <= 3; ++i) {
        const auto& s = h.surface(i);
        lens.SemiDiam[i] = numtext::readNumber(s.semiDiameter);
        const double r = numtext::readNumber(s.radius);
        lens.Radius[i] = r == 0 ? kFlatRadius : r;
        lens.Thickness[i] = numtext::readNumber(s.thickness);
        setAir(lens, i, s.medium == predesign::kMediumAirNegative);
        lens.SurfaceType[i] = static_cast<float>(s.surfaceType);
        lens.Conic[i] = s.conic;
        if (s.tiltA)
            lens.TiltA[i] = *s.tiltA;
    }
    lens.Stop = h.stopSurface;
    lens.BeamHalfDiam = numtext::readNumber(h.beamHalfDiameterText);
    lens.FieldY4 = halfFieldDeg;
    return lens;
}

LensSystem newtonian() {
    const auto h = predesign::newtonianHandover(predesign::computeNewtonian({1000, 200, 200, 20}));
    return fromHandover(*h, "Newtonian 200 mm f/5", 0.5);
}

LensSystem cassegrain() {
    const auto h = predesign::cassegrainHandover(predesign::computeCassegrain({3000, 1000, 250, 200, 30}),
                                                 predesign::CassegrainVariant::Classical);
    return fromHandover(*h, "Classical Cassegrain 250 mm, EFL 3000 mm", 0.25);
}

struct Paraxial {
    double efl = 0;
    double bfl = 0;
};

// y-nu trace of a centred system in wavelength 1 from a unit height, signed indices as the records hold.
Paraxial paraxial(const LensSystem& lens) {
    double y = 1, nu = 0, n = 1;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const double nAfter = lens.IndexWL1[i];
        const double c = std::fabs(lens.Radius[i]) >= kFlatRadius ? 0.0 : 1.0 / lens.Radius[i];
        nu -= y * (nAfter - n) * c;
        n = nAfter;
        if (i < lens.SurfaceCount)
            y += lens.Thickness[i] * nu / n;
    }
    return {-1.0 / nu, -y * n / nu};
}

// The classical Cooke triplet, stop on the flint's front face.
LensSystem cookeTriplet() {
    LensSystem lens = emptyDesign(6, "Cooke triplet 50 mm f/5");
    const double radius[] = {22.01359, -435.7604, -22.21328, 20.29192, 79.6836, -18.39533};
    const double thickness[] = {3.25896, 6.00755, 0.99997, 4.75041, 2.95208, 0};
    const double semiDiam[] = {7.2, 6.7, 4.8, 4.8, 6.6, 7.1};
    for (int i = 1; i <= 6; ++i) {
        lens.Radius[i] = radius[i - 1];
        lens.Thickness[i] = thickness[i - 1];
        lens.SemiDiam[i] = semiDiam[i - 1];
        lens.SurfaceType[i] = surface_type::Sphere;
        setAir(lens, i, false);
    }
    setSchott(lens, 1, "N-SK16");
    setSchott(lens, 3, "F2");
    setSchott(lens, 5, "N-SK16");
    lens.Stop = 3;
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 20;
    return lens;
}

// A cemented achromat of 100 mm, crown in front: for each front radius the other two make the C and F
// paraxial foci meet and the focal length 100 mm; of these the front radius is the one of highest on-axis
// Strehl ratio at the paraxial focus, where every window opens a design: its third-order spherical
// aberration balances the fifth with no defocus, so that the best focus lies within a hundredth of a
// millimetre of it. Front radius to 2 decimals, the others to 4.
LensSystem achromaticDoublet() {
    LensSystem lens = emptyDesign(3, "Achromatic doublet 100 mm f/4, N-BK7 / F2");
    const double radius[] = {44.44, -41.816, -802.3434};
    const double thickness[] = {6, 2.5, 0};
    for (int i = 1; i <= 3; ++i) {
        lens.Radius[i] = radius[i - 1];
        lens.Thickness[i] = thickness[i - 1];
        lens.SemiDiam[i] = 13;
        lens.SurfaceType[i] = surface_type::Sphere;
        setAir(lens, i, false);
    }
    setSchott(lens, 1, "N-BK7");
    setSchott(lens, 2, "F2");
    lens.Stop = 1;
    lens.BeamHalfDiam = 12.5;
    lens.FieldY4 = 1;
    return lens;
}

// A spherical mirror of radius 1000 mm with a plate at its centre of curvature whose fourth-order face
// makes up the sphere's spherical aberration: thickness h^4 / (4 (n - 1) R^3) more at height h.
LensSystem schmidtCamera(bool corrected = true) {
    LensSystem lens = emptyDesign(3, "Schmidt camera 100 mm f/5, N-BK7 corrector");
    const double radius[] = {kFlatRadius, kFlatRadius, -1000};
    const double thickness[] = {8, 992, 0};
    const double semiDiam[] = {50, 50.5, 86};
    for (int i = 1; i <= 3; ++i) {
        lens.Radius[i] = radius[i - 1];
        lens.Thickness[i] = thickness[i - 1];
        lens.SemiDiam[i] = semiDiam[i - 1];
        lens.SurfaceType[i] = surface_type::Sphere;
    }
    setSchott(lens, 1, "N-BK7");
    setAir(lens, 2, false);
    setAir(lens, 3, true);
    lens.SurfaceType[1] = surface_type::HighOrder;
    if (corrected)
        lens.A4[1] = numtext::roundTo(-1.0 / (4 * (lens.IndexWL1[1] - 1) * 1e9), 15); // to 1E-15 mm^-3
    lens.Stop = 1;
    lens.BeamHalfDiam = 50;
    lens.FieldY4 = 2;
    return lens;
}

std::map<std::string, LensSystem> referenceDesigns() {
    return {{"Newtonian", newtonian()},
            {"Cassegrain", cassegrain()},
            {"CookeTriplet", cookeTriplet()},
            {"AchromaticDoublet", achromaticDoublet()},
            {"SchmidtCamera", schmidtCamera()}};
}

// Height on the paraxial image plane of a ray parallel to the axis at `height` mm.
double axialRayMiss(const LensSystem& lens, double height) {
    LensSystem traced = lens;
    for (int i = 1; i <= traced.SurfaceCount; ++i)
        if (traced.Radius[i] == 0)
            traced.Radius[i] = kFlatRadius;
    TraceSettings settings;
    settings.imageDistanceMm = paraxial(lens).bfl;
    TraceRay ray;
    TraceThroughSystem(ray, traced, traced.IndexWL1, settings, 0.0, height);
    return ray.PosY;
}

} // namespace

TEST(ReferenceDesigns, FilesAreWhatTheWriterMakesOfTheirData) {
    const bool rewrite = std::getenv("ORVEX_WRITE_REFERENCE_DESIGNS") != nullptr;
    const auto designs = referenceDesigns();
    ASSERT_EQ(designs.size(), testdesigns::kReferenceDesigns.size());
    for (const auto name : testdesigns::kReferenceDesigns) {
        const std::string key(name);
        const LensSystem& lens = designs.at(key);
        const std::string bytes = writeDesignFile(lens, lens.Description);
        const auto path = testdesigns::referenceDesignPath(name);
        if (rewrite) {
            ASSERT_FALSE(writeFileReplacing(path, bytes)) << path;
        }
        EXPECT_EQ(readFileBytes(path), std::optional<std::string>(bytes)) << key;

        const ParseResult read = loadDesignFile(path, DesignFileLayout::Current);
        ASSERT_TRUE(read) << key;
        LensSystem opened;
        ClearDesign(opened);
        LensDataEntries entries;
        ASSERT_FALSE(applyDesignFile(*read.design, opened, entries)) << key;
        commitLikeUpdate(entries, opened);
        EXPECT_EQ(writeDesignFile(opened, entries.notes), bytes) << key << " is not in its opened form";
    }
}

TEST(ReferenceDesigns, LensesHaveTheirFocalLengths) {
    EXPECT_NEAR(paraxial(cookeTriplet()).efl, 50, 0.5);
    EXPECT_NEAR(paraxial(achromaticDoublet()).efl, 100, 1.5);
    EXPECT_NEAR(paraxial(schmidtCamera()).efl, 500, 1e-9);

    // Doublet: F and C focus within a tenth of the shift of a crown singlet of the same power, f / V.
    const auto crown = schottIndices("N-BK7");
    LensSystem doublet = achromaticDoublet();
    LensSystem blue = doublet, red = doublet;
    for (int i = 1; i <= 3; ++i) {
        blue.IndexWL1[i] = doublet.IndexWL2[i];
        red.IndexWL1[i] = doublet.IndexWL3[i];
    }
    const double singletShift = 100 * (crown[1] - crown[2]) / (crown[0] - 1);
    EXPECT_LT(std::fabs(paraxial(blue).bfl - paraxial(red).bfl), singletShift / 10);
}

TEST(ReferenceDesigns, SchmidtCorrectorRemovesTheMirrorsSphericalAberration) {
    for (double h : {50.0, 35.0}) {
        const double corrected = axialRayMiss(schmidtCamera(true), h);
        const double bare = axialRayMiss(schmidtCamera(false), h);
        EXPECT_GT(std::fabs(bare), 0.02) << h;
        EXPECT_LT(std::fabs(corrected), std::fabs(bare) / 100) << h;
    }
}

TEST(ReferenceDesigns, CorrectedSamplesAreSharpOnAxisAndTheLensesAchromatic) {
    // The corrected samples: on axis in wavelength 1 the Strehl ratio is 0.8 or more where every window
    // opens them, at the paraxial focus (the wavefront map at 32 x 32 and 128 x 128, the PSF window as it
    // opens), and at the best focus (found here by a search over the image distance); the C and F paraxial
    // foci of the lens (a y-nu trace of its own) lie within 2 lambda N^2 of each other. The Cooke triplet is
    // the classical design with its residual colour and zonal aberration (Strehl 0.75, C and F 0.084 mm
    // apart), not held to them.
    for (const char* key : {"Newtonian", "Cassegrain", "AchromaticDoublet", "SchmidtCamera"}) {
        const auto ws = test::openReferenceDesign(key);
        const LensSystem& lens = ws->lens;
        const double lambda = lens.WL[1] / 1000.0;
        const double N = std::fabs(ws->paraxial.Efl) / (2 * lens.BeamHalfDiam);
        const double depth = 2 * lambda * N * N;
        if (std::string(key) == "AchromaticDoublet") {
            const LensSystem doublet = referenceDesigns().at(key);
            LensSystem blue = doublet, red = doublet;
            for (int i = 1; i <= doublet.SurfaceCount; ++i) {
                blue.IndexWL1[i] = doublet.IndexWL2[i];
                red.IndexWL1[i] = doublet.IndexWL3[i];
            }
            EXPECT_LT(std::fabs(paraxial(blue).bfl - paraxial(red).bfl), depth) << key;
        }
        const double bfl = ws->paraxial.Bfl;
        SilentProgress progress;
        mtf::PsfWork work;

        for (const int half : {16, 64}) {
            wavefront::OpdGridSettings map;
            map.gridHalf = half;
            map.wavelengthMm = wavefront::opdWavelengthMm(lens, 1);
            map.imageDistanceMm = bfl;
            wavefront::OpdGrid grid;
            wavefront::TraceOpdGrid(lens, ws->paraxial, wavefront::opdWorkIndices(lens, 1), map, grid,
                                    progress);
            EXPECT_GE(wavefront::computeOpdStatistics(grid, wavefront::OneSignedMap::ShiftToZero).strehl, 0.8)
                << key << " wavefront map " << 2 * half;
        }
        mtf::DiffractionPsfSettings psf; // the PSF window's choices as it opens
        psf.imageDistanceMm = bfl;
        const mtf::DiffractionPsfResult opened =
            mtf::computeDiffractionPsfUpdate(lens, ws->paraxial, ws->glassRegisters, psf, work, progress);
        ASSERT_TRUE(opened.valid) << key << " " << opened.status;
        EXPECT_GE(opened.strehl, 0.8) << key << " PSF window";

        SurfaceIndices index = lens.IndexWL1;
        index[0] = 1;
        auto strehlAt = [&](double imageDistance) {
            mtf::PsfRunSettings run;
            run.gridHalf = 32;
            run.wavelengthMm = lambda;
            run.imageDistanceMm = imageDistance;
            return mtf::ComputeDiffractionPsf(lens, ws->paraxial, index, nullptr, run, work, progress).strehl;
        };
        // A scan in steps of a quarter of the focal depth, then the best step's neighbourhood narrowed.
        double best = bfl, bestStrehl = 0;
        for (int k = -40; k <= 40; ++k)
            if (const double s = strehlAt(bfl + k * depth / 4); s > bestStrehl) {
                bestStrehl = s;
                best = bfl + k * depth / 4;
            }
        double lo = best - depth / 4, hi = best + depth / 4;
        while (hi - lo > depth / 1000) {
            const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (strehlAt(a) > strehlAt(b))
                hi = b;
            else
                lo = a;
        }
        bestStrehl = std::max(bestStrehl, strehlAt((lo + hi) / 2));
        EXPECT_GE(bestStrehl, 0.8) << key << " best focus";
    }
}
