/*
 * Checks where PlaceSurfaceVertices puts each surface vertex and axis angle, for reference designs
 * and for small designs built in the test, and checks that SphereSag, PlaceOnSurface, the 2D
 * section from DrawLayout and the 3D meshes from BuildSurfaceMeshes agree on the same mirror
 * points. The LayoutPlacement that placement returns feeds PlaceOnSurface. The 2D picture needs
 * FitLayoutView before DrawLayout, and the meshes need FitView3D first. Angles are compared in
 * radians, so tilts given in degrees are converted with kPi / 180.
 */
#include "LayoutDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "layout/Layout2D.h"
#include "layout/Layout3D.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutRays.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

constexpr double kTol = 1e-9;
// Cosine and sine of 45 degrees, used to turn the fold mirror's local points into layout
// coordinates.
const double kHalf = std::sqrt(0.5);

// Compares each coordinate on its own within tol, so a failure names the axis that is off.
void expectPoint(const LayoutPoint& p, double x, double y, double z, double tol = kTol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

} // namespace

TEST(LayoutPlacement, CentredDesignPutsEveryVertexOnTheAxisAndTheImageAtTheBackFocus) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LayoutPlacement p = PlaceSurfaceVertices(ws->lens, ws->paraxial);
    double z = 0;
    // Each vertex lies Thickness[i] past the one before, except that the step after surface 6 uses
    // the paraxial back focal length, so surface 7, the image, lands at the back focus. The Bfl
    // added on the last pass is never read.
    for (int i = 1; i <= 7; ++i) {
        expectPoint({p.VertexX[i], p.VertexY[i], p.VertexZ[i]}, 0, 0, z);
        EXPECT_EQ(p.AngleA[i], 0);
        z += i < 6 ? ws->lens.Thickness[i] : ws->paraxial.Bfl;
    }
    EXPECT_EQ(ws->lens.Thickness[6], 0); // the design is not changed
}

TEST(LayoutPlacement, FoldMirrorTurnsTheAxisByTwiceItsTiltAndItselfByItsTiltOnce) {
    const LensSystem lens = foldMirror();
    // Surface 2 is the mirror at z = 100, tilted by pi/4, so the axis after it turns by pi/2.
    const LayoutPlacement p = PlaceSurfaceVertices(lens, paraxialWithImageAt(-30));
    expectPoint({p.VertexX[2], p.VertexY[2], p.VertexZ[2]}, 0, 0, 100);
    EXPECT_NEAR(p.AngleA[2], kPi / 4, kTol);
    // After the fold the axis runs along -Y: the thickness -50 and the image distance -30 go that way.
    expectPoint({p.VertexX[3], p.VertexY[3], p.VertexZ[3]}, 0, -50, 100);
    EXPECT_NEAR(p.AngleA[3], kPi / 2, kTol);
    expectPoint({p.VertexX[4], p.VertexY[4], p.VertexZ[4]}, 0, -80, 100);
    EXPECT_NEAR(p.AngleA[4], kPi / 2, kTol);
}

TEST(LayoutPlacement, TiltedRefractingSurfaceTurnsTheAxisOnceAndDecentresFollowTheOrder) {
    LensSystem lens = emptyDesign(5);
    addSurface(lens, 0, 10, 10, 1.5);
    tilt(lens, 1, 10);
    addSurface(lens, 0, 0, 10);
    lens.DecenterY[2] = 2;
    const double a = 10 * kPi / 180;
    // Surface 2 is checked once with TiltOrder 1 and once with order 2, which also gets a
    // WorkTiltA of -a. With a = 10 degrees and order 1 the expected VertexY is 10 * 0.17365 + 2 *
    // 0.98481 = 3.706.
    for (float order : {1.0f, 2.0f}) {
        lens.TiltOrder[2] = order;
        lens.WorkTiltA[2] = order == 2 ? -a : 0;
        const LayoutPlacement p = PlaceSurfaceVertices(lens, paraxialWithImageAt(20));
        EXPECT_NEAR(p.AngleA[1], a, kTol);
        // Decentre then tilt: the decentre lies across the turned axis; tilt then decentre: across the
        // surface's own tilt as well.
        const double aY = order == 2 ? 2 * a : a;
        EXPECT_NEAR(p.VertexY[2], 10 * std::sin(a) + 2 * std::cos(aY), kTol) << order;
        EXPECT_NEAR(p.VertexZ[2], 10 * std::cos(a) - 2 * std::sin(aY), kTol) << order;
    }
}

