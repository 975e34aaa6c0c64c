/*
 * Drives the File menu commands through the main frame's menu with every file dialog and message
 * answered by ScriptedDialogs, and checks the design, the lens data window and the files on disk.
 * The fixture resets the shared workspace and builds a shown frame for each test, and `run` queues
 * one dialog answer before each menu command. Successful opens reload the lens data window at the
 * top left and close other windows. Cancels, unreadable files, refused opens and failed writes
 * must leave the design, its labels, its caption and its windows as they were. Saves and exports
 * are checked byte for byte against reference designs or writeZemaxFile.
 */
#include "files/windows/DesignFileCommands.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "files/DesignFile.h"
#include "base/FileAccess.h"
#include "files/ZemaxExport.h"
#include "platform/EventPump.h"
#include "platform/MdiFrame.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include "designs/ReferenceDesigns.h"
#include "platform/QtTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

using namespace orvex;
using namespace orvex::files;
using platform::ScriptedDialogs;
using platform::windows;

namespace {

// A window of another part of the program, to see that a reset closes it and a failure does not.
class OtherWindow : public QWidget {};

// A running program: the frame, the lens data window, the file commands on the File menu, a folder of
// its own for the files, and every dialog answered by the test.
class DesignFileCommands : public ::testing::Test {
  protected:
    // The workspace lens and paraxial data live beyond one test, so they are cleared here together
    // with the shell hooks. The window factories and file commands are registered before the frame
    // is built.
    void SetUp() override {
        test::qtApp();
        registerLensDataWindows();
        windows().registerWindow("FrmOther", [] { return new OtherWindow; });
        shell::shellHooks() = {};
        registerDesignFileCommands();
        workspace().lens = LensSystem{};
        workspace().paraxial = ParaxialData{};
        frame = new shell::MDIForm1;
        frame->resize(1100, 800);
        frame->show();
        ASSERT_TRUE(folder.isValid());
    }
    // Deferred deletions are flushed once after unloading the windows and once after deleting the
    // frame, so nothing queued by either outlives the test.
    void TearDown() override {
        windows().unloadAll();
        test::flushDeletes();
        delete frame;
        test::flushDeletes();
        shell::shellHooks() = {};
    }

    QString file(const QString& name) const { return folder.filePath(name); }
    // File helpers such as readFileBytes and writeFileReplacing take std::filesystem paths.
    static std::filesystem::path local(const QString& path) { return path.toStdString(); }
    static QString reference(std::string_view name) {
        return QString::fromStdString(testdesigns::referenceDesignPath(name).string());
    }

    // Runs a File menu command with the file dialog answered by `path` (empty: Cancel).
    void run(const char* control, const QString& path) {
        // The answer is queued before the command, since the command opens its file dialog while
        // it runs; flushing afterwards lets closed windows really go before the checks.
        dialogs.answerFile(path);
        ASSERT_TRUE(frame->runMenuCommand(control));
        test::flushDeletes();
    }
    void openReference(std::string_view name) {
        run("Mnufileopen", reference(name));
        // Clearing the recorded dialogs makes each later count start at the test's own command.
        dialogs.clear();
    }

    // Everything of the design that a file or the windows show.
    static std::string designBytes() {
        // Serialising the lens together with the notes box covers everything a save would write,
        // so two equal strings mean the same design.
        return writeDesignFile(workspace().lens, workspace().frmdati.Txtcaratteristiche.text());
    }
    static std::vector<std::string> labels() {
        const FrmdatiModel& m = workspace().frmdati;
        // The focal length, back focal length, focal ratio and image labels are recomputed on
        // open, so comparing them checks the analysis and not just the records.
        return {m.Lblfocale.text(), m.Lblbfl.text(), m.Lblrappfoc.text(), m.LblImage.text()};
    }
    static std::string caption() { return workspace().frmdati.Caption.text(); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    shell::MDIForm1* frame = nullptr;
};

} // namespace

TEST_F(DesignFileCommands, SavedDesignOpensAgainAfterARestartAsItWas) {
    openReference("CookeTriplet");
    const std::string opened = designBytes();
    const std::vector<std::string> shown = labels();
    ASSERT_FALSE(shown[0].empty());

    run("mnuFileSave", file("triplet.ovx"));
    // Exactly one dialog, the file dialog, means the save raised no message.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("|").toStdString();
    const platform::FileDialogRequest& save = dialogs.shown()[0].file;
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, "Save As...");
    EXPECT_EQ(save.filter, "file (*.ovx)|*.ovx");
    EXPECT_EQ(save.initialDir, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.defaultExt, "ovx");
    const auto saved = readFileBytes(local(file("triplet.ovx")));
    ASSERT_TRUE(saved);
    // Saving an unchanged opened design reproduces the reference file byte for byte.
    EXPECT_EQ(*saved, *readFileBytes(testdesigns::referenceDesignPath("CookeTriplet")));
    // The caption keeps the opened name after a save; only the open below changes it, to
    // "triplet.ovx".
    EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  CookeTriplet.ovx") << "a save keeps the title";

