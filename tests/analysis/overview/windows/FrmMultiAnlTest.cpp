/*
 * Tests the multi-analysis window, which draws six analysis panes for one design, together with
 * its settings dialog, its menu commands and the drawing of a pane's failure note. The settings
 * live in the static FrmMultiAnl::settings(), which outlives every window, so each opening through
 * OpenWindow first resets them to a first opening's values. Most tests follow the same path:
 * loadSettings hands back a dialog filled from the window, the test edits its fields and calls
 * Command1_Click, and that click writes the settings and redraws the panes. The images taken
 * before and after the click are then compared, and ScriptedDialogs records any message box the
 * click raises.
 */
#include "analysis/geometric/AberrationDesigns.h"
#include "support/AxisLabels.h"
#include "support/ControlChecks.h"
#include "support/QtTestSupport.h"

#include "analysis/overview/windows/FrmMultiAnl.h"
#include "analysis/overview/windows/FrmSettings1.h"
#include "analysis/overview/windows/OverviewPaneDrawing.h"
#include "app/ProgramLook.h"
#include "base/NumberText.h"
#include "focus/GeometricBestFocus.h"
#include "focus/WavefrontBestFocus.h"
#include "layout/LayoutView.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

using namespace orvex;
using namespace orvex::overview;
using orvex::platform::PictureBox;
using orvex::platform::ScriptedDialogs;
using orvex::test::referenceDesign;

namespace {

// A window on its own design with the run's settings as they are before the first opening.
struct OpenWindow {
    // The settings are cleared before the window is built, because the window reads them when it
    // is constructed; processEvents lets the layout and painting that show() queued run before any
    // assertion.
    explicit OpenWindow(std::unique_ptr<Workspace> design) : ws(std::move(design)) {
        FrmMultiAnl::settings() = {};
        window = std::make_unique<FrmMultiAnl>(*ws, app);
        window->show();
        QCoreApplication::processEvents();
    }

    // The images come back in Picture1..Picture6 order, so index k holds Picture(k+1): index 3 is
    // the spot pane and index 5 the MTF pane, as the tables below rely on.
    std::array<QImage, 6> images() const {
        FrmMultiAnl& w = *window;
        return {w.Picture1->image(), w.Picture2->image(), w.Picture3->image(),
                w.Picture4->image(), w.Picture5->image(), w.Picture6->image()};
    }

    // Members are destroyed in reverse order, so window goes before app and ws, while the
    // workspace and state it was built on still exist.
    std::unique_ptr<Workspace> ws;
    AppState app;
    std::unique_ptr<FrmMultiAnl> window;
};

// An all-white image has exactly width*height white pixels, so any count below that means
// something was drawn.
bool drawn(const QImage& image) {
    return orvex::testing::countPixels(image, QColor(255, 255, 255)) < image.width() * image.height();
}

// Four decimals, the form the dialog's text fields take.
QString fixed4(double value) {
    return QString::fromStdString(numtext::fixedText(value, 4));
}

TEST(FrmMultiAnl, FirstOpeningDrawsSixPanesAndSettingsOutliveTheWindow) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    EXPECT_EQ(w.windowTitle(), "Multi-Analisys Plot");
    // The expected value is converted to single precision, because the stored back focal length is
    // compared at that precision.
    const float bfl = numtext::toSingle(o.ws->paraxial.Bfl);

    // The first drawing passes the stored scale 0; the spot pane draws at 1 and the window keeps 1.
    EXPECT_EQ(w.spotPane().spotScale, 1);
    EXPECT_EQ(FrmMultiAnl::settings().MultiSpotScale, 1);
    EXPECT_EQ(FrmMultiAnl::settings().MultiWave, 1);
    EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, bfl);
    EXPECT_TRUE(w.layoutPane().valid && w.longSphericalPane().valid && w.spotPane().valid &&
                w.mtfPane().valid && w.fieldCurvaturePane().valid && w.distortionPane().valid);
    for (const QImage& image : o.images())
        EXPECT_TRUE(drawn(image));

    // Panes of a row abut and share its height.
    const QRect p1 = w.Picture1->geometry();
    // The top row runs Picture1, Picture2, Picture4 and the bottom row Picture6, Picture5,
    // Picture3; QRect::right() is left+width-1, so +1 means no gap and no overlap.
    EXPECT_EQ(w.Picture2->geometry().left(), p1.right() + 1);
    EXPECT_EQ(w.Picture4->geometry().left(), w.Picture2->geometry().right() + 1);
    EXPECT_EQ(w.Picture6->geometry().top(), p1.bottom() + 1);
    EXPECT_EQ(w.Picture5->geometry().left(), w.Picture6->geometry().right() + 1);
    EXPECT_EQ(w.Picture3->geometry().left(), w.Picture5->geometry().right() + 1);
    for (PictureBox* box : {w.Picture2, w.Picture4})
        EXPECT_EQ(box->height(), p1.height());

    // Closing keeps the back focal length and resets the rest; the next opening starts from the
    // paraxial back focal length again.
    FrmMultiAnl::settings() = {40, 3, 2};
    // Just before closing, the settings hold back focal length 40, wavelength 3 and spot scale 2,
    // in the aggregate's field order.
    w.close();
    EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, 40);
    EXPECT_EQ(FrmMultiAnl::settings().MultiWave, 1);
    EXPECT_EQ(FrmMultiAnl::settings().MultiSpotScale, 1);
    // Constructing a window, even one never shown, refills MultiBfl from the paraxial value, so
    // the 40 that close() kept is overwritten.
    FrmMultiAnl again(*o.ws, o.app);
    EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, bfl);
}

