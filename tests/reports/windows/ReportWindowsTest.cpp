/*
 * Tests the report windows against reference and mirror designs: the scrolling system data report,
 * printing text windows to a PDF file when no printer exists, the sagitta table and its modes, the
 * export to ABERRATOR and the tolerance text report. Dialogs are answered through ScriptedDialogs,
 * whose queued answers are used in the order the code asks. The global window registry and printer
 * target are set at the start of a test and cleared again where later tests depend on it. Where a
 * click opens another window and runs events, zero-delay timers do the checks from inside that
 * call.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "support/MirrorDesigns.h"
#include "support/QtTestSupport.h"

#include "analysis/mtf/windows/MtfTextWindow.h"
#include "analysis/wavefront/windows/FrmWFront.h"
#include "app/ProgramLook.h"
#include "platform/FlexGrid.h"
#include "platform/Printing.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmExportAberrator.h"
#include "reports/windows/FrmReport.h"
#include "reports/windows/FrmSagitta.h"
#include "reports/windows/FrmTextReport.h"
#include "reports/windows/ReportWindows.h"
#include "tolerance/windows/FrmTolerance1.h"
#include "tolerance/windows/ToleranceWindows.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::reports;
using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;

namespace {

QStringList menuCaptions(const QMenuBar* bar) {
    // The captions of the bar's top-level menus are returned in order.
    QStringList captions;
    for (const QAction* a : bar->actions())
        captions << a->text();
    return captions;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // If the file cannot be opened the result is empty, so comparisons fail rather than stop the
    // test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A paraboloid R -1000 with a beam of 50 mm, on axis, its image at the focus.
std::unique_ptr<Workspace> paraboloidDesign() {
    auto ws = std::make_unique<Workspace>();
    ws->lens = test_designs::mirror(-1000, -1, 50);
    ws->lens.FileTitle = "PARABOLA.OVX";
    // The paraxial data comes from the lens itself, so the reports get consistent first-order
    // values.
    ws->paraxial = test_designs::paraxialOf(ws->lens);
    return ws;
}

TEST(FrmReport, DrawsTheReportWithoutMovingTheLensGridsCurrentCell) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // A current cell is chosen beforehand so the check can show that building the report reads the
    // grid without moving it.
    ws->frmdati.MSFlexGrid1.setCurrent(2, lens_grid::Radius);
    FrmReport w(*ws);
    EXPECT_EQ(w.windowTitle(), "Data Report");
    EXPECT_EQ(menuCaptions(w.menuBar()), QStringList({"&Exit", "&Print", "&Save as bmp file", "&Windows"}));
    w.show();
    w.Form_Activate();
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.row(), 2);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.col(), lens_grid::Radius);
    // The glass text for surface 1 is the lens grid's GlassIndex cell of row 1.
    EXPECT_EQ(w.lensWindowTexts().glassCells[1], ws->frmdati.MSFlexGrid1.text(1, lens_grid::GlassIndex));
    // Over a thousand black pixels show that the report text was drawn.
    EXPECT_GT(orvex::testing::countPixels(w.pane.picInner->image(), QColor(0, 0, 0)), 1000);

    // A hundred surfaces do not fit the usual surface: it grows, and the bar still reaches its end.
    ws->lens.SurfaceCount = 100;
    for (int i = 1; i <= 100; ++i) {
        ws->lens.SurfaceType[i] = surface_type::Conic;
        ws->lens.Radius[i] = kFlatRadius;
    }
    w.Form_Activate();
    const int surfaceTwips = platform::pixelsToTwips(w.pane.picInner->height());
    EXPECT_GT(surfaceTwips, 37000);
    // The check allows three text lines per surface below a 50-twip top margin and needs the last
    // of them to fall inside the grown surface.
    const int lastLineY = platform::twipsToPixels(50 + 3 * 100 * w.pane.picInner->textHeight());
    EXPECT_LT(lastLineY, w.pane.picInner->height());
    QScrollBar* bar = w.pane.vbarMarble;
    EXPECT_TRUE(bar->isVisibleTo(&w));
    bar->setValue(bar->maximum());
    // At the scroll bar's maximum the inner picture's bottom edge lies within the outer one, so
    // the end of the report can be reached.
    EXPECT_LE(w.pane.picInner->y() + w.pane.picInner->height(), w.pane.picOuter->height());
}

TEST(FrmReport, PrintsThePaperLayoutOnlyWhenAskedTo) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    FrmReport w(*ws);
    QTemporaryDir folder;
    const QString pdfPath = folder.filePath("report.pdf");
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfPath);
    platform::setPrinterTarget(&pdf);
    ScriptedDialogs dialogs;
    // After No there is one question and no file; after Yes a second question and a PDF over 1000
    // bytes.
    dialogs.answerMessage(MsgResult::No);
    w.Print_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Do you want to print this window?");
    EXPECT_FALSE(QFile::exists(pdfPath));

    dialogs.answerMessage(MsgResult::Yes);
    w.Print_Click();
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_GT(QFileInfo(pdfPath).size(), 1000);
    platform::setPrinterTarget(nullptr);
}

// The text of a PDF file, its runs of blanks and line ends made one blank; empty when it cannot be read.
QString pdfText(const QString& path) {
    QProcess reader;
    // -layout keeps the page's columns together, and "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A timeout after 30 seconds or a non-zero exit gives an empty string.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    // simplified() collapses every run of whitespace to one blank, which is why the expected
    // phrases below have single blanks.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// On a system without a printer, each text window's Print offers a PDF file and writes its text there,
// as the picture windows do. The Sagitta table prints a picture of itself: its file holds no text.
TEST(TextWindows, PrintToAPdfFileWithoutAPrinter) {
    // The no-printer offer only appears on a system with no printer, so the test skips otherwise.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this system has a printer";
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}), 0)
        << "pdftotext (poppler-utils, tools/deps.sh) reads the printed text back";
    auto ws = test::openReferenceDesign("CookeTriplet");
    ws->scratch.SagittaMode = 1;
    reports::ToleranceReportSource tolerance;
    tolerance.ticked[0] = true;
    // Header row with "RMS SPOT" in column 3 and one surface with tolerance 0.05 and result
    // 0.0123, as the radius kind reads them.
    tolerance.cells = {{"", "", "", "RMS SPOT"}, {"", "", "0.05", "0.0123"}};
    Listing mtfLines;
    mtfLines.push_back({{inZone(1, "Frequency"), inZone(2, "Modulation")}});
    mtfLines.push_back({{inZone(1, "12.5"), inZone(2, "0.875")}});

    FrmReport report(*ws);
    FrmTextReport toleranceReport(ws->lens, tolerance);
    mtf::MtfTextWindow diffraction(mtf::MtfTextKind::Diffraction);
    // Only the geometric window gets a file name, and only its case expects "CookeTriplet.ovx" in
    // the PDF.
    mtf::MtfTextWindow geometric(mtf::MtfTextKind::Geometric, nullptr, "CookeTriplet.ovx");
    FrmSagitta sagitta(*ws);
    for (mtf::MtfTextWindow* w : {&diffraction, &geometric})
        w->showListing(mtfLines);
    report.show();
    report.Form_Activate();
    sagitta.show();
    sagitta.Form_Activate();

    struct Case {
        const char* name;
        std::function<void()> print;
        QStringList texts; // empty: a picture
    };
    const Case cases[] = {
        {"system data report",
         [&] { report.Print_Click(); },
         {"FILE CookeTriplet.ovx", "Half-Field Angle --->", "WAVE LENGTH"}},
        {"tolerance report",
         [&] { toleranceReport.MnuPrint_Click(); },
         {"CookeTriplet.ovx", "SURF. NOMINAL RADIUS TOLERANCE RMS SPOT", "0.0123"}},
        {"diffraction MTF text", [&] { diffraction.Print_Click(); }, {"Frequency Modulation 12.5 0.875"}},
        {"geometric MTF text",
         [&] { geometric.Print_Click(); },
         {"CookeTriplet.ovx", "Frequency Modulation 12.5 0.875"}},
        {"sagitta table", [&] { sagitta.Print_Click(); }, {}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = folder.filePath(QString::fromLatin1(c.name) + ".pdf");
        // Each case takes three dialogs in this order: Yes to printing, Yes to the no-printer PDF
        // offer, then the PDF path in the save dialog.
        ScriptedDialogs dialogs;
        dialogs.answerMessage(MsgResult::Yes);
        dialogs.answerMessage(MsgResult::Yes);
        dialogs.answerFile(pdf);
        c.print();
        ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, QString::fromLatin1(platform::kNoPrinterOffer));
        EXPECT_EQ(dialogs.shown()[2].file.title, "Save Page as PDF");
        // Whatever the window, the file must begin with the PDF header.
        ASSERT_TRUE(fileBytes(pdf).startsWith("%PDF"));
        const QString text = pdfText(pdf);
        for (const QString& expected : c.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in: " << text.toStdString();
        // For the sagitta table, printed as a picture, pdftotext must find no text at all.
        if (c.texts.isEmpty()) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        }
    }
}

TEST(FrmSagitta, ShowsTheModeTheToolsMenuChose) {
    auto ws = paraboloidDesign();
    ws->scratch.SagittaMode = 1;
    FrmSagitta w(*ws);
    EXPECT_EQ(menuCaptions(w.menuBar()),
              QStringList({"&Update", "&Exit", "&Print", "&Save as bmp file", "&Windows"}));
    w.show();
    w.Form_Activate();
    EXPECT_EQ(w.windowTitle(), "Sagitta Table");
    const QColor back = w.surface->backColor();
    // Counting background pixels, fewer than the total minus 500 means at least 500 pixels of
    // table were drawn.
    const int table = orvex::testing::countPixels(w.surface->image(), back);
    EXPECT_LT(table, w.surface->image().width() * w.surface->image().height() - 500);

    ws->scratch.SagittaMode = 2;
    // Update reads the new mode: the title changes and the picture differs from mode 1's.
    w.MnuUpdate_Click();
    EXPECT_EQ(w.windowTitle(), "   Aberration Allowances for current design");
    EXPECT_NE(orvex::testing::countPixels(w.surface->image(), back), table);
}

TEST(FrmExportAberrator, WritesTheFileAskedForFirstAndCloses) {
    auto ws = paraboloidDesign();
    platform::windows().setFrame(nullptr);
    // With no frame set, the report windows are registered with a provider that returns this
    // test's workspace.
    registerReportWindows([&ws]() -> Workspace& { return *ws; });
    QTemporaryDir folder;
    const QString path = folder.filePath("PARABOLA.OPD");

    // Cancel in the save dialog: nothing traced, nothing written, the dialog stays.
    FrmExportAberrator* dialog =
        platform::windows().window<FrmExportAberrator>(QLatin1String(FrmExportAberrator::Name));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Export to ABERRATOR");
    EXPECT_TRUE(dialog->Option[0]->isChecked());
    // By default the first option is chosen and the grid half-size is 50.
    EXPECT_EQ(dialog->gridHalf(), 50);
    // Option 1 with -500 asks for the wavefront at 500 behind the mirror, the focus of a
    // paraboloid of radius 1000, since f = R / 2.
    dialog->setWavefrontChoice(1, QStringLiteral("-500"));
    {
        ScriptedDialogs dialogs;
        // An empty file name stands for Cancel in the save dialog.
        dialogs.answerFile(QString());
        dialog->Command1_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].file.filter, "file (*.OPD)|*.OPD");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(dialog->ProgressBar1->value(), 0);
    }

    // A ray that misses the mirror: "ERROR!", and an existing file keeps its bytes.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // With |R| 40 below the 50 of the beam, a ray misses the mirror and the trace fails.
    ws->lens.Radius[1] = -40;
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(path);
        // Answers in order: replace the existing file, then Ok to the error message.
        dialogs.answerMessage(MsgResult::Yes); // replace it
        dialogs.answerMessage(MsgResult::Ok);
        dialog->Command1_Click();
        ASSERT_EQ(dialogs.shown().size(), 3);
        EXPECT_TRUE(dialogs.shown()[1].text.endsWith("already exists.\nDo you want to replace it?"));
        EXPECT_TRUE(dialogs.shown()[2].text.startsWith("ERROR!"));
        // The old bytes stay because nothing is written when the trace fails, and the dialog stays
        // loaded for another try.
        EXPECT_EQ(fileBytes(path), "old");
        EXPECT_TRUE(platform::windows().isLoaded(QLatin1String(FrmExportAberrator::Name)));
    }

    // The paraboloid at its focus: the whole map written, then the dialog unloads.
    ws->lens.Radius[1] = -1000;
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(path);
        dialogs.answerMessage(MsgResult::Yes);
        dialog->Command1_Click();
        // Only the file dialog and the replace question appear; no error follows.
        EXPECT_EQ(dialogs.shown().size(), 2);
    }
    // The dialog unloads only once pending events run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::windows().isLoaded(QLatin1String(FrmExportAberrator::Name)));
    const QByteArray bytes = fileBytes(path);
    // 15692 line ends come from the header, 7845 map lines, the MASK line and 7845 mask lines: 1 +
    // 7845 + 1 + 7845.
    EXPECT_EQ(bytes.count('\n'), 15692);
    // The header gives the wavelength 0.5876 µm in nanometres, 587.6.
    EXPECT_TRUE(bytes.startsWith("587.6,100\r\n0,-50,"));
    EXPECT_TRUE(bytes.contains("\r\nMASK\r\n0,-50,1\r\n"));
    // The chosen path is kept in the workspace's FileName.
    EXPECT_EQ(ws->scratch.FileName, path.toStdString());
}

TEST(FrmExportAberrator, TheWaveFrontWindowHandsOverItsWavelengthAndImageDistance) {
    auto ws = paraboloidDesign();
    // A second wavelength, 0.4861, is added, and option 1 of the wavefront window selects it, so
    // the header reads 486.1.
    test_designs::addWavelength(ws->lens, 2, 0.4861f, 0);
    platform::windows().setFrame(nullptr);
    registerReportWindows([&ws]() -> Workspace& { return *ws; });
    AppState app;
    wavefront::FrmWFront wavefrontWindow(*ws, app);
    wavefrontWindow.wavelengths.options[1]->setChecked(true);
    wavefrontWindow.Text1->setText(QStringLiteral("-500"));
    QTemporaryDir folder;
    const QString path = folder.filePath("BLUE.OPD");
    ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    // The export dialog is pressed from a zero-delay timer, which fires during ExportOPD_Click's
    // event processing; the file therefore exists as soon as that call returns.
    QTimer::singleShot(0, [] {
        auto* dialog =
            platform::windows().window<FrmExportAberrator>(QLatin1String(FrmExportAberrator::Name));
        dialog->Command1_Click();
    });
    wavefrontWindow.ExportOPD_Click();
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("486.1,100\r\n0,-50,")) << bytes.left(40).toStdString();
    // At the focus every value is 0 to well within 1e-4 waves.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 7846);
    for (int j = 1; j <= 7845; ++j)
        EXPECT_LT(std::abs(lines[j].trimmed().split(',')[2].toDouble()), 1e-4) << j;
}

TEST(FrmTextReport, ShowsTheTicksAndGridOfTheToleranceWindow) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    platform::windows().setFrame(nullptr);
    AppState app;
    // The tolerance windows are registered before the report windows; both read the same workspace
    // through their providers.
    tolerance::registerToleranceWindows([&ws]() -> Workspace& { return *ws; }, app);
    registerReportWindows([&ws]() -> Workspace& { return *ws; });
    auto* tolerance =
        platform::windows().window<tolerance::FrmTolerance1>(QLatin1String(tolerance::FrmTolerance1::Name));
    ASSERT_TRUE(tolerance);
    // With every box unticked, the report holds only the radius heading.
    for (QCheckBox* box : tolerance->Check1)
        box->setChecked(false);
    std::string shown;
    // The button lets pending events through once before the report shows: look after that.
    QTimer::singleShot(0, [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* report =
                qobject_cast<FrmTextReport*>(platform::windows().loaded(QLatin1String(FrmTextReport::Name)));
            if (!report) {
                ADD_FAILURE() << "no report window";
                return;
            }
            EXPECT_EQ(report->windowTitle(), "Text Report");
            EXPECT_EQ(menuCaptions(report->menuBar), QStringList({"Exit", "Print"}));
            shown = report->reportText();
            ScriptedDialogs dialogs;
            dialogs.answerMessage(MsgResult::No);
            report->MnuPrint_Click();
            EXPECT_EQ(dialogs.shown().size(), 1);
            // The text report asks about "this Report", not "this window" as the picture windows
            // do.
            EXPECT_EQ(dialogs.shown()[0].text, "Do you want to print this Report?");
            QTemporaryDir folder;
            QPrinter pdf(QPrinter::ScreenResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(folder.filePath("tolerance.pdf"));
            platform::setPrinterTarget(&pdf);
            dialogs.answerMessage(MsgResult::Yes);
            report->MnuPrint_Click();
            platform::setPrinterTarget(nullptr);
            // Exactly two dialogs means printing raised no failure message.
            EXPECT_EQ(dialogs.shown().size(), 2) << "no failure message";
            EXPECT_GT(QFileInfo(folder.filePath("tolerance.pdf")).size(), 500);
            report->mnuExit_Click();
        });
    });
    tolerance->CmdReport_Click();
    // The last heading is taken from the tolerance grid's header cell at row 0, column 3.
    EXPECT_EQ(shown, "SURF.   NOMINAL RADIUS   TOLERANCE      " + tolerance->MSFlexGrid1->model().text(0, 3) +
                         "\r\n");
    platform::windows().unload(tolerance);
}

} // namespace

namespace {

// Under the program's own type, narrower than the box's, each value of a row of the tolerance text report
// starts under its heading: the nominal value under "NOMINAL", the tolerance under "TOLERANCE".
TEST(FrmTextReport, ValuesStandUnderTheirHeadings) {
    // The program's own font is set first, since the alignment depends on it.
    app::setProgramLook(test::qtApp());
    auto ws = test::openReferenceDesign("CookeTriplet");
    reports::ToleranceReportSource source;
    source.ticked[0] = true;
    // Only columns 2 and 3 of the radius kind are read, so 21 columns are enough here.
    source.cells.assign(2, std::vector<std::string>(21));
    source.cells[0][3] = "RMS SPOT";
    source.cells[1][2] = "0.05";
    source.cells[1][3] = "0.0123";
    FrmTextReport report(ws->lens, source);
    report.show();
    QTextDocument* document = report.Text1->document();
    const auto xOf = [](const QTextBlock& block, int position) {
        // The x offset, in pixels, of the cursor at that position within its laid-out line.
        return block.layout()->lineForTextPosition(position).cursorToX(position);
    };
    const QTextBlock heading = document->findBlockByNumber(0);
    const QString header = heading.text();
    ASSERT_TRUE(header.startsWith(QStringLiteral("SURF.   NOMINAL RADIUS   TOLERANCE")))
        << header.toStdString();
    // Block 0 is the heading, block 1 the blank line the first row's CRLF leaves, and block 2 the
    // row of surface 1.
    const QTextBlock row = document->findBlockByNumber(2);
    const QString rowText = row.text();
    ASSERT_TRUE(rowText.startsWith(QStringLiteral("1\t"))) << rowText.toStdString();
    // One digit's width is the allowed misalignment.
    const double character = QFontMetricsF(report.Text1->font()).horizontalAdvance(QLatin1Char('0'));
    const int nominal = int(rowText.indexOf(QLatin1Char('\t'))) + 1;
    // Each value starts just after a tab: the nominal after the first, the tolerance after the
    // second.
    const int tolerance = int(rowText.indexOf(QLatin1Char('\t'), nominal)) + 1;
    EXPECT_NEAR(xOf(row, nominal), xOf(heading, int(header.indexOf(QStringLiteral("NOMINAL")))), character);
    EXPECT_NEAR(xOf(row, tolerance), xOf(heading, int(header.indexOf(QStringLiteral("TOLERANCE")))),
                character);
}

} // namespace
