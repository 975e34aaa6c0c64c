/*
 * Drives the FrmVolume element-drawing window through its controls, with ScriptedDialogs recording
 * every message. Lens mode draws a lens from the front and back surfaces typed in Text1 and Text2.
 * Mirror mode (Option2) draws one surface from the surface, thickness, hole and density entries.
 * Each refused entry must show exactly one message and leave both pictures blank, even after an
 * earlier successful draw. inkOf tells a drawn picture from an empty one. The tests also print to
 * PDF, save a bitmap, compute power in fringes, and check that sheet texts do not overlap or get
 * clipped.
 */
#include "support/PictureTexts.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/geometric/windows/SpotWindowFixture.h"
#include "base/NumberText.h"
#include "layout/windows/FrmVolume.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "shell/windows/Frmstampa.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::layout;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Counts pixels that are not pure white. A result of 0 means the picture holds nothing but its
// background.
int inkOf(const platform::PictureBox* picture) {
    return picture->image().width() * picture->image().height() -
           countPixels(picture->image(), QColor(255, 255, 255));
}

} // namespace

TEST(FrmVolume, OpensInLensModeWithTheEntryTabs) {
    auto ws = test::openReferenceDesign("AchromaticDoublet");
    AppState app;
    FrmVolume w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "ISO 10110  Element Drawing");
    ASSERT_EQ(w.SSTab1->count(), 4);
    EXPECT_EQ(w.SSTab1->tabText(0), "General");
    EXPECT_EQ(w.SSTab1->tabText(2), "MATERIAL ");
    EXPECT_TRUE(w.Option1->isChecked());
    // Text3 is off in lens mode, and switching to mirror mode turns it on and Text1 off.
    EXPECT_FALSE(w.box("Text3")->isEnabled());
    EXPECT_EQ(w.box("Text5")->text(), "0");
    EXPECT_TRUE(w.box("Text1")->isEnabled());
    EXPECT_EQ(w.label("Label16")->text(), QStringLiteral("Clear Diam. (") + QChar(0x00F8) + ")");
    EXPECT_EQ(w.label("Label116")->text(), "Eff.  Diam. ");
    EXPECT_EQ(w.box("TxtChamfer")->text(), QStringLiteral("1.5 x 45 ") + QChar(0x00B0));
    EXPECT_EQ(w.box("TxtCenteringR")->text(), "30\"");
}

TEST(FrmVolume, DrawsALensAndRefusesAnyOtherPairWithAMessage) {
    auto ws = test::openReferenceDesign("AchromaticDoublet");
    AppState app;
    FrmVolume w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.box("Text1")->setText("1");
    w.box("Text2")->setText("2");
    w.CmdDraw_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_TRUE(w.lensElement().valid);
    EXPECT_TRUE(w.elementDrawn());
    EXPECT_GT(inkOf(w.Picture1), 500);
    EXPECT_GT(inkOf(w.Picture2), 500);
    // The diameter shown is twice the first surface's semi-diameter, formatted the way
    // numtext::generalText does it.
    EXPECT_EQ(w.box("TxtDiameter")->text().toStdString(),
              numtext::generalText(2 * ws->lens.SemiDiam[1], false));
    EXPECT_EQ(w.label("LblRadius")->text().toStdString(), radiusText(ws->lens.Radius[1]));
    EXPECT_EQ(w.box("TxtAxThick")->text().toStdString(), numtext::generalText(ws->lens.Thickness[1], false));

    // Each refused pair gets one message: the same surface twice, surfaces that are not adjacent,
    // surface 0, back before front, or a number beyond the design. Each refusal also clears the
    // element drawn before it.
    for (const auto& [front, back, message] :
         {std::tuple{"2", "2", kNotConsecutive}, std::tuple{"1", "3", kNotConsecutive},
          std::tuple{"0", "1", kNotConsecutive}, std::tuple{"3", "2", kBackBeforeFront},
          std::tuple{"1", "99", kInvalidSurfaceEntry}}) {
        w.box("Text1")->setText(front);
        w.box("Text2")->setText(back);
        dialogs.clear();
        w.CmdDraw_Click();
        ASSERT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(message)}) << front << "," << back;
        EXPECT_EQ(inkOf(w.Picture1), 0) << front << "," << back;
        EXPECT_EQ(inkOf(w.Picture2), 0);
    }
}