// The layout keeps its true shape in a pane of any proportions: as many lens units per pixel across as
// up, and the whole fitted view in sight.
TEST(FrmMultiAnl, LayoutPaneKeepsTheLayoutsProportions) {
    // The fitted view's top lies above its bottom, so its height may be negative; the checks below
    // use abs() for that reason.
    const layout::LayoutView fitted{-10, 30, 110, -30};
    // The three pane sizes have ratios of about 1.65, 3 and 1, so the view must widen on one axis
    // in some cases and on the other in others.
    for (const QSize pane : {QSize(385, 233), QSize(600, 200), QSize(200, 200)}) {
        const layout::LayoutView view = layoutPaneView(fitted, pane.width(), pane.height());
        EXPECT_NEAR(view.width() / pane.width(), std::abs(view.height()) / pane.height(), 1e-12)
            << pane.width() << "x" << pane.height();
        EXPECT_LE(view.left, fitted.left);
        EXPECT_GE(view.right, fitted.right);
        EXPECT_GE(view.top, fitted.top);
        EXPECT_LE(view.bottom, fitted.bottom);
        // One axis is kept exactly as fitted and only the other is padded.
        EXPECT_TRUE(view.width() == fitted.width() || view.top == fitted.top);
    }
}

TEST(FrmMultiAnl, ResizeScalesThePanesAndKeepsTheRowsClosed) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    const int width = w.Picture1->width();
    // Integer arithmetic truncates the 3/2 enlargement, which is one reason the width check allows
    // 3 pixels.
    w.resize(w.width() * 3 / 2, w.height() * 3 / 2);
    QCoreApplication::processEvents();
    EXPECT_NEAR(w.Picture1->width(), width * 1.5, 3);
    EXPECT_EQ(w.Picture2->geometry().left(), w.Picture1->geometry().right() + 1);
    EXPECT_EQ(w.Picture4->height(), w.Picture1->height());
    EXPECT_EQ(w.Picture3->geometry().left(), w.Picture5->geometry().right() + 1);
    EXPECT_TRUE(drawn(w.Picture4->image()));
}

TEST(FrmMultiAnl, SettingsOpenFilledFromTheWindowAndFitTheirTexts) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    // The values fill MultiBfl, MultiWave and MultiSpotScale in that order, as the dialog's Text1,
    // chosen wavelength and Text2 read them back below.
    FrmMultiAnl::settings() = {12.5f, 2, 0};
    // The program's look is applied before the dialog is shown, so the text widths that cutTexts
    // measures are those of that look.
    orvex::app::setProgramLook(orvex::test::qtApp());
    const auto dialog = o.window->loadSettings();
    EXPECT_EQ(dialog->windowTitle(), "Multi-Analisys Settings");
    // Label3 shows the paraxial back focal length to three decimals, whatever the stored MultiBfl
    // is.
    EXPECT_EQ(dialog->Label3->text(), QString::fromStdString(numtext::fixedText(o.ws->paraxial.Bfl, 3)));
    EXPECT_EQ(dialog->Text1->text(), "12.5");
    EXPECT_EQ(dialog->Text2->text(), "0");
    EXPECT_EQ(dialog->chosenWavelength(), 2);
    EXPECT_TRUE(dialog->Option9->isChecked());
    dialog->show();
    QCoreApplication::processEvents();
    // cutTexts lists the texts that do not fit their widgets; on failure they are printed one per
    // line.
    EXPECT_TRUE(orvex::testing::cutTexts(dialog.get()).isEmpty())
        << orvex::testing::cutTexts(dialog.get()).join('\n').toStdString();
}

