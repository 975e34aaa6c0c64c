/*
 * Drives the print and save-as-bitmap window commands against scripted dialogs and checks what
 * they leave behind: the questions asked, the PDF or BMP file written, the window's back colour
 * and whether the Frmstampa canvas stays loaded. Each test builds a grey PlotWindow and queues the
 * answers its dialogs will give, in the order the command asks for them. It then runs one command
 * and inspects the recorded dialogs and the files in a temporary folder. PdfPrinter routes
 * printing into a PDF file while it lives, and the fixture unloads Frmstampa after every test so
 * one test's canvas cannot reach the next.
 */
#include "shell/windows/Frmstampa.h"

#include "platform/Printing.h"
#include "support/QtTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::platform;
using namespace orvex::shell;
using orvex::testing::shownOf;
using Kind = ScriptedDialogs::Kind;

namespace {

// The PlotWindow's own back colour; tests compare against it to show that the command puts the
// window back as it found it after printing.
const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

// An analysis-like window: a grey form holding a picture.
struct PlotWindow {
    // The auto-filled grey form makes the palette colour appear in a grab, and the blue picture
    // box gives the image content distinct from the form; 320 by 240 keeps the window wider than
    // high, which the landscape checks rely on.
    PlotWindow() {
        QPalette grey = window.palette();
        grey.setColor(QPalette::Window, kGrey);
        window.setPalette(grey);
        window.setAutoFillBackground(true);
        window.resize(320, 240);
        auto* plot = new PictureBox(&window);
        plot->setGeometry(20, 20, 200, 150);
        plot->setBackColor(QColor(0, 0, 255));
    }
    // Reads the palette's Window colour, the value the print command changes for the page and must
    // restore.
    QColor backColour() const { return window.palette().color(QPalette::Window); }
    QWidget window;
};

// Prints into a PDF file for the lifetime of the object.
struct PdfPrinter {
    // Registers this printer as the print target, so printWindowPicture writes the PDF at the
    // given path; the destructor clears the target so no later print reaches a destroyed printer.
    explicit PdfPrinter(const QString& path) : printer(QPrinter::ScreenResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        setPrinterTarget(&printer);
    }
    ~PdfPrinter() { setPrinterTarget(nullptr); }
    QPrinter printer;
};

// SetUp stops the test if the temporary folder could not be made, and TearDown unloads Frmstampa
// because a save leaves it loaded; messages() keeps only message boxes, so file dialogs do not
// shift the indices the tests use.
class WindowCommands : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { Frmstampa::unload(); }
    QList<ScriptedDialogs::Shown> messages() const { return shownOf(dialogs, Kind::Message); }
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

} // namespace

// A single Yes answers the confirmation; a non-empty PDF, a landscape page, grey again afterwards
// and an unloaded canvas together show that the print ran and cleaned up.
TEST_F(WindowCommands, PrintAsksThenPrintsTheClientAreaOnWhiteAndTurnsGreyAgain) {
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    PdfPrinter printer(pdf);
    PlotWindow w;
    w.window.show();
    dialogs.answerMessage(MsgResult::Yes);

    printWindowPicture(&w.window, PrintBackground::White);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Do you want to print this window?"));
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages()[0].title, applicationTitle());
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // Wider than high: the page was turned to landscape.
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(w.backColour(), kGrey);
    // Printing unloads the canvas, unlike saving, which keeps it loaded.
    EXPECT_EQ(Frmstampa::loaded(), nullptr);
}