TEST(FrmVolume, DrawsTheNewtonianPrimaryWithItsSagTablePrintsAndSaves) {
    auto ws = test::openReferenceDesign("Newtonian");
    AppState app;
    FrmVolume w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Option2->click();
    EXPECT_FALSE(w.box("Text1")->isEnabled());
    // Text4 is the mirror thickness, and the density in Text8 is left blank. After drawing, the
    // workspace density holds kDefaultMirrorDensity.
    w.box("Text3")->setText("2"); // the primary, after the obscuration of the diagonal
    w.box("Text4")->setText("30");
    w.box("Text8")->setText("");
    w.CmdDraw_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const MirrorElement& m = w.mirrorElement();
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.curvature, "CONCAVE");
    EXPECT_EQ(m.typeText, "CONIC");
    // The sag table has 11 rows, and the last is at the rim.
    EXPECT_EQ(m.sagTable.size(), 11u);
    EXPECT_EQ(m.sagTable.back().sagText, "-2.50000"); // h^2 / 2R at the rim of the paraboloid
    EXPECT_DOUBLE_EQ(ws->glassRegisters.Density, kDefaultMirrorDensity);
    EXPECT_GT(inkOf(w.Picture1), 500);
    EXPECT_GT(inkOf(w.Picture2), 500);
    EXPECT_GT(inkOf(w.Picture3), 500);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("drawing.pdf");
    {
        orvex::testing::PdfPrinter printer(pdf);
        dialogs.clear();
        dialogs.answerMessage(MsgResult::Yes);
        // The answer Yes is queued before the click because printing asks a question first. The
        // PDF size is read only after the block, once the PdfPrinter has gone out of scope.
        w.Print_Click();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const QString bmp = dir.filePath("drawing.bmp");
    dialogs.clear();
    // The file dialog is answered with the bitmap path, and the saved file must read back as an
    // image.
    dialogs.answerFile(bmp);
    w.SaveImage_Click();
    EXPECT_FALSE(QImageReader(bmp).read().isNull());
    shell::Frmstampa::unload();

    // A thickness of 0 is refused with the thickness message, and the picture is cleared.
    w.box("Text4")->setText("0");
    dialogs.clear();
    w.CmdDraw_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(kInvalidMirrorThickness)});
    EXPECT_EQ(inkOf(w.Picture1), 0);

    // Entries that make no blank or no number to show: a short message, nothing drawn, the density kept.
    struct Entry {
        const char *thickness, *hole, *density, *message;
    } const entries[] = {
        {"1e40", "0", "2.6", kInvalidMirrorThickness}, {"35", "0", "1e308", kInvalidDensity},
        {"-30", "0", "2.6", kInvalidMirrorThickness},  {"30", "0", "-2", kInvalidDensity},
        {"30", "500", "2.6", kInvalidHoleDiameter},
    };
    for (const Entry& c : entries) {
        SCOPED_TRACE(c.message);
        w.box("Text4")->setText(QString::fromLatin1(c.thickness));
        w.box("Text5")->setText(QString::fromLatin1(c.hole));
        w.box("Text8")->setText(QString::fromLatin1(c.density));
        dialogs.clear();
        w.CmdDraw_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(inkOf(w.Picture1), 0);
        EXPECT_EQ(inkOf(w.Picture2), 0);
        EXPECT_DOUBLE_EQ(ws->glassRegisters.Density, kDefaultMirrorDensity);
    }
}

TEST(FrmVolume, PowerInFringesNeedsARadius) {
    auto ws = test::openReferenceDesign("AchromaticDoublet");
    AppState app;
    FrmVolume w(*ws, app);
    ScriptedDialogs dialogs;
    w.box("TxtClearDiam")->setText("40");
    // No element has been drawn yet, so only the error message appears, and Label70 stays empty.
    w.CmdPower1_Click(); // no element drawn yet: the object surface has no radius
    EXPECT_EQ(dialogs.texts(), QStringList{"Error! Draw the element first."});
    EXPECT_TRUE(w.Label70->text().isEmpty());

    // A drawn element gives its radius; a refused surface number after it leaves no element to speak of.
    w.box("Text1")->setText("1");
    w.box("Text2")->setText("2");
    w.CmdDraw_Click();
    w.box("TxtRadiusPlus")->setText("0.1");
    dialogs.clear();
    w.CmdPower1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w.Label70->text().isEmpty());
    // A refused pair after a successful draw leaves no valid element, so power in fringes fails
    // again.
    w.box("Text1")->setText("7");
    w.box("Text2")->setText("8");
    w.CmdDraw_Click();
    dialogs.clear();
    w.CmdPower1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error! Draw the element first."});
    EXPECT_TRUE(w.Label70->text().isEmpty());
}

// The section and the data table of a lens with its tolerances and chamfer typed: each value stands clear
// of its caption and of its tolerances, every text whole inside its picture, at the window's size and
// enlarged.
TEST(FrmVolume, LensSheetTextsStandClearOfEachOther) {
    auto ws = test::openReferenceDesign("AchromaticDoublet");
    AppState app;
    FrmVolume w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.box("Text1")->setText("1");
    w.box("Text2")->setText("2");
    w.box("Text6")->setText("12.5");
    for (const char* name : {"TxtDiamPlus", "TxtDiamPlusR", "TxtAxThickPlus", "TxtHoleTolPlus"})
        w.box(name)->setText("0.1");
    for (const char* name : {"TxtDiamMinus", "TxtDiamMinusR", "TxtAxThickMinus", "TxtHoleTolMinus"})
        w.box(name)->setText("0.1");
    // The same window is drawn at its own size and then enlarged by half. processEvents lets the
    // resize take effect before drawing. Any text that overlaps another or leaves its picture is
    // named in the failure message.
    for (const double enlarge : {1.0, 1.5}) {
        w.resize(w.size() * enlarge);
        QCoreApplication::processEvents();
        w.CmdDraw_Click();
        ASSERT_TRUE(w.lensElement().valid);
        QStringList misplaced;
        for (const platform::PictureBox* picture : {w.Picture1, w.Picture2})
            misplaced << orvex::testing::misplacedTexts(*picture, picture->objectName());
        EXPECT_TRUE(misplaced.isEmpty()) << enlarge << "\n"
                                         << misplaced.join(QLatin1Char('\n')).toStdString();
    }
}