TEST(FrmMultiAnl, TypedBackFocusMovesOnlyThePanesThatTakeIt) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    const auto before = o.images();
    const auto dialog = w.loadSettings();
    // The image plane is typed 0.3 mm beyond the paraxial focus.
    const double typed = o.ws->paraxial.Bfl + 0.3;
    dialog->Text1->setText(fixed4(typed));
    dialog->Text2->setText("0");
    dialog->Command1_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The dialog reads back the four-decimal text, so the expected value is rounded to 4 places
    // and then made single.
    EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, numtext::toSingle(numtext::roundTo(typed, 4)));
    // A scale of 0 handed over stays 0 in the window; only the dialog's value became 1.
    EXPECT_EQ(FrmMultiAnl::settings().MultiSpotScale, 0);
    EXPECT_EQ(w.spotPane().spotScale, 1);

    const auto after = o.images();
    // Only the panes that depend on the image plane should change; the layout and distortion
    // images must stay pixel for pixel the same.
    const struct {
        const char* pane;
        std::size_t image;
        bool moves;
    } cases[] = {{"layout", 0, false}, {"spherical aberration", 1, true}, {"distortion", 2, false},
                 {"spot", 3, true},    {"field curvature", 4, true},      {"MTF", 5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(after[c.image] != before[c.image], c.moves) << c.pane;
}

TEST(FrmMultiAnl, AutofocusPutsTheFocusFoundIntoTheBackFocalLength) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    const LensSystem& lens = o.ws->lens;
    const ParaxialData& paraxial = o.ws->paraxial;
    SilentProgress progress;
    // The expected focus is worked out independently with the same focus routines, so the dialog's
    // result can be checked against it.
    auto focus = std::make_unique<FocusResult>();
    std::array<bool, 6> inUse{};
    // The flags take wavelengths 1 to 6 at indexes 0 to 5.
    for (int k = 1; k <= 6; ++k)
        inUse[std::size_t(k - 1)] = wavelengthInUse(lens, k);
    const FocusOutcome spot = BestFocusGeometric(lens, paraxial, inUse, *focus, progress);
    const FocusOutcome wave2 = BestFocusWavefront(lens, paraxial, 2, paraxial.Bfl, *focus, progress);
    ASSERT_TRUE(spot.valid && wave2.valid);

    const struct {
        const char* option;
        int wavelength;
        double expected;
    } cases[] = {{"Option7", 2, paraxial.Bfl + spot.shift}, {"Option8", 2, paraxial.Bfl + wave2.shift}};
    for (const auto& c : cases) {
        const auto dialog = o.window->loadSettings();
        dialog->findChild<QRadioButton*>(c.option)->setChecked(true);
        dialog->tickWavelength(c.wavelength);
        // Text1 is set to 1 so that a matching result can only come from the autofocus overwriting
        // it.
        dialog->Text1->setText("1");
        dialog->Command1_Click();
        EXPECT_EQ(dialog->Text1->text(), fixed4(c.expected)) << c.option;
        EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, numtext::toSingle(numtext::roundTo(c.expected, 4)));
        EXPECT_EQ(FrmMultiAnl::settings().MultiWave, 2);
    }
}

TEST(FrmMultiAnl, AFailedAutofocusSaysSoAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Workspace>()> design;
        const char* option;
        int wavelength;
    };
    const Case cases[] = {
        // The beam is wider than the mirror's sphere: no ray of the focus grid reaches the image.
        {"spot size", [] { return orvex::test::mirrorBehindStop("-200", "200", "250", "1"); }, "Option7", 1},
        // The triplet has no fifth wavelength.
        {"wavefront", [] { return referenceDesign("CookeTriplet"); }, "Option8", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow o(c.design());
        // 33 serves as a marker value that a failed autofocus must leave untouched in both the
        // settings and Text1.
        FrmMultiAnl::settings().MultiBfl = 33;
        const auto before = o.images();
        const auto dialog = o.window->loadSettings();
        dialog->findChild<QRadioButton*>(c.option)->setChecked(true);
        dialog->tickWavelength(c.wavelength);
        // The recorder is in place before the click, so the failure's message is captured and
        // counted.
        ScriptedDialogs dialogs;
        dialog->Command1_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_FALSE(dialogs.shown()[0].text.isEmpty());
        EXPECT_EQ(dialog->Text1->text(), "33");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // The arrays compare element by element, so all six images must be unchanged.
        EXPECT_EQ(o.images(), before);
        EXPECT_EQ(FrmMultiAnl::settings().MultiBfl, 33);
    }
}

