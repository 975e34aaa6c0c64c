#include "app/ProgramTestSupport.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "core/windows/Frmnumsup.h"
#include "files/DesignFile.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <functional>

using orvex::platform::MsgResult;
using orvex::platform::ScriptedDialogs;
using orvex::platform::windows;

namespace orvex::test {
namespace {

const QString kSaveQuestion = QStringLiteral("Save changes to the current design?");

std::string grid(int row, int col) {
    return workspace().frmdati.MSFlexGrid1.text(row, col);
}

// Types `count` into the open New Design dialog and presses O.K., or CANCEL; nothing when it is not open.
void pressNewDesignButton(const QString& count, bool ok) {
    auto* dialog = qobject_cast<Frmnumsup*>(windows().loaded(QString::fromLatin1(Frmnumsup::Name)));
    if (!dialog || !dialog->isVisible())
        return;
    dialog->Txtnumerosuperfici->setText(count);
    if (ok)
        dialog->CmdOK_Click();
    else
        dialog->Command1_Click();
}

// Every cell of the lens grid.
std::vector<std::string> gridTexts() {
    const GridModel& g = workspace().frmdati.MSFlexGrid1;
    std::vector<std::string> texts;
    for (int row = 0; row < g.rows(); ++row)
        for (int col = 0; col < g.cols(); ++col)
            texts.push_back(g.text(row, col));
    return texts;
}

class DesignChanges : public ProgramTest {
  protected:
    // The Cooke triplet with the first radius changed in the lens grid, as a user types it.
    void openAndChange() {
        openReferenceDesign("CookeTriplet");
        workspace().frmdati.MSFlexGrid1.setText(1, 3, " 23");
        dialogs.clear();
    }
    int saveQuestions() const {
        int n = 0;
        for (const ScriptedDialogs::Shown& shown : dialogs.shown())
            n += shown.text == kSaveQuestion ? 1 : 0;
        return n;
    }
    bool openDialogShown() const {
        for (const ScriptedDialogs::Shown& shown : dialogs.shown())
            if (shown.kind == ScriptedDialogs::Kind::File && !shown.file.save)
                return true;
        return false;
    }
};

} // namespace

// New Design, Open, the imports, a pre-design and Exit would each discard a changed design: each asks
// first. Cancel keeps the design, No goes on, Yes goes on once Save has written the design; a Save
// cancelled in its dialog keeps the design as well.
TEST_F(DesignChanges, EveryCommandThatDiscardsAChangedDesignAsksFirst) {
    struct Command {
        const char* name;
        std::function<void()> run;
        std::function<bool()> wentOn;
    };
    auto cleared = [] { return grid(1, 3) != " 23"; };
    const Command commands[] = {
        {"New Design",
         [this] {
             // The surface-count dialog is modal; it takes a count as soon as it shows.
             QTimer::singleShot(0, [] { pressNewDesignButton("2", true); });
             frame->runMenuCommand("mnuFileNew");
         },
         cleared},
        {"Open", [this] { frame->runMenuCommand("Mnufileopen"); }, [this] { return openDialogShown(); }},
        {"Import", [this] { frame->runMenuCommand("Mnufileopenold3"); },
         [this] { return openDialogShown(); }},
        {"Newtonian", [this] { frame->runMenuCommand("MnuTelDesNewton"); }, cleared},
        {"Exit", [this] { frame->runMenuCommand("mnuFileExit"); },
         [this] { return !windows().isLoaded(QStringLiteral("Frmdati")); }},
    };
    struct Answer {
        MsgResult answer;
        bool saveChosen; // the Save dialog gets a file name (else it is cancelled)
        bool goesOn;
    };
    const Answer answers[] = {
        {MsgResult::Cancel, false, false},
        {MsgResult::No, false, true},
        {MsgResult::Yes, true, true},
        {MsgResult::Yes, false, false},
    };
    QTemporaryDir folder;
    int run = 0;
    for (const Command& command : commands)
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(command.name) + " answered " + std::to_string(int(a.answer)) +
                         (a.saveChosen ? ", saved" : ""));
            frame->show();
            windows().show(QStringLiteral("Frmdati"));
            openAndChange();
            const std::filesystem::path saved =
                std::filesystem::path(folder.path().toStdString()) / (std::to_string(++run) + ".ovx");
            if (std::string(command.name) == "Exit")
                dialogs.answerMessage(MsgResult::Yes); // "Do  you want to exit ?"
            dialogs.answerMessage(a.answer);
            if (a.answer == MsgResult::Yes)
                dialogs.answerFile(a.saveChosen ? QString::fromStdString(saved.string()) : QString());
            command.run();
            QCoreApplication::processEvents();
            flushDeletes();

