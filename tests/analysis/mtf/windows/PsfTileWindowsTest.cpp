/*
 * Tests the through-focus PSF window, the total-field PSF window, the colour PSF window and the
 * tile drawing routine. Each window sets its captions from the workspace when it is built and
 * computes on Command1_Click. A run that fails is counted by failedRuns, shows its own "ERROR!"
 * and paints its tile red, while the remaining tiles are still drawn. Several tests recompute a
 * tile or colour image directly with the engine functions and compare it pixel for pixel with what
 * the window drew, so the window's parallel work and its single-precision inputs must give exactly
 * the direct results.
 */
#include "MirrorWorkspace.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/ColourImage.h"
#include "analysis/mtf/windows/FrmDiffTotalPSF.h"
#include "analysis/mtf/windows/FrmDiffrTFPSF.h"
#include "analysis/mtf/windows/FrmVisualPSF.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "base/Progress.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::mtf;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

TEST(FrmDiffrTFPSF, CaptionsAndColumnsAroundTheFocus) {
    auto ws = test::paraboloidWorkspace();
    ws->paraxial.Bfl = 100;
    AppState app;
    FrmDiffrTFPSF w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Diffraction Through Focus PSF");
    // The centre column shows the image distance itself, 100.000; the other columns show their
    // defocus offsets of ±0.050 and ±0.100.
    const char* captions[5] = {"-0.100", "-0.050", "100.000", "0.050", "0.100"};
    for (std::size_t c = 0; c < 5; ++c)
        EXPECT_EQ(w.columnCaptions[c]->text(), captions[c]);
    EXPECT_EQ(w.fieldCaptions[3]->text(), "FIELD(deg)  0.030");
    EXPECT_EQ(w.Text1->text(), "100.0000");

    ScriptedDialogs dialogs;
    // An empty zoom is refused with one message and reset to "1", and no tile is drawn.
    w.TxtZoom->clear();
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Zoom Value!"});
    EXPECT_EQ(w.TxtZoom->text(), "1");
    EXPECT_TRUE(test::blank(*w.tiles[0][0]));
}

TEST(FrmDiffrTFPSF, FailingRunsAreMarkedAndTheOthersDrawn) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffrTFPSF w(*ws, app);
    w.show();
    w.gridOptions[0]->setChecked(true);
    // Columns at 0, -250, -500, -750, -1000 mm: on the mirror itself the reference sphere shrinks to a
    // point and the rays miss it.
    w.TxtDefocus->setText(QStringLiteral("-500"));
    ScriptedDialogs dialogs;
    w.Command1_Click();
    // Column 0 lies at distance 0, on the mirror itself.
    EXPECT_EQ(w.columnDistances()[0], 0);
    // All four field rows of column 0 fail, and each failure shows its own message.
    EXPECT_EQ(w.failedRuns(), 4);
    EXPECT_EQ(dialogs.texts(), QStringList(4, QStringLiteral("ERROR!")));
    // A failed tile is marked in pure red.
    EXPECT_GT(countPixels(w.tiles[0][0]->image(), QColor(255, 0, 0)), 0);
    const platform::PictureBox& focus = *w.tiles[2][0];
    EXPECT_GT(countPixels(focus.image(), QColor(255, 255, 255)), 0); // the peak
    EXPECT_FALSE(test::blank(*w.tiles[4][3]));
}

TEST(FrmDiffTotalPSF, GridOfFieldsFromTheFullField) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmDiffTotalPSF w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Diffraction Total-Field  PSF");
    const char* columns[5] = {"-14.142", "-9.899", "0.000", "9.899", "14.142"};
    for (std::size_t k = 0; k < 5; ++k) {
        // Column captions have one space after "FIELD(deg)" and row captions have two.
        EXPECT_EQ(w.columnCaptions[k]->text(), QStringLiteral("FIELD(deg) ") + columns[k]);
        EXPECT_EQ(w.rowCaptions[k]->text(), QStringLiteral("FIELD(deg)  ") + columns[k]);
    }
}

TEST(FrmDiffTotalPSF, ZeroFullFieldGivesTwentyFiveAxialTiles) {
    auto ws = test::paraboloidWorkspace();
    ws->lens.FieldY4 = 0;
    AppState app;
    FrmDiffTotalPSF w(*ws, app);
    w.show();
    w.gridOptions[0]->setChecked(true);
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // With no field the field grid half is 0, so every tile is the axial PSF and the corners match
    // the centre exactly.
    EXPECT_EQ(w.fieldGridHalf(), 0);
    EXPECT_EQ(w.failedRuns(), 0);
    const QImage centre = w.tiles[2][2]->image();
    EXPECT_EQ(w.tiles[0][0]->image(), centre);
    EXPECT_EQ(w.tiles[4][4]->image(), centre);
    EXPECT_FALSE(test::blank(*w.tiles[4][4]));
}

