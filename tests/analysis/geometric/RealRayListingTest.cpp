/*
 * Checks traceRealRay and realRayListing. A trace first needs indices loaded for one wavelength,
 * then follows a single ray chosen by field number and pupil coordinates, giving a row per surface
 * with its X, Y and note, an image point, and a valid flag with a status. realRayListing turns a
 * result into lines of text items at fixed positions: a heading, surface rows, an image row and a
 * final warning line. realRayHeader gives the file and description between two rules.
 */
#include "analysis/geometric/RealRayListing.h"

#include "GeometricDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::geometric_designs;

namespace {

// Indices must be loaded for the chosen wavelength before tracing; this is what selects the
// colour.
RealRayResult trace(const LensSystem& lens, const RealRaySettings& settings, int wavelength = 1) {
    RealRayIndices index;
    loadRealRayIndices(lens, wavelength, index);
    return traceRealRay(lens, ParaxialData{}, index, settings);
}

// field is a field number, not an angle; the pupil coordinates are in mm.
RealRaySettings ray(double x, double y, double image, int field = 1) {
    RealRaySettings s;
    s.field = field;
    s.pupilX = x;
    s.pupilY = y;
    s.imageDistanceMm = image;
    return s;
}

std::vector<std::string> texts(const ListingLine& line) {
    std::vector<std::string> out;
    for (const ListingItem& item : line.items)
        out.push_back(item.text);
    return out;
}

} // namespace

TEST(RealRay, AxialRayOfACentredSystemStaysOnTheAxis) {
    const LensSystem lens = bk7Singlet();
    const RealRayResult r = trace(lens, ray(0, 0, 99));
    ASSERT_TRUE(r.valid) << r.status;
    // One row per surface: the singlet has two.
    ASSERT_EQ(r.rows.size(), 2u);
    for (const RealRayRow& row : r.rows) {
        EXPECT_EQ(row.X, 0);
        EXPECT_EQ(row.Y, 0);
        EXPECT_EQ(row.note, " ");
    }
    EXPECT_EQ(r.image.Y, 0);

    const Listing listing = realRayListing(lens, r);
    EXPECT_EQ(texts(listing[2]),
              (std::vector<std::string>{"                SURF.", "X", "    Y", "          Z"}));
    EXPECT_TRUE(listing[2].bold);
    EXPECT_EQ(texts(listing[4]),
              (std::vector<std::string>{" 1 ", "0.0000000", "0.0000000", "0.0000000", " "}));
    // Items sit at fixed positions: the surface row's X at 32, its note at 90.
    EXPECT_EQ(listing[4].items[1].position, 32);
    EXPECT_EQ(listing[4].items[4].position, 90);
    EXPECT_EQ(texts(listing[6]), (std::vector<std::string>{"Image", "0.0000000", "0.0000000", "0.0000000"}));
    // The final line is the warning line, left empty when the design is centred.
    EXPECT_TRUE(listing.back().items.empty()); // centred: no warning
}

TEST(RealRay, NotesTellVignettingFromObscuration) {
    LensSystem lens;
    addSurface(lens, 0, 10, 30, surface_type::ObsScreen);
    lens.ObsInner[1] = 10;
    addSurface(lens, -1000, 0, 40);
    lens.IndexWL1[2] = -1;
    lens.BeamHalfDiam = 50;
    struct Case {
        double y;
        const char* screen;
        const char* mirror;
    };
    // The screen covers 10 to 30 mm and the mirror stops at 40 mm. A ray at 20 is obscured, 10
    // lies on the inner edge and passes, 45 is vignetted at the mirror, and an overshoot of 0.05
    // mm is not flagged.
    for (const Case c : {Case{20, kObscuredNote, " "}, Case{35, " ", " "}, Case{10, " ", " "},
                         Case{45, " ", kVignettingNote}, Case{40.05, " ", " "}}) {
        const RealRayResult r = trace(lens, ray(0, c.y, -500));
        ASSERT_TRUE(r.valid) << r.status;
        EXPECT_EQ(r.rows[0].note, c.screen) << c.y;
        EXPECT_EQ(r.rows[1].note, c.mirror) << c.y;
    }
}

TEST(RealRay, TotalReflectionEndsTheListingAfterTheLastSurfacePassed) {
    LensSystem lens;
    addSurface(lens, 0, 5, 30);
    addSurface(lens, 0, 5, 30);
    lens.IndexWL1[2] = 1.5;
    addSurface(lens, -10, 0, 30); // inside the glass a ray at height 9 meets it at sin I = 0.9
    lens.BeamHalfDiam = 10;
    const RealRayResult r = trace(lens, ray(0, 9, 10));
    EXPECT_FALSE(r.valid);
    // Only the two surfaces passed are kept; the status names surface 3, where the ray reflected.
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_NE(r.status.find("surface 3"), std::string::npos) << r.status;
    const Listing listing = realRayListing(lens, r);
    EXPECT_EQ(texts(listing.back())[0], " 2 ");
}

TEST(RealRay, UncentredDesignIsListedInLocalFrames) {
    LensSystem lens = bk7Singlet();
    // Uncentred must be set as well as the decentre for the listing to add its warning.
    lens.DecenterY[2] = 1;
    lens.Uncentred = 1;
    const RealRayResult r = trace(lens, ray(0, 0, 99));
    ASSERT_TRUE(r.valid);
    // Each row is given in the surface's own frame, so a 1 mm decentre puts the axial ray at -1.
    EXPECT_NEAR(r.rows[1].Y, -1, 0.01); // the axial ray, seen from the decentred surface
    const Listing listing = realRayListing(lens, r);
    EXPECT_EQ(texts(listing.back()), (std::vector<std::string>{kUncentredRealRayWarning}));
}

TEST(RealRay, FieldPointAndWavelengthChooseTheRay) {
    LensSystem lens = bk7Singlet();
    lens.FieldY2 = 3;
    const RealRayResult d = trace(lens, ray(0, 0, 99, 2), 1);
    const RealRayResult f = trace(lens, ray(0, 0, 99, 2), 2);
    ASSERT_TRUE(d.valid && f.valid);
    // Field 2 is set to 3 degrees; a chief ray imaged 99 mm away lands near 99 tan 3 deg, about
    // 5.19 mm, and a different wavelength lands elsewhere.
    EXPECT_NEAR(d.image.Y, 99 * std::tan(3 * 3.14159265358979 / 180), 0.2);
    EXPECT_NE(d.image.Y, f.image.Y);
    // Field 5 has no value set here, so the trace is invalid.
    EXPECT_FALSE(trace(lens, ray(0, 0, 99, 5)).valid);
}

TEST(RealRay, HeaderShowsFileAndDescriptionBetweenRules) {
    LensSystem lens;
    lens.FileTitle = "TRIPLET.OVX";
    lens.Description = "Cooke";
    const Listing header = realRayHeader(lens);
    // Eight lines: file, description, then rules of 223 dashes at the third and last lines.
    ASSERT_EQ(header.size(), 8u);
    EXPECT_EQ(texts(header[0]), (std::vector<std::string>{"FILE ", "TRIPLET.OVX"}));
    EXPECT_EQ(header[0].items[1].position, 4);
    EXPECT_EQ(texts(header[1]), (std::vector<std::string>{"DESCRIPTION ", "Cooke"}));
    EXPECT_EQ(texts(header[2])[0], std::string(223, '-'));
    EXPECT_EQ(texts(header[7])[0], std::string(223, '-'));
}
