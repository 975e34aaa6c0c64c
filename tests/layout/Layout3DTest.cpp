#include "LayoutDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "layout/Layout3D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

std::size_t countLines(const LayoutPicture& picture, std::int32_t colour) {
    std::size_t n = 0;
    for (const PictureItem& item : picture.items)
        if (const auto* line = std::get_if<PictureLine>(&item); line && line->colour == colour)
            ++n;
    return n;
}

std::vector<PicturePolygon> polygons(const LayoutPicture& picture) {
    std::vector<PicturePolygon> list;
    for (const PictureItem& item : picture.items)
        if (const auto* polygon = std::get_if<PicturePolygon>(&item))
            list.push_back(*polygon);
    return list;
}

} // namespace

TEST(Layout3D, FitCentresTheSystemAlongTheAxisAndTotalTrackIsTheVertexExtent) {
    auto ws = test::openReferenceDesign("AchromaticDoublet");
    const Layout3DFit fit = FitView3D(ws->lens, ws->paraxial);
    ASSERT_TRUE(fit.valid);
    const double L = 8.5 + ws->paraxial.Bfl;
    EXPECT_NEAR(fit.totalTrack, L, 1e-9);
    EXPECT_NEAR(fit.zCentre, L / 2, 1e-9);
    EXPECT_NEAR(fit.view.left, -0.625 * L, 1e-9);
    EXPECT_NEAR(fit.view.top, 0.3125 * L, 1e-9);

    // The triplet is taller than a quarter of its length (its image is 18.2 mm high).
    auto triplet = test::openReferenceDesign("CookeTriplet");
    const Layout3DFit tall = FitView3D(triplet->lens, triplet->paraxial);
    EXPECT_NEAR(tall.view.top, 1.1 * triplet->paraxial.ImageHeight, 1e-6);
    EXPECT_NEAR(tall.view.right, 2.2 * triplet->paraxial.ImageHeight, 1e-6);

    // A folded telescope: the extent of the vertices, not the sum of the thicknesses.
    auto newtonian = test::openReferenceDesign("Newtonian");
    const Layout3DFit folded = FitView3D(newtonian->lens, newtonian->paraxial);
    EXPECT_NEAR(folded.totalTrack, newtonian->lens.Thickness[1], 1e-9);
}

TEST(Layout3D, ViewRotationOfTheOpeningViewIsASideView) {
    const ViewAngles side = ViewAnglesOf(Layout3DSettings{});
    const LayoutPoint p = RotateToView(side, {3, 5, 7});
    EXPECT_NEAR(p.x, 7, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);
    EXPECT_NEAR(p.z, -3, 1e-12);
    const LayoutPoint front = RotateToView({}, {3, 5, 7});
    EXPECT_EQ(front.x, 3);
    EXPECT_EQ(front.y, 5);
    EXPECT_EQ(front.z, 7);
}

TEST(Layout3D, MeshesCarryTheSagOnTheRightSideAndFlatSurfacesAreDiscs) {
    LensSystem lens = emptyDesign(5);
    addSurface(lens, 20, 5, 10, 1.5);
    addSurface(lens, -20, 0, 10);
    addSurface(lens, 0, 0, 10);
    lens.Thickness[2] = 10;
    const ParaxialData paraxial = paraxialWithImageAt(30);
    const Layout3DFit fit = FitView3D(lens, paraxial);
    Layout3DSettings s;
    s.rotationYDeg = 0; // straight down the axis: X' = X, Y' = Y, depth Z
    const std::vector<SurfaceMesh> meshes = BuildSurfaceMeshes(lens, fit, s);
    const double sag = 20 - std::sqrt(300.0);
    for (int k = 0; k <= 24; ++k) {
        EXPECT_NEAR(meshes[1].at(k, 1).z + fit.zCentre, sag, 1e-9);     // R > 0: the rim on the +Z side
        EXPECT_NEAR(meshes[2].at(k, 1).z + fit.zCentre, 5 - sag, 1e-9); // R < 0: on the -Z side
        EXPECT_NEAR(meshes[3].at(k, 1).z + fit.zCentre, 15, 1e-9);      // flat
        EXPECT_NEAR(std::hypot(meshes[3].at(k, 1).x, meshes[3].at(k, 1).y), 10, 1e-9);
    }
    EXPECT_NEAR(meshes[1].at(7, 9).x, 0, 1e-12); // every arm meets at the vertex
    EXPECT_NEAR(meshes[1].at(7, 9).z + fit.zCentre, 0, 1e-12);
}

TEST(Layout3D, SectionChoosesTheArmsOfTheWireFrame) {
    LensSystem lens = emptyDesign(5);
    addSurface(lens, 0, 0, 10);
    const ParaxialData paraxial = paraxialWithImageAt(30);
    const Layout3DFit fit = FitView3D(lens, paraxial);
    Layout3DSettings s;
    s.armCount = 12;
    s.ringCount = 4;
    s.rayHalfCount = 0;
    const std::int32_t wire = rgbRef(0, 140, 255);
    struct Case {
        Layout3DSection section;
        std::size_t arms; // arm pieces drawn: two lines per arm and ring, and the last arm again
    };
    for (const Case c : {Case{Layout3DSection::Full, 12}, Case{Layout3DSection::ThreeQuarter, 9},
                         Case{Layout3DSection::Half, 6}}) {
        s.section = c.section;
        EXPECT_EQ(countLines(DrawLayout3D(lens, paraxial, fit, s), wire), (2 * c.arms + 1) * 4);
    }
}

