/*
 * Drives the help viewer FrmGuida, which reads AppState::HelpTopic when it is built, prints that
 * topic onto its pane's picture box and sets the window caption. The tests check the size, place
 * and scroll bars, then read the rendered image band by band: each band is one text line high, and
 * a band is tested for pixels of a colour. They also check that showHelp stores the key and blocks
 * on a modal viewer, that every topic fits the page, and that Frmguidaeep shows its fixed labels.
 */
#include "help/windows/FrmGuida.h"

#include "help/windows/Frmguidaeep.h"
#include "support/QtTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::help;
using orvex::testing::countPixels;

namespace {

bool pageIsEmpty(const FrmGuida& viewer) {
    const QImage page = viewer.pane.picInner->image();
    // The page counts as empty when every pixel still has the picture box's back colour.
    return countPixels(page, viewer.pane.picInner->backColor()) == page.width() * page.height();
}

// Rows of the page between two text lines' tops that hold pixels of the colour.
int rowsWith(const QImage& page, int top, int bottom, const QColor& colour) {
    // Each row in [top, bottom) is copied as a one-pixel strip and counted once if it holds any
    // pixel of the colour; with a 20-pixel line, rowsWith(page, 20, 40, c) tests the second text
    // line.
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        rows += orvex::testing::countPixels(page.copy(0, y, page.width(), 1), colour) > 0 ? 1 : 0;
    return rows;
}

} // namespace

TEST(FrmGuida, OpensWithAKeyAtItsSizeAndPlaceWithBothBars) {
    AppState state;
    state.HelpTopic = "SpotDiagram";
    FrmGuida viewer(state);
    EXPECT_EQ(viewer.size(), QSize(833, 500));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window sits a third of the free screen space from the top-left; on a 1920-wide screen
    // that is (1920 - 833.33) / 3 ≈ 362, and a one-pixel tolerance allows for the fractional
    // width.
    EXPECT_NEAR(viewer.x(), screen.x() + (screen.width() - 833.33) / 3.0, 1.0);
    EXPECT_NEAR(viewer.y(), screen.y() + (screen.height() - 500.0) / 3.0, 1.0);
    viewer.show();
    // Pending events are processed so that showing and painting have happened before the pane is
    // read.
    QApplication::processEvents();

    // The inner picture, 867 by 2200, is larger than the 833 by 500 window in both directions, so
    // both scroll bars must be visible.
    EXPECT_EQ(viewer.pane.picInner->size(), QSize(867, 2200));
    EXPECT_EQ(viewer.pane.picInner->font().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(viewer.pane.hbarMarble->isVisible());
    EXPECT_TRUE(viewer.pane.vbarMarble->isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Detailed Spot Diagram Help"));
    EXPECT_FALSE(pageIsEmpty(viewer));
}

TEST(FrmGuida, AnUnmatchedKeyShowsAnEmptyPageAndCaption) {
    // An empty key, a key differing only in case and an unknown key must all leave both caption
    // and page blank.
    for (const char* key : {"", "spotdiagram", "NoSuchWindow"}) {
        AppState state;
        state.HelpTopic = key;
        FrmGuida viewer(state);
        viewer.show();
        QApplication::processEvents();
        EXPECT_TRUE(viewer.windowTitle().isEmpty()) << key;
        EXPECT_TRUE(pageIsEmpty(viewer)) << key;
    }
}

TEST(FrmGuida, ATopicPrintsLineByLineInItsColoursAndWeights) {
    AppState state;
    FrmGuida viewer(state);
    HelpTopicText topic;
    topic.begin("Detailed Spot Diagram Help");
    topic.title(27, "THE DETAILED SPOT DIAGRAM WINDOW");
    topic.section("  I.Purpose:");
    topic.line("  The window draws the spot diagram.");
    // printTopic is called directly on a viewer built with no key, so the page holds nothing but
    // this topic.
    viewer.printTopic(topic);

    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Detailed Spot Diagram Help"));
    const QImage page = viewer.pane.picInner->image();
    // One band is a fifteenth of the box's text height; the assert keeps the bands at least six
    // pixels high, so a blank band is not just a gap between glyphs.
    const int line = static_cast<int>(std::lround(viewer.pane.picInner->textHeight() / 15.0));
    ASSERT_GT(line, 5);
    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    // The bands follow the recorded operations: Clear then an empty line (band 0), the title (band
    // 1), an empty line (band 2), the blue section (band 3), the body (band 4), and nothing below.
    EXPECT_EQ(rowsWith(page, 0, line, black), 0);        // the empty first line
    EXPECT_GT(rowsWith(page, line, 2 * line, black), 0); // the title on the second line, black
    EXPECT_EQ(rowsWith(page, 2 * line, 3 * line, black), 0);
    EXPECT_GT(rowsWith(page, 3 * line, 4 * line, blue), 0); // the section heading, blue
    EXPECT_GT(rowsWith(page, 4 * line, 5 * line, black), 0);
    EXPECT_EQ(rowsWith(page, 5 * line, page.height(), black), 0);
    // Bold is off again after the heading.
    EXPECT_FALSE(viewer.pane.picInner->font().bold());
}

TEST(FrmGuida, HelpCommandStoresTheKeyAndWaitsForTheViewerToClose) {
    AppState state;
    QString shownCaption = QStringLiteral("not shown");
    // The zero-delay timer fires once showHelp has entered its modal loop; it records the modal
    // widget's caption and closes it so that showHelp returns. If no modal window opens, the
    // caption stays "not shown".
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownCaption = modal->windowTitle();
            modal->close();
        }
    });
    // Passing a null parent is accepted here.
    FrmGuida::showHelp(state, "RayFan", nullptr);
    EXPECT_EQ(state.HelpTopic, "RayFan");
    // The caption keeps the topic's leading space and punctuation as recorded.
    EXPECT_EQ(shownCaption, QStringLiteral(" The Ray-Intercept Plot icon & window."));
}