// With No the command stops at the question, so no PDF file is created and the palette is never
// touched.
TEST_F(WindowCommands, AnsweringNoPrintsNothingAndChangesNothing) {
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    PdfPrinter printer(pdf);
    PlotWindow w;
    w.window.show();
    dialogs.answerMessage(MsgResult::No);

    printWindowPicture(&w.window, PrintBackground::White);

    EXPECT_EQ(messages().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(w.backColour(), kGrey);
}

TEST_F(WindowCommands, AFailedPrintReportsAndRestoresTheBackColour) {
    // The PDF path lies in a folder that does not exist, so the print fails after Yes and the
    // second message is the error; back colour and canvas are restored just as on success.
    PdfPrinter printer(dir.filePath(QStringLiteral("no such folder/window.pdf")));
    PlotWindow w;
    w.window.show();
    dialogs.answerMessage(MsgResult::Yes);

    printWindowPicture(&w.window, PrintBackground::White);

    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, QStringLiteral("Print Error!"));
    EXPECT_EQ(messages()[1].buttons, MsgButtons::Ok);
    EXPECT_EQ(w.backColour(), kGrey);
    EXPECT_EQ(Frmstampa::loaded(), nullptr);
}

// Inside a QMdiArea the window's outer frame is the QMdiSubWindow, so the bitmap must match the
// sub-window's size, title bar included, which makes it taller than the window alone.
TEST_F(WindowCommands, SaveWritesTheWholeWindowWithItsFrame) {
    // A child window of the frame: the picture holds its title bar and borders.
    QMdiArea area;
    area.resize(800, 600);
    PlotWindow w;
    QMdiSubWindow* sub = area.addSubWindow(&w.window);
    area.show();
    sub->resize(360, 300);
    const QString path = dir.filePath(QStringLiteral("window.bmp"));
    dialogs.answerFile(path);

    saveWindowAsBitmap(&w.window);

    const auto files = shownOf(dialogs, Kind::File);
    ASSERT_EQ(files.size(), 1);
    const FileDialogRequest& request = files[0].file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, QStringLiteral("Save Screen as Bitmap"));
    EXPECT_EQ(request.filter, QStringLiteral("Bitmap Image (*.bmp)|*.bmp"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("BMP"));
    EXPECT_TRUE(request.initialDir.isEmpty());
    // The request leaves overwritePrompt off because the command asks about replacing an existing
    // file itself, as the replace test shows.
    EXPECT_FALSE(request.overwritePrompt);
    EXPECT_TRUE(messages().empty());

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage saved = reader.read();
    EXPECT_EQ(saved.size(), sub->size());
    EXPECT_GT(saved.height(), w.window.height());
    // The canvas stays loaded with the last saved picture.
    ASSERT_NE(Frmstampa::loaded(), nullptr);
    EXPECT_EQ(Frmstampa::loaded()->Picture1->picture().size(), sub->size());
    // Takes the window back out of the area before w and area go out of scope, so the area no
    // longer holds it as a sub-window's widget.
    area.removeSubWindow(&w.window);
}

TEST_F(WindowCommands, SaveOfATopLevelWindowHasTheWindowsSize) {
    PlotWindow w;
    w.window.show();
    // Processes pending events so the window is framed and laid out before the save and the
    // geometry reads.
    QApplication::processEvents();
    const QString path = dir.filePath(QStringLiteral("window.bmp"));
    dialogs.answerFile(path);
    saveWindowAsBitmap(&w.window);
    // The offscreen platform gives a top-level window a frame two pixels wide that it leaves
    // undrawn: the picture has the outer size, the frame black around the window's own drawing.
    const QImage saved = QImageReader(path).read();
    EXPECT_EQ(saved.size(), w.window.frameGeometry().size());
    // The client area's offset inside the frame plus (5, 5); with a frame 2 pixels wide on the
    // left and top this is (7, 7), a point on the grey form clear of the black frame.
    const QPoint inside = w.window.geometry().topLeft() - w.window.frameGeometry().topLeft() + QPoint(5, 5);
    EXPECT_EQ(saved.pixelColor(inside), kGrey);
}