            EXPECT_EQ(saveQuestions(), 1);
            EXPECT_EQ(command.wentOn(), a.goesOn) << dialogs.texts().join("|").toStdString();
            if (!a.goesOn) {
                EXPECT_EQ(grid(1, 3), " 23");
            }
            EXPECT_EQ(std::filesystem::exists(saved), a.saveChosen);
        }
}

// A design as it was opened or saved is no work to lose: nothing is asked. So is a fresh one.
TEST_F(DesignChanges, AnUnchangedDesignIsNotAskedAbout) {
    QTemporaryDir folder;
    auto noQuestionBefore = [&](const char* control) {
        dialogs.clear();
        frame->runMenuCommand(control); // Open, its dialog cancelled
        EXPECT_EQ(saveQuestions(), 0) << control;
    };
    noQuestionBefore("Mnufileopen"); // the empty design of start-up
    openReferenceDesign("SchmidtCamera");
    noQuestionBefore("Mnufileopen");

    workspace().frmdati.Txtcaratteristiche.setText("my notes");
    dialogs.answerFile(folder.filePath(QStringLiteral("notes.ovx")));
    frame->runMenuCommand("mnuFileSave");
    noQuestionBefore("Mnufileopen");

    // Typing a value back to what was saved leaves nothing to lose either.
    const std::string radius = grid(1, 3);
    workspace().frmdati.MSFlexGrid1.setText(1, 3, " 1");
    workspace().frmdati.MSFlexGrid1.setText(1, 3, radius);
    noQuestionBefore("Mnufileopen");
}

// New Design clears the design only once its dialog has a surface count: CANCEL leaves the design, its
// grid and every open window as they were.
TEST_F(DesignChanges, NewDesignCancelledChangesNothing) {
    openReferenceDesign("CookeTriplet");
    frame->runMenuCommand("MnuAnlDist");
    ASSERT_TRUE(windows().isLoaded(QStringLiteral("FrmDist")));
    const std::string design =
        files::writeDesignFile(workspace().lens, workspace().frmdati.Txtcaratteristiche.text());
    const std::vector<std::string> cells = gridTexts();
    const std::string caption = workspace().frmdati.Caption.text();
    dialogs.clear();

    QTimer::singleShot(0, [] { pressNewDesignButton("3", false); });
    frame->runMenuCommand("mnuFileNew");
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(Frmnumsup::Name)));
    EXPECT_EQ(gridTexts(), cells);
    EXPECT_EQ(files::writeDesignFile(workspace().lens, workspace().frmdati.Txtcaratteristiche.text()),
              design);
    EXPECT_EQ(workspace().frmdati.Caption.text(), caption);
    EXPECT_EQ(workspace().lens.FileTitle, "CookeTriplet.ovx");
    EXPECT_TRUE(windows().isLoaded(QStringLiteral("FrmDist")));

    // A refused count keeps the dialog open and the design as it was; O.K. then starts afresh.
    QTimer::singleShot(0, [this, &cells] {
        pressNewDesignButton("0", true);
        EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Entry!"});
        EXPECT_EQ(gridTexts(), cells);
        EXPECT_TRUE(windows().isLoaded(QStringLiteral("FrmDist")));
        pressNewDesignButton("3", true);
    });
    frame->runMenuCommand("mnuFileNew");
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_EQ(workspace().lens.SurfaceCount, 3);
    EXPECT_EQ(grid(3, 4), "0");
    EXPECT_TRUE(workspace().lens.FileTitle.empty());
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("FrmDist")));
    EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(Frmnumsup::Name)));
}