    // The program ends and starts again with an empty design.
    windows().unloadAll();
    test::flushDeletes();
    workspace().lens = LensSystem{};
    workspace().paraxial = ParaxialData{};
    dialogs.clear();

    run("Mnufileopen", file("triplet.ovx"));
    // at(0) fails cleanly if the open showed no dialog at all.
    const platform::FileDialogRequest& open = dialogs.shown().at(0).file;
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, "Open File ...");
    EXPECT_EQ(open.filter, "file (*.ovx)|*.ovx");
    EXPECT_EQ(open.initialDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(dialogs.shown().size(), 1) << "no message: " << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(designBytes(), opened);
    EXPECT_EQ(labels(), shown);
    EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  triplet.ovx");
    EXPECT_EQ(workspace().lens.FileTitle, "triplet.ovx");
    QWidget* lensData = windows().loaded(Frmdati::Name);
    ASSERT_NE(lensData, nullptr);
    EXPECT_EQ(lensData->windowTitle().toStdString(), caption());
    // The reloaded lens data window sits at the frame's top left.
    EXPECT_EQ(platform::outerWindow(lensData)->pos(), QPoint(0, 0));
}

TEST_F(DesignFileCommands, OpenClosesTheOtherWindowsAndShowsTheNewDesign) {
    openReference("CookeTriplet");
    windows().show("FrmOther");
    QWidget* oldLensData = windows().loaded(Frmdati::Name);
    // The old window is moved away from the origin, so the position check below tells a fresh
    // window from the old one.
    platform::outerWindow(oldLensData)->move(150, 90);

    run("Mnufileopen", reference("AchromaticDoublet"));
    EXPECT_FALSE(windows().isLoaded("FrmOther"));
    QWidget* lensData = windows().loaded(Frmdati::Name);
    ASSERT_NE(lensData, nullptr);
    EXPECT_NE(lensData, oldLensData) << "loaded afresh";
    EXPECT_EQ(platform::outerWindow(lensData)->pos(), QPoint(0, 0));
    EXPECT_EQ(workspace().frmdati.Txtcaratteristiche.text(), "Achromatic doublet 100 mm f/4, N-BK7 / F2");
    // Row 2's glass column shows the sign of the medium and the glass name.
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(2, lens_grid::GlassIndex), "+ F2");
    EXPECT_EQ(designBytes(), *readFileBytes(testdesigns::referenceDesignPath("AchromaticDoublet")));
}

