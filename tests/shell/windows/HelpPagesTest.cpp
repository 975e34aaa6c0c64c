/*
 * Checks the help pages of the lens data input: the main help's printed lines, its four read-only
 * coloured rows with their Details buttons, the texts of the four detail pages, and the Help and
 * About menu commands. Pages are made by name through the window registry once
 * registerShellWindows has run. Modal pages are closed from a zero-delay timer set before the
 * command that shows them, since the command does not return while the page is up. closeWhenShown
 * also records which windows were loaded at that moment, so a test can check that a page opened
 * over the help.
 */
#include "ShellTestSupport.h"

#include "shell/windows/Frmabout.h"
#include "shell/windows/Frmguidadati.h"
#include "shell/windows/HelpPage.h"
#include "shell/windows/Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvex;
using namespace orvex::shell;
using orvex::platform::windows;
using orvex::test::FrameTest;

namespace {

// Registers the shell's real pages after the frame exists, so windows() can make them by name.
class HelpPages : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        registerShellWindows();
    }

    // Every text a page shows: its printed lines, labels and boxes.
    static QStringList pageTexts(QWidget* page) {
        QStringList texts;
        if (auto* help = qobject_cast<HelpPage*>(page))
            texts += help->printedLines();
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->objectName() != "PrintedText")
                texts << label->text();
        for (QLineEdit* box : page->findChildren<QLineEdit*>())
            texts << box->text();
        return texts;
    }

    // Closes the modal page `name` once it is up, noting which windows were loaded at that moment.
    void closeWhenShown(const QString& name, QStringList* loadedThen) {
        // The zero-delay timer fires inside the modal loop that the next command starts, so
        // loadedWindows there lists the page and whatever lay under it; if `name` is not loaded,
        // only the list is filled.
        QTimer::singleShot(0, frame, [name, loadedThen] {
            for (QWidget* w : windows().loadedWindows())
                *loadedThen << w->objectName();
            if (QWidget* page = windows().loaded(name))
                page->close();
        });
    }
};

} // namespace

// printedLines is compared exactly and in order, leading blanks included; each row box is then
// checked for text, read-only state, Base colour and a Details button beside it.
TEST_F(HelpPages, LensDataHelpPrintsItsStepsAndShowsItsRows) {
    auto* page = windows().window<Frmguidadati>("Frmguidadati");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), " Parameters input-Help");
    EXPECT_EQ(
        page->printedLines(),
        (QStringList{
            "        1--NEW DESIGN",
            "        2--OPEN EXISTING DESIGN",
            "",
            "1- To create and analyze a NEW DESIGN  click -NEW- then  follow the next steps for data input:",
            "",
            "  a) NUMBER of SURFACES of the optical system : Max. allowed number is 100 SURF.(excepted Focal "
            "Plane)",
            "     Enter the number of surfaces into the special box then click --> O.K.",
            "     (the necessary textboxes for entering all system parameters will appear)",
            "     N.B.:The light path inside the optical system is always from LEFT to RIGHT up to first "
            "surface,",
            "     then after refractions and/or refletions up to last surface of the system:",
        }));
    const struct {
        const char* box;
        const char* text;
        QColor colour;
        const char* button;
    } rows[] = {
        {"Text1", "Curvature Radius   ----------------->", QColor(255, 192, 192), "Cmddettagliraggi"},
        {"Text2", "Axial Thickness     ------------------>", QColor(192, 255, 255), "Cmddettaglispessori"},
        {"Text3", "Medium (Air/Glass) ----------------->", QColor(192, 255, 192), "Cmddettagliindici"},
        {"Text4", "Surface Type       ------------------->", QColor(255, 255, 192), "Cmddettaglitiposup"},
    };
    for (const auto& row : rows) {
        auto* box = page->findChild<QLineEdit*>(row.box);
        ASSERT_NE(box, nullptr) << row.box;
        EXPECT_EQ(box->text(), row.text);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->palette().color(QPalette::Base), row.colour);
        ASSERT_NE(page->findChild<QPushButton*>(row.button), nullptr);
        EXPECT_EQ(page->findChild<QPushButton*>(row.button)->text(), "Details");
    }
    // The remaining texts may sit in any label or box, so only membership is checked; "c) -" and
    // "f) -" must appear as whole texts of their own.
    const QStringList texts = pageTexts(page);
    for (const char* expected : {
             "For each optical surface enter the following parameters:",
             "b) - Half-Diameter of every surface crossed by rays (Half-Diam. textbox)",
             "g) -Into   \"Entering beam half-Diameter\" textbox  you can enter the size of the needed beam",
             "h) - Into  \"Half-Field Angle\" textbox enter half-field angle of the entering beam.",
             "2-Open Existing design",
             "  Click on \"File Menu'\" then click--->\"Open\", otherwise click the \" Open\" icon on the "
             "toolbar.Then select the file.",
             "WARNING",
             "After any parameter change and before  Analyzing click  always the OK (update) button .",
             "Use METRIC Units and DEGREES for Angles",
             "c) -",
             "f) -",
         })
        EXPECT_TRUE(texts.contains(expected)) << expected;
}

