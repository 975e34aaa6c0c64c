/*
 * Tests the Glass Catalog window: listing a chosen catalog filtered by status, the data sheet and
 * plot of a clicked glass, lookup in the catalog the list was built from, the default wavelength,
 * and saving the window as a bitmap. list() sets both combo boxes and then presses Update, and
 * row() finds a list item by its glass name in column 1. The catalog counts asserted here line up
 * with the catalog tests, such as the 124 preferred Schott glasses.
 */
#include "GlassWindowsFixture.h"

#include "glass/windows/FrmGlassData.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orvex;
using namespace orvex::glass;

namespace {

using CatalogWindowTest = orvex::test::GlassWindowsTest;

void list(FrmGlassData* window, const char* catalog, const char* status) {
    window->ComboCat->setCurrentText(QString::fromLatin1(catalog));
    window->ComboStatus->setCurrentText(QString::fromLatin1(status));
    // Changing the combos alone does not relist; the list follows only Update.
    window->CmdUpdate_Click();
}

QTreeWidgetItem* row(FrmGlassData* window, const char* glass) {
    const auto found = window->ListView1->findItems(QString::fromLatin1(glass), Qt::MatchExactly, 1);
    // Returns nullptr when the glass is absent, and callers pass the result straight to
    // ListView1_ItemClick.
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace

TEST_F(CatalogWindowTest, ListsACatalogByStatus) {
    auto* window = load<FrmGlassData>(FrmGlassData::Name);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Glass Catalog");
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(window->ComboCat->currentText(), "SCHOTT");
    EXPECT_EQ(window->ComboStatus->currentText(), "ALL");
    EXPECT_EQ(window->ComboCat->count(), 7);
    EXPECT_EQ(window->ComboStatus->count(), 5);

    struct Case {
        const char* catalog;
        const char* status;
        int rows;
    };
    const Case cases[] = {{"SCHOTT", "ALL", 357},      {"SCHOTT", "PREFERRED", 124},
                          {"OHARA", "SPECIAL", 36},    {"SPECIAL", "ALL", 18},
                          {"LZOS", "PREFERRED", 0},    {"CHENGDU", "OBSOLETE", 37},
                          {"CORNING", "STANDARD", 81}, {"HOYA", "SPECIAL", 0}};
    for (const Case& c : cases) {
        list(window, c.catalog, c.status);
        ASSERT_EQ(window->ListView1->topLevelItemCount(), c.rows) << c.catalog << " " << c.status;
        for (int i = 0; i < c.rows; ++i) {
            QTreeWidgetItem* item = window->ListView1->topLevelItem(i);
            // Column 0 holds the 1-based row number, and column 2 holds the status, which must
            // equal the filter unless the filter is ALL.
            EXPECT_EQ(item->text(0), QString::number(i + 1));
            if (std::string(c.status) != "ALL") {
                EXPECT_EQ(item->text(2), c.status);
            }
        }
    }
    list(window, "SPECIAL", "ALL");
    // Listing twice still gives 18 rows, so Update replaces the list rather than appending to it.
    list(window, "SPECIAL", "ALL");
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 18);
    EXPECT_EQ(window->ListView1->topLevelItem(0)->text(1), "ACRYLIC");
    EXPECT_EQ(window->ListView1->topLevelItem(17)->text(2), "STANDARD");
}

TEST_F(CatalogWindowTest, ClickedGlassShowsItsDataSheet) {
    auto* window = load<FrmGlassData>(FrmGlassData::Name);
    EXPECT_TRUE(window->Label16[0]->text().isEmpty());
    list(window, "SCHOTT", "ALL");
    window->ListView1_ItemClick(row(window, "N-BK7"));

    EXPECT_EQ(window->Label16[0]->text(), "1.01398");
    EXPECT_EQ(window->Label16[6]->text(), "0.6328");
    // LblInd[8] shows the N-BK7 nd, and Label8 shows its vd of 64.17.
    EXPECT_TRUE(window->LblInd[8]->text().startsWith("1.5168")) << window->LblInd[8]->text().toStdString();
    EXPECT_EQ(window->Label8->text(), "64.17");
    EXPECT_EQ(window->Label10->text(), "63.96");
    EXPECT_EQ(window->LblExpansion->text(), "7.10");
    EXPECT_EQ(window->LblDensity->text(), "2.51");
    const double pFe = window->Label27->text().toDouble();
    const double peC = window->Label30->text().toDouble();
    // The two partial-dispersion labels must add up to 1 and, within 2e-6, Label31 minus Label36
    // must equal the first of them.
    EXPECT_NEAR(pFe + peC, 1.0, 2e-6);
    EXPECT_NEAR(window->Label31->text().toDouble() - window->Label36->text().toDouble(), pFe, 2e-6);

    const QImage plot = window->Picture1->image();
    // The plot must hold over 100 pure red pixels and over 1000 pixels of (192, 192, 192).
    EXPECT_GT(orvex::testing::countPixels(plot, QColor(255, 0, 0)), 100);
    EXPECT_GT(orvex::testing::countPixels(plot, QColor(192, 192, 192)), 1000);

    // A HOYA glass has no expansion and density in the sheet.
    list(window, "HOYA", "ALL");
    window->ListView1_ItemClick(row(window, "FC5"));
    EXPECT_TRUE(window->LblExpansion->text().isEmpty());
    EXPECT_TRUE(window->LblDensity->text().isEmpty());
    EXPECT_FALSE(window->Label8->text().isEmpty());
}

TEST_F(CatalogWindowTest, ClickLooksTheGlassUpInTheListsOwnCatalog) {
    auto* window = load<FrmGlassData>(FrmGlassData::Name);
    list(window, "OHARA", "ALL");
    // The combo now says SCHOTT but the list is still OHARA; the click must use the list's
    // catalog, so S-BSL7 is found with no message.
    window->ComboCat->setCurrentText(QStringLiteral("SCHOTT"));
    window->ListView1_ItemClick(row(window, "S-BSL7"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(window->LblInd[0]->text().isEmpty());
    EXPECT_FALSE(window->Label8->text().isEmpty());
}

TEST_F(CatalogWindowTest, OpeningOnADesignWithoutWavelengthsSetsOne) {
    useWorkspace(test::loadedWorkspace());
    ws->lens.WLCount = 0;
    load<FrmGlassData>(FrmGlassData::Name);
    EXPECT_EQ(ws->lens.WLCount, 1);
    // The same default wavelength as the one FrmDirect assigns.
    EXPECT_EQ(ws->lens.WL[1], 0.54607f);
}

TEST_F(CatalogWindowTest, SavesTheWindowAsABitmap) {
    platform::MdiFrame frame;
    frame.resize(1100, 700);
    // A frame must be set so that unloadAndShow places the window as its only child.
    platform::windows().setFrame(&frame);
    QWidget* shown = platform::windows().unloadAndShow(QString::fromLatin1(FrmGlassData::Name));
    auto* window = qobject_cast<FrmGlassData*>(shown);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame.childWindows().size(), 1);
    list(window, "SCHOTT", "ALL");
    window->ListView1_ItemClick(row(window, "SF2"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.bmp"));
    // Answers the file dialog ahead of time with the temporary path.
    dialogs.answerFile(path);
    window->SaveImage_Click();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp");
    // The saved image must be at least as wide as the window.
    EXPECT_GT(reader.size().width(), window->width() - 1);

    platform::windows().unloadAll();
    test::flushDeletes();
    // The frame is a local object, so it is detached only after the windows are unloaded and their
    // deletions are processed.
    platform::windows().setFrame(nullptr);
}