TEST(FrmVisualPSF, PaintsFourColourPicturesOfAPerfectSystem) {
    auto ws = test::paraboloidWorkspace();
    ws->frmdati.Txt2y.setText("0.5");
    AppState app;
    FrmVisualPSF w(*ws, app);
    w.show();
    EXPECT_EQ(w.fieldLabels[1]->text(), "FIELD 2");
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The field label changes from "FIELD 2" to the half-field angle set through Txt2y only after
    // a run.
    EXPECT_EQ(w.fieldLabels[1]->text(), "Half-Field Angle   0.5");
    ASSERT_TRUE(w.image(1).valid);
    // Each colour carries its share of the energy: the shorter wavelengths gather more of it into the
    // core, so the core is bright but not an even white.
    const QImage picture = w.pictures[0]->image();
    int lit = 0;
    // Counts pixels that are neither black nor the picture's background colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (QColor(picture.pixel(x, y)) != QColor(0, 0, 0) &&
                QColor(picture.pixel(x, y)) != w.pictures[0]->backColor())
                ++lit;
    EXPECT_GT(lit, 0);
    EXPECT_FALSE(w.Label7->isVisible());

    // A zoom of 0 is refused and reset to "1"; the image computed earlier stays valid.
    w.TxtZoom->setText(QStringLiteral("0"));
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Zoom Value!"});
    EXPECT_EQ(w.TxtZoom->text(), "1");
    EXPECT_TRUE(w.image(1).valid); // refused before anything was computed
}

TEST(FrmVisualPSF, ColoursComputedSideBySideMakeThePicturesOfOneFieldPointAtATime) {
    // The triplet's four field points: each picture as the field point's four colours computed in order.
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmVisualPSF w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    const ColourIndices colours = indicesAtColourWavelengths(ws->lens, ws->glassRegisters);
    // The window reads its image distance and field radius in single precision.
    const double imageDistance = static_cast<float>(w.Text1->text().toDouble());
    const double imageRadius = static_cast<float>(w.Text2->text().toDouble());
    PsfWork work;
    SilentProgress progress;
    // Field points and window images are numbered from 1 to 4.
    for (int k = 1; k <= 4; ++k) {
        const wavefront::FieldValues field = wavefront::fieldPointValues(ws->lens, k);
        const ColourImage alone = computeColourImage(ws->lens, ws->paraxial, colours, field.y, field.x,
                                                     imageDistance, imageRadius, work, progress);
        ASSERT_TRUE(alone.valid) << alone.status;
        ASSERT_TRUE(w.image(k).valid) << k;
        // The colour data must match exactly, not just closely, as must the sample pitch.
        EXPECT_TRUE(w.image(k).rgb == alone.rgb) << "field point " << k;
        EXPECT_EQ(w.image(k).samplePitchMm, alone.samplePitchMm) << k;
    }
}

TEST(FrmVisualPSF, DirectMediumWithTwoWavelengthsWarnsAndPaintsNothing) {
    auto ws = test::paraboloidWorkspace();
    ws->lens.Medium[1] = MediumCode::Direct;
    ws->lens.WLCount = 2;
    AppState app;
    FrmVisualPSF w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    // A direct medium with two wavelengths gives a single warning of three lines, and nothing is
    // computed or painted.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text.split('\n').size(), 3);
    EXPECT_FALSE(w.image(1).valid);
    EXPECT_TRUE(test::blank(*w.pictures[0]));
}