TEST(FrmGuida, ShowsTheTitleOfTheKeyOnTheSecondLine) {
    // Both topics keep the layout checked above: an empty first line, the black title on the
    // second line, and an empty third line.
    for (const char* key : {"GhostAnalysis", "ToleranceAnalysisSensitivity"}) {
        AppState state;
        state.HelpTopic = key;
        FrmGuida viewer(state);
        viewer.show();
        QApplication::processEvents();
        const QImage page = viewer.pane.picInner->image();
        const int line = static_cast<int>(std::lround(viewer.pane.picInner->textHeight() / 15.0));
        const QColor black(0, 0, 0);
        EXPECT_EQ(rowsWith(page, 0, line, black), 0) << key;
        EXPECT_GT(rowsWith(page, line, 2 * line, black), 0) << key;
        EXPECT_EQ(rowsWith(page, 2 * line, 3 * line, black), 0) << key;
    }
    AppState state;
    state.HelpTopic = "GhostAnalysis";
    FrmGuida viewer(state);
    // The spaces inside this caption are compared exactly, so the caption text is not trimmed or
    // collapsed.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral(" Ghost  Analysis  window."));
}

TEST(FrmGuida, OptimizationStartsOnTheFirstLineAndLeavesTheCaptionEmpty) {
    AppState state;
    state.HelpTopic = "Optimization";
    FrmGuida viewer(state);
    // This topic records no caption, and its text starts in band 0 in the box's fore colour rather
    // than after an empty line.
    EXPECT_TRUE(viewer.windowTitle().isEmpty());
    const QImage page = viewer.pane.picInner->image();
    const int line = static_cast<int>(std::lround(viewer.pane.picInner->textHeight() / 15.0));
    EXPECT_GT(rowsWith(page, 0, line, viewer.pane.picInner->foreColor()), 0);
}

// Every line of every topic can be read: the page is as wide and as high as the longest topic needs.
TEST(FrmGuida, EveryTopicFitsOnThePage) {
    // Each table key, including keys without a topic, is built into a viewer and checked against
    // the page.
    for (const HelpKey& k : helpKeyTable()) {
        AppState state;
        state.HelpTopic = std::string(k.key);
        FrmGuida viewer(state);
        const platform::PictureBox* page = viewer.pane.picInner;
        // The print position left after the last line must not pass the box's scale height, or the
        // end of the topic would be cut off.
        EXPECT_LE(page->currentY(), page->scaleHeight()) << k.key;
        // Measured in bold, the wider weight; Verdana may be replaced by a narrower face where it is
        // missing, hence the margin.
        QFont bold = page->font();
        bold.setBold(true);
        const QFontMetricsF metrics(bold);
        const HelpTopicText topic = helpTopicText(k.key);
        for (const HelpPageOp& op : topic.ops()) {
            if (op.kind == HelpPageOp::Kind::Line) {
                // A line is measured in bold and must fit within 90% of the page width, which
                // leaves a margin for a substitute font.
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(op.text)), 0.9 * page->width())
                    << k.key << ": " << op.text;
            }
        }
    }
}

TEST(Frmguidaeep, ShowsItsFixedText) {
    Frmguidaeep help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Geometrical EEP (encircled energy plot) "));
    EXPECT_EQ(help.Title->text(), QStringLiteral("Geometrical E.E.P.(encircled energy plot)"));
    // Every label in Lines must hold text, so the fixed help is shown in full.
    for (const QLabel* line : help.Lines)
        EXPECT_FALSE(line->text().isEmpty());
}