// Each click shows a modal detail page, which the timer closes after noting that Frmguidadati was
// still loaded beneath it.
TEST_F(HelpPages, EachDetailsButtonOpensItsPageOverTheHelp) {
    auto* page = windows().window<Frmguidadati>("Frmguidadati");
    const struct {
        const char* button;
        const char* opens;
    } buttons[] = {{"Cmddettagliraggi", "Frmguidaraggi"},
                   {"Cmddettaglispessori", "Frmguidaspessori"},
                   {"Cmddettagliindici", "Frmguidaindici"},
                   {"Cmddettaglitiposup", "Frmguidatiposup"}};
    for (const auto& b : buttons) {
        QStringList loadedThen;
        closeWhenShown(b.opens, &loadedThen);
        page->findChild<QPushButton*>(b.button)->click();
        // Lets the closed page's deferred deletion run before isLoaded is checked.
        test::flushDeletes();
        EXPECT_TRUE(loadedThen.contains(b.opens)) << b.button;
        EXPECT_TRUE(loadedThen.contains("Frmguidadati")) << b.button;
        EXPECT_FALSE(windows().isLoaded(b.opens)) << "closed by its close box, it is unloaded";
    }
}

// Empty strings in an expected list require a label or box whose text is empty.
TEST_F(HelpPages, DetailPagesHoldTheirTexts) {
    const struct {
        const char* name;
        const char* caption;
        QStringList texts;
    } pages[] = {
        {"Frmguidaraggi",
         "Curvature Radius Help",
         {"CURVATURE RADIUS", "Radius textbox", "The Curvature Radius, R,of an optical surface will be:",
          "POSITIVE", "if  Center of curvature of the optical surface lies to the right of surface.",
          "NEGATIVE", "if Center of curvature of the optical surface lies to the left of surface.",
          "  0 (Zero)", " if Curvature radius is infinity,that is  the optical surface is flat.",
          "EX: in a biconvex lens (light entering from left)the first radius will be positive,the  second "
          "Negative."}},
        {"Frmguidaspessori",
         "Axial Thickness Help",
         {"", "", "Axial thickness is the distance ,along optical axis, from actual surface",
          " to the next surface.", "AXIAL THICKNESS", "Thickn textbox",
          " POSITIVE  value if light is travelling from left to right",
          " NEGATIVE value if light is travelling from right to left (ex: after a reflection)."}},
        {"Frmguidaindici",
         "Refraction Index input Help",
         {"Before Medium (glass/air ) selection click <WaveLength selection> button to select necessary wave "
          "lengths",
          " + AIR  (with positive  Index)", " - AIR  (with negative Index)",
          "CHENGDUGLASS  (select the glass into the opening window and store  with Positive or Negative  "
          "index)",
          "POSITIVE when light is travelling from Left to Right.",
          "NEGATIVE when light is travelling from Right to Left."}},
        {"Frmguidatiposup",
         " Surface type  Help",
         {"", "",
          "SURFACE TYPE means that the surface is :", "SPHERICAL ,CONIC ,HIGH-ORDER or Obscuration Screen.",
          "SurfaceType Textbox", "Into \"SURFACE TYPE\" textbox select  the surface type :", "\"SPHERE\"",
          " No coefficient must be typed in this case", "\"CONIC\"", "Paraboloid            K= -1",
          "Oblate  Ellipsoid     K>0", "\"HIGH-ORDER\"",
          " z= ch^2/(1+(1-(K+1)c^2h^2)^1/2) +a4h^4+a6h^6 +a8h^8 ", "\"Obscuration Screen\"",
          "This surface blocks the incoming rays and simulates an obstruction."}},
    };
    for (const auto& p : pages) {
        QWidget* page = windows().window(p.name);
        ASSERT_NE(page, nullptr) << p.name;
        EXPECT_EQ(page->windowTitle(), p.caption);
        const QStringList texts = pageTexts(page);
        for (const QString& expected : p.texts)
            EXPECT_TRUE(texts.contains(expected)) << p.name << ": " << expected.toStdString();
    }
    // The thickness page's printed part is pinned to 4 lines.
    EXPECT_EQ(qobject_cast<HelpPage*>(windows().window("Frmguidaspessori"))->printedLines().size(), 4);
}

// The About box is closed by clicking its own cmdOK, so the button's path is tested; closedByOk
// stays false if the timer found no About box loaded.
TEST_F(HelpPages, HelpAndAboutOpenFromTheQuestionMarkMenu) {
    QStringList loadedThen;
    closeWhenShown("Frmguidadati", &loadedThen);
    frame->runMenuCommand("MnuHelpGuidaDati");
    EXPECT_TRUE(loadedThen.contains("Frmguidadati"));

    bool closedByOk = false;
    QTimer::singleShot(0, frame, [&closedByOk] {
        auto* about = windows().loaded("Frmabout");
        // Returns without asserting, so a missing box shows up as closedByOk being false rather
        // than as a null dereference.
        if (!about)
            return;
        EXPECT_EQ(about->windowTitle(), "About ORVEX");
        EXPECT_NE(about->findChild<QLabel*>("lblVersion"), nullptr);
        EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "ORVEX 8.96  version");
        about->findChild<QPushButton*>("cmdOK")->click();
        closedByOk = true;
    });
    frame->runMenuCommand("mnuHelpAbout");
    test::flushDeletes();
    EXPECT_TRUE(closedByOk);
    EXPECT_FALSE(windows().isLoaded("Frmabout"));
}