TEST(DrawPsfTile, ZeroPsfLeavesTheTileBlankAndMirrorsWithANegativeZoom) {
    platform::PictureBox tile;
    tile.resize(64, 64);
    tile.show();
    PsfTile psf;
    psf.valid = true;
    psf.map.size = 8;
    psf.map.value.assign(64, 0.0);
    psf.range = psfRange(psf.map);
    // An all-zero map leaves the tile blank.
    DrawPsfTile(tile, psf, 1, PsfColourScheme::Grey, 9);
    EXPECT_TRUE(test::blank(tile));
    psf.map.value[0] = 1; // top left sample
    psf.range = psfRange(psf.map);
    DrawPsfTile(tile, psf, 1, PsfColourScheme::Grey, 0);
    // Pixel (2, 2) lies in the top-left sample, which at the map's maximum is drawn white.
    EXPECT_EQ(tile.image().pixelColor(2, 2), QColor(255, 255, 255));
    // A zoom of -1 mirrors the drawing: the top-left pixel turns black and the lit sample moves
    // past pixel 32 on both axes.
    DrawPsfTile(tile, psf, -1, PsfColourScheme::Grey, 0);
    EXPECT_EQ(tile.image().pixelColor(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(tile.point(0.5, 0.5), QColor(255, 255, 255)); // now towards the bottom right
    EXPECT_GT(tile.toPixelX(0.5), 32);
    EXPECT_GT(tile.toPixelY(0.5), 32);
}

TEST(FrmDiffTotalPSF, TypedImageHeightsLabelEachRowAndColumnWithItsShare) {
    auto ws = test::paraboloidWorkspace();
    ws->frmdati.OptionAngle.setValue(false);
    ws->frmdati.OptionImgHeight.setValue(true);
    ws->frmdati.Txtangolo.setText("10");
    AppState app;
    FrmDiffTotalPSF w(*ws, app);
    // With a typed height of 10 mm the outer captions show 10 / √2 = 7.071 and the inner ones 0.7
    // of that, 4.9497; the centre row shows a plain 0.
    EXPECT_EQ(w.columnCaptions[0]->text(), "FIELD(mm) -7.071");
    EXPECT_EQ(w.columnCaptions[3]->text(), "FIELD(mm) 4.9497");
    EXPECT_EQ(w.rowCaptions[4]->text(), "FIELD(mm)  7.071");
    EXPECT_EQ(w.rowCaptions[2]->text(), "FIELD(mm)  0");
}

// The row captions stand in the narrow strip right of the tiles: every word of each shows whole, the
// bracket of "FIELD(deg)" and the digits of a long typed height alike.
TEST(FrmDiffTotalPSF, RowCaptionsShowEveryWordWhole) {
    for (const bool heights : {false, true}) {
        auto ws = test::paraboloidWorkspace();
        ws->frmdati.OptionAngle.setValue(!heights);
        ws->frmdati.OptionImgHeight.setValue(heights);
        // The long typed height checks that a long run of digits still fits within the caption.
        ws->frmdati.Txtangolo.setText(heights ? "1.23456789012345" : "10");
        AppState app;
        FrmDiffTotalPSF w(*ws, app);
        w.show();
        for (const QLabel* caption : w.rowCaptions) {
            const QFontMetrics metrics(caption->font());
            // Each space-separated word must fit within the label's content width, so wrapping can
            // only break between words.
            for (const QString& word : caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), caption->contentsRect().width())
                    << caption->text().toStdString();
        }
    }
}

// The tiles computed side by side on the engine's threads are, pixel for pixel, the tiles computed and
// drawn one after the other.
TEST(FrmDiffrTFPSF, TilesComputedTogetherAreTheTilesComputedOneByOne) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmDiffrTFPSF w(*ws, app);
    w.show();
    w.gridOptions[0]->setChecked(true);
    w.TxtDefocus->setText(QStringLiteral("0.05"));
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The wavelength and the grid half are taken from the window's own selections so that the
    // direct run repeats the window's settings.
    const TileWavelength wavelength = tileWavelength(ws->lens, w.wavelengths.selected());
    PsfWork work;
    SilentProgress progress;
    for (std::size_t col = 0; col < 5; ++col)
        for (int f = 1; f <= 4; ++f) {
            PsfRunSettings run;
            run.gridHalf = w.gridOptions.gridHalf();
            run.wavelengthMm = wavelength.wavelengthMm;
            run.fieldY = wavefront::fieldPointValues(ws->lens, f).y;
            run.fieldX = wavefront::fieldPointValues(ws->lens, f).x;
            run.imageDistanceMm = w.columnDistances()[col];
            const PsfTile psf = computePsfTile(ws->lens, ws->paraxial, wavelength.index, run, work, progress);
            ASSERT_TRUE(psf.valid);
            // Tiles are indexed [column][field - 1].
            platform::PictureBox& tile = *w.tiles[col][static_cast<std::size_t>(f - 1)];
            platform::PictureBox alone;
            alone.resize(tile.image().size());
            // Drawn at zoom 1 in grey with last argument 0; the window's tiles are expected to be
            // drawn the same way.
            DrawPsfTile(alone, psf, 1, PsfColourScheme::Grey, 0);
            EXPECT_EQ(alone.image(), tile.image()) << "column " << col << ", field " << f;
        }
}