TEST(Layout3D, ShadeOfAFacetFollowsTheLightModel) {
    // The light and the eye sit at (0, 50, -500) for a track of 100: a facet square to the line of sight
    // (t = 1) is white with the highlight; at t = 0.8 the highlight is gone and the base colour shows;
    // facing away it is black and not lit.
    const double L = 100;
    double t = 0;
    const LayoutPoint p1{0, 50, 0};
    EXPECT_EQ(FacetShadeColour(p1, {1, 50, 0}, {1, 51, 0}, L, t), rgbRef(255, 255, 255));
    EXPECT_NEAR(t, 1, 1e-12);
    const LayoutPoint p2{0.8, 50, -0.6};
    EXPECT_EQ(FacetShadeColour(p1, p2, {0.8, 51, -0.6}, L, t), rgbRef(102, 163, 244));
    EXPECT_NEAR(t, 0.8, 1e-12);
    EXPECT_EQ(FacetShadeColour(p1, {1, 51, 0}, {1, 50, 0}, L, t), rgbRef(0, 0, 0));
    EXPECT_LT(t, 0);
    // A facet without area is not lit.
    EXPECT_EQ(FacetShadeColour(p1, p1, p1, L, t), rgbRef(0, 0, 0));
    EXPECT_EQ(t, 0);
}

TEST(Layout3D, PainterOrderRunsForwardOrBackwardByTheRotations) {
    struct Case {
        int x;
        int y;
        bool forward;
    };
    for (const Case c : {Case{0, 90, true}, Case{0, 89, false}, Case{0, 270, false}, Case{90, 0, true},
                         Case{270, 0, false}, Case{180, 180, false}, Case{300, 100, true}})
        EXPECT_EQ(PaintForward(c.x, c.y), c.forward) << c.x << " " << c.y;
}

TEST(Layout3D, FilledModelsDrawMirrorsAsOutlinesScreensInRedAndGlassOnlyWhereLit) {
    auto ws = test::openReferenceDesign("Newtonian");
    const Layout3DFit fit = FitView3D(ws->lens, ws->paraxial);
    Layout3DSettings s;
    s.model = Layout3DModel::Solid;
    s.rayHalfCount = 0;
    const auto facets = polygons(DrawLayout3D(ws->lens, ws->paraxial, fit, s));
    std::size_t outlines = 0, red = 0;
    for (const PicturePolygon& p : facets) {
        outlines += !p.filled && p.outline == rgbRef(0, 0, 0) ? 1 : 0;
        red += p.filled && p.fill == rgbRef(255, 20, 20) ? 1 : 0;
    }
    // 18 of 24 arms and 8 rings: every facet of both mirrors and of the screen.
    EXPECT_EQ(outlines, 2u * 18u * 8u);
    EXPECT_EQ(red, 18u * 8u);

    // A cemented doublet has glass facets, a rim strip and two cut faces per element, drawn only when lit.
    auto doublet = test::openReferenceDesign("AchromaticDoublet");
    const Layout3DFit fitD = FitView3D(doublet->lens, doublet->paraxial);
    const auto glass = polygons(DrawLayout3D(doublet->lens, doublet->paraxial, fitD, s));
    EXPECT_GT(glass.size(), 0u);
    EXPECT_LT(glass.size(), 3u * 18u * 8u + 2u * (18u + 2u * 8u));
    for (const PicturePolygon& p : glass) {
        EXPECT_TRUE(p.filled);
        EXPECT_EQ(p.fill, rgbRef(0, 230, 250));
    }
}

TEST(Layout3D, RayFansReachTheImageAndASurfaceThatCannotBeMeshedIsLeftOut) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Layout3DSettings s;
    s.rayHalfCount = 1;
    const Layout3DFit fit = FitView3D(ws->lens, ws->paraxial);
    const LayoutPicture picture = DrawLayout3D(ws->lens, ws->paraxial, fit, s);
    // Three rays per fan, each from surface 1's vertex plane through six surfaces to the image.
    EXPECT_EQ(countLines(picture, rgbRef(0, 200, 0)), 3u * 7u);
    EXPECT_EQ(countLines(picture, rgbRef(200, 0, 0)), 3u * 7u);
    EXPECT_TRUE(picture.notes.empty());

    ws->lens.SemiDiam[4] = 25; // beyond its radius of 20.3
    const LayoutPicture partial = DrawLayout3D(ws->lens, ws->paraxial, fit, s);
    ASSERT_EQ(partial.notes.size(), 1u);
    EXPECT_EQ(partial.notes[0], "Surface 4 not drawn: its semi-diameter is larger than its radius");
    EXPECT_EQ(countLines(partial, rgbRef(0, 200, 0)), 3u * 7u);
}