namespace {

// What a window shows: its caption and labels, and its pictures.
struct WindowView {
    QStringList labels;
    QList<QImage> pictures;
};

WindowView shownBy(QWidget* window) {
    WindowView shown;
    shown.labels << window->windowTitle();
    for (const QLabel* label : window->findChildren<QLabel*>())
        shown.labels << label->text();
    for (const platform::PictureBox* picture : window->findChildren<platform::PictureBox*>())
        shown.pictures << picture->image();
    return shown;
}

bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

} // namespace

// A full field the design cannot take (80 degrees on the Cooke triplet) fails the update: the records keep
// the last good design while the field box says 80. No open analysis window may then show labels of the
// new entries over a picture of the old design: it keeps both as they were, or its pictures go blank, and
// it takes no command until an update succeeds.
TEST_F(DesignChanges, AFailedUpdateLeavesNoNewLabelOverAnOldPicture) {
    openReferenceDesign("CookeTriplet");
    const char* commands[] = {"MnuAnlStandardSpot", "MnuAnlSpot", "MnuAnlSpher",
                              "MnuAnlRayFan",       "MnuAnlDist", "MnuAnlReal"};
    QList<QWidget*> opened;
    for (const char* command : commands) {
        ASSERT_TRUE(frame->runMenuCommand(command)) << command;
        QCoreApplication::processEvents();
        opened << frame->activeChild();
        ASSERT_NE(opened.back(), nullptr) << command;
        // The spot windows draw when asked to.
        for (const char* draw : {"Cmdmultispot", "Cmdeseguispot"})
            if (auto* button = opened.back()->findChild<QPushButton*>(QLatin1String(draw)))
                button->click();
        QCoreApplication::processEvents();
    }
    QList<WindowView> before;
    for (QWidget* window : opened)
        before << shownBy(window);
    ASSERT_FALSE(blank(before[0].pictures.value(0))) << "the standard spot is drawn";
    dialogs.clear();

    workspace().frmdati.Txtangolo.setText("80");
    EXPECT_FALSE(Frmdati::CmdUpdate_Click());
    ASSERT_EQ(dialogs.texts(), QStringList{" Data Input ERROR ! "});
    // Each window is looked at again, and asked to draw again where it draws when asked.
    for (QWidget* window : opened) {
        frame->activateChild(window);
        QCoreApplication::processEvents();
        for (const char* draw : {"Cmdmultispot", "Cmdeseguispot"})
            if (auto* button = window->findChild<QPushButton*>(QLatin1String(draw)))
                button->click();
        QCoreApplication::processEvents();
    }
    for (qsizetype k = 0; k < opened.size(); ++k) {
        SCOPED_TRACE(opened[k]->objectName().toStdString());
        const WindowView after = shownBy(opened[k]);
        bool allBlank = true;
        for (const QImage& picture : after.pictures)
            allBlank = allBlank && blank(picture);
        if (!allBlank) {
            EXPECT_EQ(after.labels, before[k].labels) << "new labels over an old picture";
            EXPECT_EQ(after.pictures, before[k].pictures);
        }
        EXPECT_FALSE(opened[k]->isEnabled());
    }

    workspace().frmdati.Txtangolo.setText("20");
    EXPECT_TRUE(Frmdati::CmdUpdate_Click());
    for (QWidget* window : opened)
        EXPECT_TRUE(window->isEnabled()) << window->objectName().toStdString();
}

} // namespace orvex::test
