/*
 * Exercises the transmission/reflection-versus-wavelength window. It starts on the band 0.486 to
 * 0.656 at angle 0; Command1_Click scans 101 wavelengths for the selected surface and its grid
 * coating, writes a table into Text3 and draws into Picture1. The directPlate fixture puts a
 * DIRECT medium both in the LensSystem and in the lens grid's Medium column, and each accepted
 * update then shows one notice that it has no transmission data. The tests fix the order of entry
 * messages around that notice, bare and mirror values, plotting on a reference design, empty plots
 * from bad intensity limits, the key filter and opening by name.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "coating/windows/CoatingWindows.h"
#include "coating/windows/FrmCOAT_TRvsWL.h"
#include "core/FrmdatiModel.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <sstream>

using namespace orvex;
using namespace orvex::coating;
using platform::ScriptedDialogs;

namespace {

// Surface 1 enters a DIRECT medium of index 1.5 (shown so in the lens grid), surface 2 leaves it into
// air, surface 3 is a flat mirror in air.
std::unique_ptr<Workspace> directPlate() {
    // Medium codes are set beside the indices, and the lens grid gets enough columns for Medium
    // and four rows, a heading plus three surfaces, with DIRECT in row 1.
    auto ws = std::make_unique<Workspace>();
    LensSystem& lens = ws->lens;
    lens.SurfaceCount = 3;
    lens.WLCount = 1;
    lens.WL[1] = 0.55f;
    lens.Medium[1] = MediumCode::Direct;
    lens.DirectCoef(1, 1) = 2.25;
    lens.IndexWL1[1] = 1.5;
    lens.Medium[2] = MediumCode::AirPositive;
    lens.IndexWL1[2] = 1;
    lens.Medium[3] = MediumCode::AirNegative;
    lens.IndexWL1[3] = -1;
    for (int s = 1; s <= 3; ++s)
        lens.SurfaceType[s] = surface_type::Sphere;
    ws->frmdati.MSFlexGrid1.setCols(lens_grid::Medium + 1);
    ws->frmdati.MSFlexGrid1.setRows(4);
    ws->frmdati.MSFlexGrid1.setText(1, lens_grid::Medium, "DIRECT");
    return ws;
}

// Lines of Text3 with any trailing CR removed.
std::vector<std::string> tableLines(const FrmCOAT_TRvsWL& window) {
    std::vector<std::string> lines;
    std::istringstream in(window.Text3->toPlainText().toStdString());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Word 0 is the wavelength, 1 to 3 transmission s, p, unpolarised, and 4 to 6 reflection s, p,
// unpolarised.
std::vector<std::string> rowWords(const FrmCOAT_TRvsWL& window, std::size_t row) {
    std::istringstream line(tableLines(window).at(4 + row));
    std::vector<std::string> words;
    for (std::string w; line >> w;)
        words.push_back(w);
    return words;
}

using Words = std::vector<std::string>;

} // namespace

TEST(FrmCOATTRvsWL, CookeTripletPlotsAndListsOneHundredAndOneWavelengths) {
    CoatingData coatings;
    const auto ws = test::openReferenceDesign("CookeTriplet");
    FrmCOAT_TRvsWL window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("0.486"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("0.656"));
    EXPECT_EQ(window.TxtField->text(), QStringLiteral("0"));

    ScriptedDialogs dialogs;
    window.MSFlexGrid2->model().setText(1, 1, "MGF2_AR");
    window.ComboPlot->setCurrentIndex(2);
    window.TxtField->setText("45"); // s and p apart, so every curve shows
    window.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    const std::vector<std::string> lines = tableLines(window);
    ASSERT_EQ(lines.size(), 4u + 101u);
    EXPECT_EQ(lines[1], "ANGLE [degr.]  45");
    EXPECT_EQ(rowWords(window, 0)[0], "0.48600");
    // (0.656 − 0.486)/100 = 0.0017 per step: 0.48600, 0.48770, … 0.65600.
    EXPECT_EQ(rowWords(window, 1)[0], "0.48770");
    EXPECT_EQ(rowWords(window, 100)[0], "0.65600");
    // The antireflection layer keeps the unpolarised reflection well below a bare surface's.
    for (std::size_t row : {0u, 50u, 100u})
        EXPECT_LT(std::stod(rowWords(window, row)[6]), 0.03) << row;
    const QImage image = window.Picture1->image();
    for (const QColor& colour : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(180, 180, 180)})
        EXPECT_GT(orvex::testing::countPixels(image, colour), 300) << colour.name().toStdString();
}

TEST(FrmCOATTRvsWL, BareMirrorAndEqualMediaWithOneDirectNoticePerUpdate) {
    CoatingData coatings;
    const auto ws = directPlate();
    FrmCOAT_TRvsWL window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    struct Case {
        int surface;
        Words values; // in every row
    };
    // Surface 1 bare from air into 1.5 gives 0.96 and 0.04; surface 3, the mirror, gives 0.94 in
    // the third column and zeros elsewhere; with only its first coefficient set the DIRECT index
    // gives the same values in every row checked.
    const Case cases[] = {
        {1, {"0.9600", "0.9600", "0.9600", "0.0400", "0.0400", "0.0400"}},
        {3, {"0.0000", "0.0000", "0.9400", "0.0000", "0.0000", "0.0000"}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        window.MSFlexGrid2->model().setText(c.surface, 1, "NONE");
        window.ComboSURF->setCurrentIndex(c.surface - 1);
        window.Command1_Click();
        // The plate's DIRECT medium raises the notice once per click even when surface 3 is
        // chosen.
        EXPECT_EQ(dialogs.texts(), QStringList{"No transmission data for Direct Index"});
        for (std::size_t row : {0u, 50u, 100u}) {
            const Words words = rowWords(window, row);
            EXPECT_EQ(Words(words.begin() + 1, words.end()), c.values) << c.surface << " row " << row;
        }
    }
}

TEST(FrmCOATTRvsWL, EntryMessagesAndTheAngleCheckedAfterTheNotice) {
    CoatingData coatings;
    const auto ws = directPlate();
    FrmCOAT_TRvsWL window(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    // A valid first run fixes the table that every rejected entry below must leave unchanged.
    ScriptedDialogs first;
    window.Command1_Click();
    const std::vector<std::string> before = tableLines(window);

    const QString notice = QStringLiteral("No transmission data for Direct Index");
    struct Case {
        const char *min, *max, *angle;
        QStringList messages;
    };
    // Wavelength errors come alone while an angle error follows the notice, so the range is
    // checked first, then the notice shows, then the angle.
    const Case cases[] = {
        {"12", "20", "0", {"Invalid Min. WaveL. Entry!"}},
        {"0.5", "95", "0", {"Invalid Max. WaveL. Entry!"}},
        {"0.6", "0.5", "0", {"Invalid Max. WaveL. Entry!"}},
        {"0.5", "0.5", "0", {"Invalid Entry. Min and  Max. WaveL. have same value!!"}},
        {"0.5", "0.6", "-1", {notice, "Invalid Angle Entry!"}},
        {"0.5", "0.6", "91", {notice, "Invalid Angle Entry!"}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        window.Text1->setText(c.min);
        window.Text2->setText(c.max);
        window.TxtField->setText(c.angle);
        window.Command1_Click();
        EXPECT_EQ(dialogs.texts(), c.messages) << c.min << " " << c.max << " " << c.angle;
        EXPECT_EQ(tableLines(window), before);
    }

    ScriptedDialogs dialogs;
    // 5 to 50 at 90° is accepted with the notice only.
    window.Text1->setText("5");
    window.Text2->setText("50");
    window.TxtField->setText("90");
    window.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{notice});
    EXPECT_EQ(tableLines(window)[1], "ANGLE [degr.]  90");
    EXPECT_EQ(rowWords(window, 0)[0], "5.00000");
    EXPECT_EQ(rowWords(window, 100)[0].substr(0, 6), "50.000"); // steps accumulate in single precision

    // Intensity limits that leave no height to plot clear the plot; the table still lists the rows.
    for (const char* upper : {"0", "1E300"}) {
        window.Text5->setText(upper);
        window.Command1_Click();
        const QImage image = window.Picture1->image();
        EXPECT_EQ(orvex::testing::countPixels(image, QColor(255, 255, 255)), image.width() * image.height());
        EXPECT_EQ(tableLines(window).size(), 4u + 101u);
    }
    // The 90° run and the two empty-plot runs each show the notice once.
    EXPECT_EQ(dialogs.texts(), QStringList({notice, notice, notice}));

    window.TxtField->setText("1");
    // The letter is refused with a dialog and the digit accepted, so "1" becomes "15".
    for (const char key : {'x', '5'}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
        QCoreApplication::sendEvent(window.TxtField, &press);
    }
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral(" Invalid entry !"));
    EXPECT_EQ(window.TxtField->text(), QStringLiteral("15"));
}

TEST(FrmCOATTRvsWL, MenuNameOpensTheWindow) {
    CoatingData coatings;
    const auto ws = directPlate();
    registerCoatingWindows(*ws, coatings, ORVEX_SOURCE_DATA_DIR);
    QWidget* shown = platform::windows().show(QString::fromLatin1(FrmCOAT_TRvsWL::Name));
    ASSERT_NE(qobject_cast<FrmCOAT_TRvsWL*>(shown), nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Transmission/Reflection versus WaveLenght"));
    // Showing the same name again returns the open window, not a second one.
    EXPECT_EQ(platform::windows().show(QString::fromLatin1(FrmCOAT_TRvsWL::Name)), shown);
    EXPECT_TRUE(platform::windows().unload(shown));
}
