/*
 * Checks ScriptedDialogs, the test provider that replaces the real dialogs while it exists, and
 * the conversion of pipe-separated file filters to Qt's form. Answers are queued by kind and used
 * in order, only by a dialog of that kind. A dialog with no matching answer gets a default and
 * counts as unanswered. Every request is recorded for later inspection.
 */
#include "platform/Dialogs.h"
#include "platform/FileFilter.h"
#include "platform/ScriptedDialogs.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

using namespace orvex::platform;

TEST(ScriptedDialogs, RecordsEveryTextTitleButtonsAndIconAndAnswersInOrder) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    script.answerMessage(MsgResult::Yes);
    script.answerInput(QStringLiteral("25"));

    // Answers are matched by kind: the queued Yes goes to this box and the "25" to the input box
    // below.
    EXPECT_EQ(msgBox("Aperture Stop on this Surface?", MsgButtons::YesNo, MsgIcon::None, "Surface N°3"),
              MsgResult::Yes);
    EXPECT_EQ(inputBox("Enter Min.Diam.", "Obscuration Screen inner diameter", "0"), QStringLiteral("25"));
    msgBox("Input Error");
    msgBox("Some help text", MsgButtons::Ok, MsgIcon::Information);

    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.texts(), QStringList({"Aperture Stop on this Surface?", "Enter Min.Diam.", "Input Error",
                                           "Some help text"}));
    const auto& question = script.shown()[0];
    EXPECT_EQ(question.title, QStringLiteral("Surface N°3"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(script.shown()[1].kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Obscuration Screen inner diameter"));
    EXPECT_EQ(script.shown()[1].defaultText, QStringLiteral("0"));
    EXPECT_EQ(script.shown()[2].title, QStringLiteral("ORVEX"))
        << "a box without a title carries the program's";
    EXPECT_EQ(script.shown()[3].icon, MsgIcon::Information);
    EXPECT_EQ(script.unanswered(), 2) << "the two OK boxes had no queued answer";
    EXPECT_EQ(script.pending(), 0);
}

TEST(ScriptedDialogs, AnUnansweredDialogGetsTheDefaultAndAMismatchedAnswerWaits) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    // The defaults: a Yes/No box answers No, an OK/Cancel box answers Cancel, input and colour
    // give nullopt, and a file dialog is not accepted.
    EXPECT_EQ(msgBox("Do  you want to exit ?", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(msgBox("Continue?", MsgButtons::OkCancel), MsgResult::Cancel);
    EXPECT_EQ(inputBox("Scale factor"), std::nullopt);
    EXPECT_FALSE(dialogs().file(nullptr, FileDialogRequest{}).accepted);
    EXPECT_EQ(dialogs().color(nullptr, Qt::red), std::nullopt);

    script.answerFile(QStringLiteral("/tmp/a.ovx"));
    EXPECT_EQ(msgBox("Print Error!"), MsgResult::Ok);
    EXPECT_EQ(script.pending(), 1) << "a file answer is not used up by a message box";
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Current Design");
    request.filter = QStringLiteral("Orvex design (*.ovx)|*.ovx");
    request.overwritePrompt = true;
    const FileDialogResult result = dialogs().file(nullptr, request);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.path, QStringLiteral("/tmp/a.ovx"));
    EXPECT_EQ(script.shown().last().file.filter, request.filter);
    EXPECT_TRUE(script.shown().last().file.overwritePrompt);
    // The five defaulted dialogs above plus the "Print Error!" box make 6; the save dialog took
    // the queued file answer and is not counted.
    EXPECT_EQ(script.unanswered(), 6);
}

TEST(ScriptedDialogs, RestoresThePreviousProviderWhenItGoes) {
    orvex::test::qtApp();
    // Providers stack: each ScriptedDialogs installs itself, and on destruction it puts back the
    // provider that was current when it was made.
    DialogProvider* before = &dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(FileFilter, TurnsDescriptionPatternPairsIntoQtFilters) {
    const struct {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Bitmap Image (*.bmp)|*.bmp", "Bitmap Image (*.bmp)"},
        {"Design|*.ovx|All files|*.*", "Design (*.ovx);;All files (*.*)"},
        {"Old designs|*.opt;*.dat", "Old designs (*.opt *.dat)"},
        {"Text", "Text"},
        {"", ""},
    };
    // A description that already ends in its pattern is not repeated, and semicolons between
    // patterns become spaces. Pairs are joined with ";;", and text without a pipe, including empty
    // text, passes through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
}