TEST(LayoutPlacement, NewtonianDiagonalSitsAt45DegreesAndSendsTheImageSideways) {
    auto ws = test::openReferenceDesign("Newtonian");
    const LensSystem& lens = ws->lens;
    const LayoutPlacement p = PlaceSurfaceVertices(lens, ws->paraxial);
    // The sign of the diagonal's angle is not checked, only its size. The image vertex after it
    // must sit |Bfl| to the side at the diagonal's z.
    const int diagonal = 3;
    ASSERT_TRUE(IsMirror(lens, diagonal));
    EXPECT_NEAR(std::fabs(p.AngleA[diagonal]), kPi / 4, 1e-12);
    expectPoint({p.VertexX[2], p.VertexY[2], p.VertexZ[2]}, 0, 0, lens.Thickness[1]);
    const double diagonalZ = lens.Thickness[1] + lens.Thickness[2];
    expectPoint({p.VertexX[3], p.VertexY[3], p.VertexZ[3]}, 0, 0, diagonalZ, 1e-9);
    EXPECT_NEAR(std::fabs(p.VertexY[4]), std::fabs(ws->paraxial.Bfl), 1e-9);
    EXPECT_NEAR(p.VertexZ[4], diagonalZ, 1e-9);
}

TEST(LayoutPlacement, SurfacePointsAndSagProfilesOfATiltedConcaveFoldMirror) {
    const double R = -200;
    const LensSystem lens = foldMirror(R);
    const ParaxialData paraxial = paraxialWithImageAt(-30);
    const LayoutPlacement p = PlaceSurfaceVertices(lens, paraxial);
    double sag = 0;
    // For R = -200 and h = 30 the sag is -200 + sqrt(39100), about -2.263, negative for this
    // concave mirror.
    ASSERT_TRUE(SphereSag(R, 30, sag));
    EXPECT_NEAR(sag, R + std::sqrt(R * R - 900), 1e-12);
    // The rim at +Y of the mirror's own frame, turned by 45 degrees about X.
    const LayoutPoint rim = PlaceOnSurface(p, 2, {0, 30, sag});
    // Turning (0, 30, sag) by 45 degrees about X gives y = kHalf * (30 + sag) and z = 100 + kHalf
    // * (sag - 30).
    expectPoint(rim, 0, kHalf * (30 + sag), 100 + kHalf * (sag - 30));

    // The section draws the same arc, from the rim at +Y to the rim at -Y.
    Layout2DSettings s;
    s.lastSurface = 4;
    // With no rays, the only black lines left in the picture are the surfaces. This makes the
    // colour filter below pick out the mirror.
    s.rayHalfCount = 0;
    const Layout2DFit fit = FitLayoutView(lens, paraxial, s);
    ASSERT_TRUE(fit.valid) << fit.status;
    const LayoutPicture picture = DrawLayout(lens, paraxial, fit, s);
    std::vector<PictureLine> mirror;
    for (const PictureItem& item : picture.items)
        if (const auto* line = std::get_if<PictureLine>(&item); line && line->colour == rgbRef(0, 0, 0))
            mirror.push_back(*line);
    // The mirror arc is drawn as 200 segments. The picture's x is layout z and its y is layout y,
    // so the first segment starts at the +Y rim and the last ends at the -Y rim.
    ASSERT_EQ(mirror.size(), 200u);
    EXPECT_NEAR(mirror.front().x1, rim.z, 1e-9);
    EXPECT_NEAR(mirror.front().y1, rim.y, 1e-9);
    const LayoutPoint bottom = PlaceOnSurface(p, 2, {0, -30, sag});
    EXPECT_NEAR(mirror.back().x2, bottom.z, 1e-9);
    EXPECT_NEAR(mirror.back().y2, bottom.y, 1e-9);
    // The middle point is the vertex.
    EXPECT_NEAR(mirror[99].x2, 100, 1e-9);
    EXPECT_NEAR(mirror[99].y2, 0, 1e-9);

    // And the 3D mesh puts its rim arm at +Y (arm N/4) on the same point, seen from the side.
    const Layout3DFit fit3 = FitView3D(lens, paraxial);
    ASSERT_TRUE(fit3.valid);
    const std::vector<SurfaceMesh> meshes = BuildSurfaceMeshes(lens, fit3, Layout3DSettings{});
    // The mesh point at indices (6, 1) is the +Y rim arm named above. Its x is the layout z less
    // fit3.zCentre.
    const LayoutPoint seen = meshes[2].at(6, 1);
    EXPECT_NEAR(seen.x, rim.z - fit3.zCentre, 1e-9);
    EXPECT_NEAR(seen.y, rim.y, 1e-9);
}

TEST(LayoutPlacement, SagOfFlatConvexAndConcaveSurfaces) {
    struct Case {
        double radius;
        double h;
        bool drawable;
        double sag;
    };
    // A flat radius gives sag 0. For R = 50 and h = 10 the sag is 50 - 48.990 = 1.010, and the
    // sign flips for R = -50. At h = R the sag is the full radius. At h just beyond R SphereSag
    // reports no surface, and the sag it leaves is not checked.
    const Case cases[] = {
        {kFlatRadius, 50, true, 0},
        {50, 10, true, 50 - std::sqrt(2400.0)},
        {-50, 10, true, -50 + std::sqrt(2400.0)},
        {50, 50, true, 50},
        {50, 50.001, false, 0},
    };
    for (const Case& c : cases) {
        double sag = 0;
        EXPECT_EQ(SphereSag(c.radius, c.h, sag), c.drawable) << c.radius << " " << c.h;
        if (c.drawable) {
            EXPECT_NEAR(sag, c.sag, 1e-12) << c.radius << " " << c.h;
        }
    }
}