TEST_F(DesignFileCommands, CancelChangesNothing) {
    // An empty answer cancels the file dialog of each of the six commands in turn.
    for (const char* control : {"Mnufileopen", "mnuFileSave", "Mnufileopenold", "Mnufileopenold2",
                                "Mnufileopenold3", "MnuFileExportZemax"}) {
        SCOPED_TRACE(control);
        openReference("CookeTriplet");
        windows().show("FrmOther");
        QWidget* lensData = windows().loaded(Frmdati::Name);
        // The grid text is typed but not committed, so designBytes still holds the opened radius
        // and a cancel must not commit it either.
        workspace().frmdati.MSFlexGrid1.setText(1, lens_grid::Radius, "30"); // typed, not committed
        const std::string before = designBytes();

        run(control, QString());
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(designBytes(), before);
        EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(1, lens_grid::Radius), "30");
        EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  CookeTriplet.ovx");
        EXPECT_EQ(windows().loaded(Frmdati::Name), lensData);
        EXPECT_TRUE(windows().isLoaded("FrmOther"));
        // An empty folder shows that no command wrote anything after a cancel.
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

TEST_F(DesignFileCommands, AFileThatCannotBeReadLeavesTheDesignAsItWas) {
    const QString truncated = file("truncated.ovx");
    {
        const std::string whole = *readFileBytes(testdesigns::referenceDesignPath("CookeTriplet"));
        // writeFileReplacing gives a false value when it succeeds, as every setup write here
        // asserts. Half of the triplet file is left, so it ends in mid-record.
        ASSERT_FALSE(writeFileReplacing(local(truncated), whole.substr(0, whole.size() / 2)));
    }
    const QString quoted = file("quoted.ovx");
    // A file with notes and a single record of four numbers, too short to hold a design.
    ASSERT_FALSE(writeFileReplacing(local(quoted), "\"notes\"\r\n\"six\",3,20,0\r\n"));
    struct Case {
        const char* control;
        QString path;
        const char* message;
    };
    // A file that exists but cannot be read as a design gives "Invalid File"; a missing one gives
    // "Loading Error!". Both the current open and the older imports report so.
    const Case cases[] = {
        {"Mnufileopen", truncated, "Invalid File"},
        {"Mnufileopen", quoted, "Invalid File"},
        {"Mnufileopen", file("missing.ovx"), "Loading Error!"},
        {"Mnufileopenold3", truncated, "Invalid File"},
        {"Mnufileopenold", file("missing.ovx"), "Loading Error!"},
    };
    // The doublet is opened once, and every failing case must leave it in place.
    openReference("AchromaticDoublet");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        windows().show("FrmOther");
        QWidget* lensData = windows().loaded(Frmdati::Name);
        const std::string before = designBytes();
        const std::vector<std::string> shown = labels();

        run(c.control, c.path);
        // The empty first text is the file dialog's, which has none; the message follows it.
        EXPECT_EQ(dialogs.texts(), QStringList({QString(), c.message}));
        EXPECT_EQ(designBytes(), before);
        EXPECT_EQ(labels(), shown);
        EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  AchromaticDoublet.ovx");
        EXPECT_EQ(windows().loaded(Frmdati::Name), lensData);
        EXPECT_TRUE(windows().isLoaded("FrmOther"));
        dialogs.clear();
    }
}

TEST_F(DesignFileCommands, OpenIsRefusedWhileAComputationRuns) {
    openReference("CookeTriplet");
    QWidget* other = windows().show("FrmOther");
    {
        // The guard lasts only for this block, and the other window counts as running a
        // computation while it is held.
        platform::CommandGuard guard(other);
        dialogs.answerFile(reference("Newtonian"));
        frame->runMenuCommand("Mnufileopen");
    }
    // Only the message is recorded, with no empty text for a file dialog, so the open is refused
    // before its file dialog is shown.
    EXPECT_EQ(dialogs.texts(), QStringList{"A computation is running: stop it or let it end first."});
    EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  CookeTriplet.ovx");
    EXPECT_TRUE(windows().isLoaded("FrmOther"));
}

TEST_F(DesignFileCommands, SaveWritesTheRecordsThenTheUpdateCommitsTheGrid) {
    openReference("CookeTriplet");
    const std::string opened = designBytes();
    // " 23" is typed into the grid only; the lens still holds the opened radius.
    workspace().frmdati.MSFlexGrid1.setText(1, lens_grid::Radius, " 23");
    workspace().frmdati.Txtcaratteristiche.setText("");

    run("mnuFileSave", file("triplet.ovx"));
    const std::string saved = *readFileBytes(local(file("triplet.ovx")));
    // Empty notes are written as "No description", and everything after the first line matches the
    // opened design.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "\"No description\"");
    EXPECT_EQ(saved.substr(saved.find("\r\n") + 2), opened.substr(opened.find("\r\n") + 2))
        << "the typed radius is not in the file";
    // The update after the save commits the grid text, so the lens now holds 23 although the file
    // kept the old radius.
    EXPECT_EQ(workspace().lens.Radius[1], 23) << "the closing update committed it";
    EXPECT_EQ(workspace().frmdati.Txtcaratteristiche.text(), "");

    // A quote pasted into the notes would end the file's text early.
    workspace().frmdati.Txtcaratteristiche.setText("f/5 \"triplet\"");
    run("mnuFileSave", file("quoted.ovx"));
    const std::string quoted = *readFileBytes(local(file("quoted.ovx")));
    // The double quotes in the notes are written as apostrophes.
    EXPECT_EQ(quoted.substr(0, quoted.find("\r\n")), "\"f/5 'triplet'\"");
}