// Three runs in sequence: a cancelled dialog (empty path) ends quietly; an existing file brings a
// Yes/No question, and No leaves its 7 bytes "keep me" in place; Yes then replaces it with a
// bitmap of the window's outer size.
TEST_F(WindowCommands, SaveAsksBeforeReplacingAFileAndCancelWritesNothing) {
    PlotWindow w;
    w.window.show();
    const QString path = dir.filePath(QStringLiteral("old.bmp"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }

    dialogs.answerFile(QString());
    saveWindowAsBitmap(&w.window);
    EXPECT_TRUE(messages().empty());

    dialogs.answerFile(path);
    dialogs.answerMessage(MsgResult::No);
    saveWindowAsBitmap(&w.window);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("already exists")));
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(QFileInfo(path).size(), 7);

    dialogs.answerFile(path);
    dialogs.answerMessage(MsgResult::Yes);
    saveWindowAsBitmap(&w.window);
    // Every queued answer was consumed, so the last run asked exactly the file dialog and the
    // replace question.
    EXPECT_EQ(dialogs.unanswered(), 0);
    EXPECT_EQ(QImageReader(path).size(), w.window.frameGeometry().size());
}

// The error text carries the path, so the missing folder's name appears in it, and no file is
// created.
TEST_F(WindowCommands, AFailedSaveShowsTheError) {
    PlotWindow w;
    w.window.show();
    const QString path = dir.filePath(QStringLiteral("no such folder/window.bmp"));
    dialogs.answerFile(path);

    saveWindowAsBitmap(&w.window);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Save Error!")));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("no such folder")));
    EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(QFile::exists(path));
}