TEST(FrmMultiAnl, AWavelengthNotInUseFailsItsTwoPanesOnly) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    const auto dialog = w.loadSettings();
    // Wavelength 5 is not in use in the triplet, so only the panes that need that wavelength fail.
    dialog->tickWavelength(5);
    ScriptedDialogs dialogs;
    dialog->Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_EQ(w.mtfPane().status, "wavelength 5 not in use");
    EXPECT_EQ(w.fieldCurvaturePane().status, "wavelength 5 not in use");
    EXPECT_TRUE(w.layoutPane().valid && w.longSphericalPane().valid && w.spotPane().valid &&
                w.distortionPane().valid);
    // The failed panes are cleared but for their note in red. The note's ink is red whatever the type
    // (a small type smooths its edges into shades of red), so look for red ink, not one pixel value.
    for (PictureBox* failed : {w.Picture5, w.Picture6}) {
        // The image is converted to RGB32 so pixelColor reads plain red, green and blue values.
        const QImage image = failed->image().convertToFormat(QImage::Format_RGB32);
        QStringList texts;
        for (const orvex::platform::DrawnText& text : failed->drawnTexts())
            texts << text.text;
        EXPECT_EQ(texts, QStringList{"wavelength 5 not in use"});
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as red ink when red beats twice each other channel by 40:
                // (255,0,0) counts, but (200,100,100) does not, since 200 < 240.
                red += c.red() > 2 * c.green() + 40 && c.red() > 2 * c.blue() + 40;
            }
        EXPECT_GT(red, 0);
        // No pixel of pure blue (0,0,255) may remain on a failed pane.
        EXPECT_EQ(orvex::testing::countPixels(image, QColor(0, 0, 255)), 0);
    }

    // A scale beyond what the settings hold is refused before anything is drawn.
    const auto again = w.loadSettings();
    // 1E+39 exceeds the largest single-precision value, about 3.4E+38, so it cannot be stored in
    // the settings.
    again->Text2->setText("1E+39");
    dialogs.clear();
    again->Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Overflow"});
    // The wavelength 5 accepted by the earlier click is still stored; the refused click changed
    // nothing.
    EXPECT_EQ(FrmMultiAnl::settings().MultiWave, 5);
}

TEST(FrmMultiAnl, RightClickOnAnyPaneOpensTheSettings) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    // The zero-delay timer fires inside the modal loop that the press opens, records the dialog's
    // name and closes it; when no modal opens, it fires in processEvents, finds nothing and leaves
    // the name empty.
    const auto opensOn = [](PictureBox* pane, Qt::MouseButton button) {
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), pane->mapToGlobal(QPointF(10, 10)),
                          button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &press);
        QCoreApplication::processEvents();
        return opened;
    };
    for (PictureBox* pane : {w.Picture1, w.Picture2, w.Picture3, w.Picture4, w.Picture5, w.Picture6})
        EXPECT_EQ(opensOn(pane, Qt::RightButton), "FrmSettings1") << pane->objectName().toStdString();
    // Left and middle presses open nothing; only the right button does.
    EXPECT_EQ(opensOn(w.Picture1, Qt::LeftButton), "");
    EXPECT_EQ(opensOn(w.Picture1, Qt::MiddleButton), "");
}

TEST(FrmMultiAnl, HelpPrintAndBitmapCommands) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    ScriptedDialogs dialogs;
    w.Help_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Multi-Analisys Plot");
    const QStringList lines = dialogs.shown()[0].text.split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "This useful feature displays several analysis on the same window .");
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("Clicking the SETTINGS menù")));

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("multi.bmp");
    dialogs.clear();
    // The scripted file dialog answers with the path, so SaveImage_Click writes the bitmap there.
    dialogs.answerFile(path);
    w.SaveImage_Click();
    EXPECT_FALSE(QImage(path).isNull());

    // Printed on white; light grey afterwards.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(dir.path()).filePath("page.pdf");
    printer.setOutputFileName(pdf);
    // Printing is routed to the PDF printer and reset to nullptr afterwards, so later tests do not
    // print into it.
    platform::setPrinterTarget(&printer);
    dialogs.clear();
    // The confirmation question is answered Yes, so printing goes ahead.
    dialogs.answerMessage(platform::MsgResult::Yes);
    w.Print_Click();
    platform::setPrinterTarget(nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{"Do you want to print this window?"});
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The window's background is left at grey (192,192,192) after printing.
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 192, 192));
}

} // namespace