TEST_F(DesignFileCommands, AFileThatCannotBeWrittenIsReportedAndKeptWhole) {
    openReference("CookeTriplet");
    workspace().frmdati.MSFlexGrid1.setText(1, lens_grid::Radius, " 23");
    for (const char* control : {"mnuFileSave", "MnuFileExportZemax"}) {
        SCOPED_TRACE(control);
        // Each command gets its own file of old content, so the two cases do not share a target.
        const QString target = file(QString(control) + ".old");
        ASSERT_FALSE(writeFileReplacing(local(target), "the old file"));
        // A read-only file is refused for any user; a folder of the name that older versions wrote
        // through first is no obstacle any more and stays as it is.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_TRUE(QDir().mkpath(target + ".tmp~/in-the-way"));

        run(control, target);
        // The file dialog and then one error message.
        ASSERT_EQ(dialogs.shown().size(), 2);
        const QString heading = std::string(control) == "mnuFileSave" ? "Saving Error!" : "Export Error!";
        // Save and export differ only in the heading; the reason names the target and the system's
        // error text.
        EXPECT_EQ(dialogs.shown()[1].text, heading + "\nCannot write " + target + ": Permission denied");
        EXPECT_EQ(*readFileBytes(local(target)), "the old file");
        EXPECT_TRUE(QDir(target + ".tmp~/in-the-way").exists());
        // The radius stays the value from the opened file, since the typed " 23" is committed only
        // after a save that succeeds.
        EXPECT_EQ(workspace().lens.Radius[1], 22.01359) << "no update after a failed save";
        dialogs.clear();
    }
}

