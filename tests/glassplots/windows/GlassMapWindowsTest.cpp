/*
 * Drives the Nd-Vd glass map window and the partial-dispersion window through their handlers, then
 * checks the pictures they draw. Each test builds a window on the fixture's empty glass registers
 * and calls Command1_Click to run an update. It then reads the PictureBox image, either by
 * counting pixels of the fixed colours or by sampling one point in plot coordinates, and reads the
 * labels that Picture1_MouseMove fills. Picture1_MouseDown with the left button zooms, and a later
 * Command1_Click restores the full scale. Message boxes go to the fixture's ScriptedDialogs, so a
 * test can check that an update raised none, or exactly one for bad limits.
 */
#include "glass/GlassCatalogs.h"
#include "glassplots/MapGlassLookup.h"
#include "glassplots/windows/FrmGlassNdVd.h"
#include "glassplots/windows/FrmGlassPFE.h"
#include "platform/PictureBox.h"
#include "support/QtTestSupport.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvex::glassplots {
namespace {

using testing::countPixels;

// Colours are compared by exact RGB value: blue for catalog points, red for a second catalog's
// colour that must stay absent, the grey of the grid, and navy for the glass names a zoom writes.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kNavy(0, 0, 128);

// Finds a SCHOTT glass by name and looks up its plotted values. lookUpMapGlass takes the catalog
// position counting from 1, hence k + 1. withE is true where Pfe is read and false where only Vd
// and nd are used. A name not in the table gives a default MapGlass.
MapGlass schottGlass(std::string_view name, bool withE) {
    const glass::CatalogTable& schott = glass::schottTable();
    for (std::size_t k = 0; k < schott.glasses.size(); ++k)
        if (schott.glasses[k].name == name)
            return lookUpMapGlass(schott, static_cast<int>(k) + 1, glass::GlassRegisters{}, withE);
    return {};
}

// Each test gets fresh glass registers for its windows and a ScriptedDialogs that records the
// message boxes raised, read back through shown().
class GlassMapWindowTest : public ::testing::Test {
  protected:
    glass::GlassRegisters environment;
    platform::ScriptedDialogs dialogs;
};

// The Nd values stand at the map's right edge: the widest, the top one, shows all its digits.
TEST_F(GlassMapWindowTest, NdVdMapShowsItsNdValuesWhole) {
    FrmGlassNdVd window(environment);
    window.resize(1100, 700);
    window.Command1_Click();
    const QImage picture = window.Picture1->image().convertToFormat(QImage::Format_RGB32);
    // advance is the pixel width of a seven-character Nd label. band is one text line's height,
    // the top strip where the topmost Nd value stands.
    const int advance = QFontMetrics(window.Picture1->font()).horizontalAdvance(QStringLiteral("2.50000"));
    const int band = QFontMetrics(window.Picture1->font()).height();
    // Finds the leftmost dark pixel (grey below 100) in the top band within two label widths of
    // the right edge. leftmost stays at the image width when no ink is found, which the assertion
    // reports. A clipped label would start nearer the edge than its full advance, and the check
    // allows 3 pixels of slack.
    int leftmost = picture.width();
    for (int y = 0; y < band; ++y)
        for (int x = picture.width() - 2 * advance; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                leftmost = std::min(leftmost, x);
    ASSERT_LT(leftmost, picture.width()) << "no label at the top right";
    EXPECT_GE(picture.width() - leftmost, advance - 3);
}

TEST_F(GlassMapWindowTest, NdVdMapDrawsTheTickedCatalogAndNamesTheGlassUnderTheCursor) {
    FrmGlassNdVd window(environment);
    window.Command1_Click();
    // With no catalog ticked, the update draws only the grid.
    const QImage empty = window.Picture1->image();
    EXPECT_GT(countPixels(empty, kGrey), 0) << "the grid";
    EXPECT_EQ(countPixels(empty, kBlue), 0) << "no catalog ticked";

    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    EXPECT_GT(countPixels(window.Picture1->image(), kBlue), 300);
    EXPECT_EQ(countPixels(window.Picture1->image(), kRed), 0);
    // point samples the pixel at plot coordinates (Vd, nd), here N-BK7's Vd 64.17 and nd 1.5168.
    EXPECT_EQ(window.Picture1->point(64.17, 1.5168), kBlue) << "N-BK7";

    // A move over N-BK7's point fills Label1 with Vd to two decimals and Label2 with nd to five.
    window.Picture1_MouseMove({}, 64.17, 1.5168);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("64.17"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1.51680"));
    // The obsolete BK7 has N-BK7's data and the lower catalog position.
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Schott: BK7"));
    window.Picture1_MouseMove({}, 95, 2.4);
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Schott: BK7")) << "empty space keeps the last name";
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(GlassMapWindowTest, NdVdEqualLimitsEndUpdateWithAMessageAndAnEmptyPlot) {
    FrmGlassNdVd window(environment);
    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    ASSERT_GT(countPixels(window.Picture1->image(), kBlue), 0);

    // Equal Vd limits give a zero-width scale. The update must stop with one non-empty message and
    // leave every pixel white instead of keeping the previous map.
    window.Text1->setText(QStringLiteral("50"));
    window.Text2->setText(QStringLiteral("50"));
    window.Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown().front().text.isEmpty());
    const QImage image = window.Picture1->image();
    EXPECT_EQ(countPixels(image, QColor(255, 255, 255)), image.width() * image.height());
}

TEST_F(GlassMapWindowTest, NdVdZoomWritesTheNamesAndUpdateRestoresTheMap) {
    FrmGlassNdVd window(environment);
    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    // A left click zooms around the clicked Vd. The scale now runs from 74 to 54, which is 64 plus
    // and minus 10, and Vd grows leftward, as scaleLeft 100 after the reset shows.
    window.Picture1_MouseDown(Qt::LeftButton, 64, 1.52);
    EXPECT_DOUBLE_EQ(window.Picture1->scaleLeft(), 74);
    EXPECT_NEAR(window.Picture1->scaleLeft() + window.Picture1->scaleWidth(), 54, 1e-9);
    EXPECT_GT(countPixels(window.Picture1->image(), kNavy), 100) << "SCHOTT names beside the points";
    const MapGlass bk7 = schottGlass("N-BK7", false);
    EXPECT_EQ(window.Picture1->point(bk7.Vd, bk7.nd), kBlue);

    // A new update returns to the full map, with its left edge at Vd 100, and draws no names.
    window.Command1_Click();
    EXPECT_DOUBLE_EQ(window.Picture1->scaleLeft(), 100);
    EXPECT_EQ(countPixels(window.Picture1->image(), kNavy), 0);
}

TEST_F(GlassMapWindowTest, PartialDispersionMapPlotsNBK7AndItsZoomRefreshesTheReadout) {
    FrmGlassPFE window(environment);
    EXPECT_EQ(window.Label8->text(), QStringLiteral("Pf,e = (Nf-Ne)/(Nf-Nc)"));
    window.CheckSchott->setChecked(true);
    window.Command1_Click();
    EXPECT_EQ(window.Label3->text(), QStringLiteral("P f,e"));
    const MapGlass bk7 = schottGlass("N-BK7", true);
    // Pins N-BK7's Pf,e near 0.4537 before its point is sampled and hovered.
    EXPECT_NEAR(bk7.Pfe, 0.4537, 2e-4);
    EXPECT_EQ(window.Picture1->point(bk7.Vd, bk7.Pfe), kBlue);
    window.Picture1_MouseMove({}, bk7.Vd, bk7.Pfe);
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Schott: BK7"));

    // CHENGDU ticked after UPDATE: not drawn, its read-out still zero until a zoom draws it.
    window.CheckChengdu->setChecked(true);
    // Index 5 of CatalogReadout is CHENGDU's read-out table; its first entry's x stays 0 until a
    // drawing fills it.
    EXPECT_EQ(window.CatalogReadout()[5][0].x, 0.0f);
    window.Picture1_MouseDown(Qt::LeftButton, 60, 0.46);
    EXPECT_GT(window.CatalogReadout()[5][0].x, 0.0f);
    // Besides drawing the newly ticked catalog, the zoom blanks the glass name in Label5.
    EXPECT_TRUE(window.Label5->text().isEmpty()) << "the zoom clears the read-outs";
}

// The texts drawn in a picture, without their blanks.
QStringList drawnLabels(const platform::PictureBox& picture) {
    QStringList labels;
    // Trimmed so leading or trailing blanks do not affect the contains checks that follow.
    for (const platform::DrawnText& text : picture.drawnTexts())
        labels << text.text.trimmed();
    return labels;
}

// The partial-dispersion axis ends at Vd 15: no label of 10 or 0 is pulled into the picture, and the
// zoomed Nd-Vd map writes each glass name beside its point, every name inside the picture.
TEST_F(GlassMapWindowTest, ScaleLabelsAndGlassNamesStandByWhatTheyName) {
    FrmGlassPFE pfe(environment);
    pfe.resize(1100, 700);
    pfe.Command1_Click();
    const QStringList labels = drawnLabels(*pfe.Picture1);
    // The scale keeps its 20 label, but no 10 or 0 label appears.
    EXPECT_TRUE(labels.contains(QStringLiteral("20")));
    EXPECT_FALSE(labels.contains(QStringLiteral("10")));
    EXPECT_FALSE(labels.contains(QStringLiteral("0")));
    // Each drawn text's rectangle must lie inside the image, with one pixel allowed beyond each
    // edge.
    for (const platform::DrawnText& text : pfe.Picture1->drawnTexts())
        EXPECT_TRUE(QRectF(pfe.Picture1->image().rect()).adjusted(-1, -1, 1, 1).contains(text.rect))
            << text.text.toStdString();

    FrmGlassNdVd map(environment);
    map.resize(1100, 700);
    map.CheckSchott->setChecked(true);
    map.Command1_Click();
    map.Picture1_MouseDown(Qt::LeftButton, 25, 1.9); // a zoom at the map's edge, among the dense flints
    const QRectF inside = QRectF(map.Picture1->image().rect()).adjusted(-1, -1, 1, 1);
    int names = 0;
    for (const platform::DrawnText& text : map.Picture1->drawnTexts()) {
        EXPECT_TRUE(inside.contains(text.rect)) << text.text.toStdString();
        ++names;
    }
    // At least one name must be drawn, so the containment loop cannot pass over an empty list.
    EXPECT_GT(names, 0);
}

} // namespace
} // namespace orvex::glassplots