namespace {

// A pane's failure note breaks into lines that each stay inside the pane, however long the note.
TEST(OverviewPaneDrawing, AFailureNoteStaysInsideItsPane) {
    PictureBox pane;
    // A 180 by 180 pane is too narrow for the long note, which forces it onto several lines.
    pane.resize(180, 180);
    MtfPane failed;
    failed.status = "The diffraction MTF could not be computed: the pupil grid of the design holds no ray "
                    "that reaches the image surface";
    drawMtfPane(pane, failed);
    // The pane rectangle gets one pixel of slack on each side for the edges of smoothed text.
    const QRectF inside = QRectF(pane.image().rect()).adjusted(-1, -1, 1, 1);
    ASSERT_GT(pane.drawnTexts().size(), 1u);
    QString shown;
    for (const orvex::platform::DrawnText& text : pane.drawnTexts()) {
        EXPECT_TRUE(inside.contains(text.rect)) << text.text.toStdString();
        // Lines are joined with single spaces, so equality with the status shows the note was
        // broken only at spaces and lost no word.
        shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + text.text;
    }
    EXPECT_EQ(shown, QString::fromStdString(failed.status));
    EXPECT_GT(orvex::testing::countPixels(pane.image(), QColor(255, 0, 0)), 0);
}

} // namespace

namespace {

// The layout's title stands under its scale bar, and the field-curvature titles above the curves' top,
// at the window's size and when it is enlarged.
TEST(FrmMultiAnl, TitlesStandClearOfTheScaleBarAndTheCurves) {
    OpenWindow o(referenceDesign("CookeTriplet"));
    FrmMultiAnl& w = *o.window;
    for (const double enlarge : {1.0, 1.5}) {
        SCOPED_TRACE(enlarge);
        w.resize(w.size() * enlarge);
        QCoreApplication::processEvents();
        // The helper returns a null rectangle when no drawn text matches, which the ASSERT that
        // follows catches.
        const auto textRect = [](const PictureBox* picture, const QString& text) {
            for (const orvex::platform::DrawnText& drawn : picture->drawnTexts())
                if (drawn.text == text)
                    return drawn.rect;
            return QRectF();
        };
        const QRectF title = textRect(w.Picture1, QStringLiteral("  LAYOUT"));
        ASSERT_FALSE(title.isNull());
        // The pane's view is rebuilt from the layout fit and the current pane size to find where
        // the scale bar lies.
        const layout::LayoutScaleBar bar = layout::ScaleBarOf(
            layoutPaneView(w.layoutPane().fit.view, w.Picture1->width(), w.Picture1->height()));
        // Pixel y grows downward, so a larger top means the title starts more than a pixel below
        // the bar.
        EXPECT_GT(title.top(), w.Picture1->toPixelY(bar.y) + 1);

        const double curvesTop = w.Picture5->toPixelY(80);
        for (const QString& text : {QStringLiteral("FIELD CURV."), QStringLiteral("100% FIELD")}) {
            const QRectF r = textRect(w.Picture5, text);
            ASSERT_FALSE(r.isNull()) << text.toStdString();
            // A bottom smaller than curvesTop means the text ends above that pixel row.
            EXPECT_LT(r.bottom(), curvesTop) << text.toStdString();
        }
    }
}

} // namespace

// The distortion pane of every shipped sample labels the ends of its axis with numbers that differ from
// each other and from 0, however small the distortion.
TEST(FrmMultiAnl, NoSampleLabelsTheDistortionAxisTwiceAlike) {
    const std::vector<std::string> samples = orvex::testing::sampleDesignNames();
    for (const std::string& name : samples) {
        OpenWindow o(referenceDesign(name));
        const DistortionPane& pane = o.window->distortionPane();
        ASSERT_TRUE(pane.valid) << name << ": " << pane.status;
        // A range of 0 draws no axis, so there are no labels to check.
        if (pane.range == 0)
            continue; // free of distortion: no axis
        EXPECT_GE(o.window->Picture3->drawnTexts().size(), 3u) << name;
        // Each repeated label is reported as its own failure and the loop goes on to the next
        // sample.
        for (const QString& fault :
             orvex::testing::repeatedAxisLabels(*o.window->Picture3, QString::fromStdString(name)))
            ADD_FAILURE() << fault.toStdString();
    }
    // The check ensures the loop actually covered several samples, rather than passing on a
    // near-empty list.
    EXPECT_GE(samples.size(), 4u);
}