// Where no printer is installed, the print offers to write the page as a PDF file instead, laid out as
// on paper; declining writes nothing and is no error, and a file that cannot be written is.
TEST_F(WindowCommands, WithoutAPrinterThePageGoesToAPdfFileWhenTheUserAgrees) {
    // Runs only where no printer is installed, since the PDF offer is made only then.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this system has a printer";
    struct Case {
        const char* name;
        MsgResult offer;
        QString file; // empty: the file dialog is cancelled
        bool written;
        bool error;
    };
    // Accepting the offer leads to a file dialog, whose empty answer means cancel; only the
    // missing folder adds a third message, "Print Error!".
    const Case cases[] = {
        {"agreed", MsgResult::Yes, QStringLiteral("page.pdf"), true, false},
        {"declined", MsgResult::No, QString(), false, false},
        {"no file chosen", MsgResult::Yes, QString(), false, false},
        {"folder missing", MsgResult::Yes, QStringLiteral("no such folder/page.pdf"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        PlotWindow w;
        w.window.show();
        const QString path = c.file.isEmpty() ? QString() : dir.filePath(c.file);
        // The first answer confirms printing and the second answers the no-printer offer; the file
        // dialog is queued only when the offer is accepted, so a declined offer leaves no answer
        // unused.
        dialogs.answerMessage(MsgResult::Yes);
        dialogs.answerMessage(c.offer);
        if (c.offer == MsgResult::Yes)
            dialogs.answerFile(path);

        EXPECT_EQ(printWindowPicture(&w.window, PrintBackground::White), c.written);

        ASSERT_GE(messages().size(), 2);
        EXPECT_EQ(messages()[1].text, QString::fromLatin1(kNoPrinterOffer));
        EXPECT_EQ(messages().size() == 3 && messages()[2].text == QStringLiteral("Print Error!"), c.error);
        EXPECT_EQ(w.backColour(), kGrey);
        // In no case, a failed write included, may a *.part working file remain in the folder.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
        if (c.written) {
            QFile pdf(path);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            // The window is wider than high: a landscape page, as on a printer.
            const QRegularExpressionMatch box =
                QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                    .match(QString::fromLatin1(bytes));
            ASSERT_TRUE(box.hasMatch());
            EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
            // Removed so the next case starts with no page.pdf in the folder.
            QFile::remove(path);
        }
    }
}

// The page written for want of a printer and the saved bitmap replace their file as a design save does:
// through a link to the file it names, keeping the file's permissions, refusing a read-only file, and
// never touching a file of the user's that happens to bear a working name beside the target.
TEST_F(WindowCommands, PdfAndBitmapFilesAreWrittenAsCarefullyAsADesign) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this system has a printer";
    // Link: the target is a symlink to real/<name>, which must be written through while the link
    // stays; UsersPartFile: only target.part exists beforehand; PrivateFile: owner read/write
    // only, kept as it was; ReadOnly: the write is refused with an error and "old" stays.
    enum class Situation { Link, UsersPartFile, PrivateFile, ReadOnly };
    const struct {
        Situation situation;
        const char* name;
    } situations[] = {{Situation::Link, "a link"},
                      {Situation::UsersPartFile, "a .part file of the user's"},
                      {Situation::PrivateFile, "a file only its owner reads"},
                      {Situation::ReadOnly, "a read-only file"}};
    for (const bool pdf : {true, false}) {
        for (const auto& s : situations) {
            SCOPED_TRACE(std::string(pdf ? "PDF, " : "bitmap, ") + s.name);
            dialogs.clear();
            QTemporaryDir folder;
            const QString name = pdf ? QStringLiteral("page.pdf") : QStringLiteral("page.bmp");
            const QString target = folder.filePath(name);
            QString real = target;
            // An ASSERT inside the lambda returns only from the lambda, so a failed open records a
            // failure but the loop goes on.
            const auto writeFile = [](const QString& path, const QByteArray& bytes) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            };
            // A file of the user's named like a working file beside the target; it must come
            // through every situation unchanged.
            writeFile(target + ".part", "the user's own");
            if (s.situation == Situation::Link) {
                ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
                real = folder.filePath("real/" + name);
                writeFile(real, "old");
                // The link's target is relative, resolved from the link's own folder.
                ASSERT_TRUE(QFile::link("real/" + name, target));
            } else if (s.situation != Situation::UsersPartFile) {
                writeFile(target, "old");
                ASSERT_TRUE(QFile::setPermissions(target, s.situation == Situation::ReadOnly
                                                              ? QFile::ReadOwner | QFile::ReadGroup
                                                              : QFile::ReadOwner | QFile::WriteOwner));
            }
            // Permissions of the file actually written, the link's destination in the Link case,
            // for comparison afterwards; entries is the folder listing that must come out
            // unchanged.
            const QFileDevice::Permissions before = QFileInfo(real).permissions();
            const QStringList entries =
                QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

            PlotWindow w;
            w.window.show();
            if (pdf) {
                dialogs.answerMessage(MsgResult::Yes);
                dialogs.answerMessage(MsgResult::Yes);
                dialogs.answerFile(target);
                // Plain background here; the two Yes answers go to the print confirmation and the
                // no-printer offer.
                printWindowPicture(&w.window, PrintBackground::Plain);
            } else {
                dialogs.answerFile(target);
                // The replace question comes only when the target exists, so it is answered only
                // then and no answer is left unconsumed.
                if (QFileInfo::exists(target))
                    dialogs.answerMessage(MsgResult::Yes);
                saveWindowAsBitmap(&w.window);
            }

            const bool refused = s.situation == Situation::ReadOnly;
            const QString error = pdf ? QStringLiteral("Print Error!") : QStringLiteral("Save Error!");
            // Only the read-only case ends with an error message.
            EXPECT_EQ(!messages().isEmpty() && messages().last().text.startsWith(error), refused);
            QFile written(real);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            if (refused)
                EXPECT_EQ(bytes, "old");
            else
                EXPECT_TRUE(bytes.startsWith(pdf ? "%PDF" : "BM"));
            // In UsersPartFile no target existed before, so there are no earlier permissions to
            // keep.
            if (s.situation != Situation::UsersPartFile) {
                EXPECT_EQ(QFileInfo(real).permissions(), before);
            }
            EXPECT_EQ(QFileInfo(target).isSymLink(), s.situation == Situation::Link);
            QFile part(target + ".part");
            ASSERT_TRUE(part.open(QIODevice::ReadOnly));
            EXPECT_EQ(part.readAll(), "the user's own");
            QStringList now = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            // A newly created target is the one entry allowed to appear, and only where none
            // existed before.
            if (s.situation == Situation::UsersPartFile)
                now.removeOne(name);
            EXPECT_EQ(now, entries) << "no temporary file is left behind";
        }
    }
}