// A name typed without an extension gets the file's own, so that the Open dialog's filter shows the saved
// design again; a name that has one, and the longest name the folder takes, are used as typed.
TEST_F(DesignFileCommands, ASavedNameEndsInItsFilesExtension) {
    openReference("CookeTriplet");
    // 251 characters plus ".ovx" make a 255-character name, which is still written unchanged.
    const std::string longest = std::string(251, 'n') + ".ovx";
    struct Case {
        const char* control;
        QString typed;
        QString written;
    };
    const Case cases[] = {
        {"mnuFileSave", "mine", "mine.ovx"},
        {"mnuFileSave", "mine.v2", "mine.v2"},
        {"mnuFileSave", QString::fromStdString(longest), QString::fromStdString(longest)},
        {"MnuFileExportZemax", "lens", "lens.zmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        run(c.control, file(c.typed));
        EXPECT_EQ(dialogs.shown().size(), 1) << "no message: " << dialogs.texts().join("|").toStdString();
        EXPECT_TRUE(QFile::exists(file(c.written)));
        // Each case leaves exactly one file, so no temporary file or second name is left next to
        // it; it is removed before the next case.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        QFile::remove(file(c.written));
        dialogs.clear();
    }
    // The saved design is among the files the Open dialog shows.
    run("mnuFileSave", file("shown"));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.ovx"}, QDir::Files), QStringList{"shown.ovx"});
}

TEST_F(DesignFileCommands, ExportWritesTheLensFileAndChangesNothing) {
    openReference("CookeTriplet");
    // The typed y entry is not committed, yet the export reads it as it stands.
    workspace().frmdati.Txt2y.setText("-5"); // typed, read as it stands
    const std::string before = designBytes();
    const std::vector<std::string> shown = labels();

    run("MnuFileExportZemax", file("triplet.zmx"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const platform::FileDialogRequest& request = dialogs.shown()[0].file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.filter, "file (*.zmx)|*.zmx");
    EXPECT_EQ(request.initialDir, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.defaultExt, "zmx");

    const FrmdatiModel& m = workspace().frmdati;
    ZemaxFieldEntries field;
    // The expected field entries are taken from the same boxes, with the angle boxes as the fourth
    // x and y entries, and the typed "-5" as the second y.
    field.x = {m.Txt1x.text(), m.Txt2x.text(), m.Txt3x.text(), m.TxtangoloX.text()};
    field.y = {m.Txt1y.text(), "-5", m.Txt3y.text(), m.Txtangolo.text()};
    const auto written = readFileBytes(local(file("triplet.zmx")));
    ASSERT_TRUE(written);
    // The exported file must equal writeZemaxFile over the current lens and paraxial data, byte
    // for byte.
    EXPECT_EQ(*written, writeZemaxFile(workspace().lens, workspace().paraxial, field));
    EXPECT_NE(written->find("YFLN 0 -5 "), std::string::npos);
    // The export leaves the design, its labels and the typed text unchanged.
    EXPECT_EQ(designBytes(), before);
    EXPECT_EQ(labels(), shown);
    EXPECT_EQ(workspace().frmdati.Txt2y.text(), "-5");
}

TEST_F(DesignFileCommands, ImportsReadTheirOwnLayout) {
    // A concave mirror of 100 mm focal length in each older layout.
    const std::string surface = "10,-200,-90\r\n1,0,0\r\n-1,0,0,0,0,0\r\n1,0\r\n0,0,0,0\r\n";
    const std::string wavelengths = ".55,0,0,0,0,0\r\n";
    struct Case {
        const char* control;
        std::string bytes;
        bool movedToTopLeft;
        const char* fieldX;
        const char* beam;
    };
    // The three layouts share the wavelength and surface records and differ in the header and the
    // trailing records. Only the third has an extra header value, which shows as " 1.5" in the x
    // angle box. Its beam box reads " 10" where the others read "10".
    const Case cases[] = {
        {"Mnufileopenold", "\"old\"\r\n1,1,2\r\n" + wavelengths + surface, false, "0", "10"},
        {"Mnufileopenold2", "\"old\"\r\n1,1,2\r\n" + wavelengths + surface + "0,0,0,0,1\r\n", true, "0",
         "10"},
        {"Mnufileopenold3", "\"old\"\r\n1,1,2,1.5\r\n" + wavelengths + surface + "0,0,0,0,1\r\n0,0,0,0,1\r\n",
         true, " 1.5", " 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Each import file is named after its command, so the caption check can rebuild the name.
        const QString path = file(QString(c.control) + ".ovx");
        ASSERT_FALSE(writeFileReplacing(local(path), c.bytes));
        // Reopening the triplet and moving its window away from the origin before each case shows
        // whether the import reloads the window at the top left.
        openReference("CookeTriplet");
        platform::outerWindow(windows().loaded(Frmdati::Name))->move(150, 90);

        run(c.control, path);
        const FrmdatiModel& m = workspace().frmdati;
        EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("|").toStdString();
        // The import's file dialog has no title, unlike the current Open.
        EXPECT_TRUE(dialogs.shown()[0].file.title.isEmpty());
        EXPECT_EQ(caption(), " SYSTEM  DATA  ----  File:  " + std::string(c.control) + ".ovx");
        if (c.movedToTopLeft) {
            EXPECT_EQ(platform::outerWindow(windows().loaded(Frmdati::Name))->pos(), QPoint(0, 0));
        }
        // The mirror sends surface 1 into a negative index, shown in the glass column.
        EXPECT_EQ(m.MSFlexGrid1.text(1, lens_grid::GlassIndex), "- 1");
        EXPECT_EQ(m.TxtangoloX.text(), c.fieldX);
        EXPECT_EQ(m.Text1.text(), c.beam);
        EXPECT_EQ(m.Txtangolo.text(), " 2");
        EXPECT_EQ(workspace().lens.Stop, 1);
        // The sign of Efl is not checked, only that its size is 100 mm to within 1e-5.
        EXPECT_NEAR(std::abs(workspace().paraxial.Efl), 100, 1e-5);
        dialogs.clear();
    }
}
