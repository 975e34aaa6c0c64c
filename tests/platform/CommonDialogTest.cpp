/*
 * Checks the value rules and dialog round trips of clsCommonDialog. Page limits, copies and colour
 * go through accessors that clamp or convert. The show methods hand the public fields to the
 * current dialog provider, which a ScriptedDialogs object replaces so that answers are queued and
 * requests recorded. Cancelling returns false, or throws a DialogCancelledError naming the dialog
 * when CancelError is set.
 */
#include "platform/CommonDialog.h"
#include "platform/ScriptedDialogs.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

using namespace orvex::platform;

TEST(CommonDialog, PageLimitsPushEachOtherIntoOrder) {
    clsCommonDialog dialog;
    // ToPage 9 and FromPage 7 are set first; lowering Max to 5 then pulls both pages down to 5.
    dialog.setToPage(9);
    dialog.setFromPage(7);
    dialog.setMax(5);
    EXPECT_EQ(dialog.ToPage(), 5);
    EXPECT_EQ(dialog.FromPage(), 5);
    EXPECT_EQ(dialog.Max(), 5);

    clsCommonDialog fresh;
    // Raising Min to 3 on a fresh dialog pushes Max and both pages up to 3.
    fresh.setMin(3);
    EXPECT_EQ(fresh.Max(), 3);
    EXPECT_EQ(fresh.FromPage(), 3);
    EXPECT_EQ(fresh.ToPage(), 3);

    // The -4 is stored as 0, and Min follows it down from 3 to 0.
    fresh.setMax(-4);
    EXPECT_EQ(fresh.Max(), 0) << "a negative limit is stored as 0";
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.ToPage(), 0);
}

TEST(CommonDialog, CopiesReadOneWhileThePrinterHoldsThem) {
    clsCommonDialog dialog;
    dialog.setCopies(4);
    EXPECT_EQ(dialog.Copies(), 4);
    // With this flag set, Copies reads 1 although 4 was stored.
    dialog.Flags = clsCommonDialog::CopiesInDeviceModeFlag;
    EXPECT_EQ(dialog.Copies(), 1);
    dialog.Flags = 0;
    dialog.setCopies(-2);
    EXPECT_EQ(dialog.Copies(), 0);
}

TEST(CommonDialog, StartsWithTheDocumentedDefaults) {
    const clsCommonDialog dialog;
    EXPECT_EQ(dialog.MaxFileSize, 256);
    EXPECT_FALSE(dialog.CancelError);
    EXPECT_EQ(dialog.Min(), 0);
    EXPECT_EQ(dialog.Max(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

TEST(CommonDialog, OpenPassesItsFieldsAndTakesThePathAndTitle) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    script.answerFile(QStringLiteral("/designs/newton.ovx"));
    clsCommonDialog dialog;
    dialog.setDialogTitle(QStringLiteral("Open Existing Design"));
    dialog.Filter = QStringLiteral("Design|*.ovx");
    dialog.InitDir = QStringLiteral("/designs");
    dialog.DefaultExt = QStringLiteral("ovx");
    dialog.FileName = QStringLiteral("old.ovx");
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/designs/newton.ovx"));
    EXPECT_EQ(dialog.FileTitle(), QStringLiteral("newton.ovx"));
    const FileDialogRequest& request = script.shown().last().file;
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, QStringLiteral("Open Existing Design"));
    EXPECT_EQ(request.filter, QStringLiteral("Design|*.ovx"));
    EXPECT_EQ(request.initialDir, QStringLiteral("/designs"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("ovx"));
    EXPECT_EQ(request.fileName, QStringLiteral("old.ovx"));
}

// No answer is queued, so every dialog in this test is cancelled.
TEST(CommonDialog, CancelReturnsFalseOrRaisesTheCancelError) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    clsCommonDialog dialog;
    dialog.FileName = QStringLiteral("kept.ovx");
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.FileName.isEmpty()) << "a cancelled open empties the file name";

    dialog.FileName = QStringLiteral("kept.ovx");
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, QStringLiteral("kept.ovx")) << "a cancelled save keeps it";

    dialog.CancelError = true;
    // A table of member-function pointers lets one loop check all three show methods.
    const struct {
        bool (clsCommonDialog::*show)();
        const char* source;
    } cases[] = {{&clsCommonDialog::ShowOpen, "FileOpenDialog"},
                 {&clsCommonDialog::ShowSave, "FileSaveDialog"},
                 {&clsCommonDialog::ShowColor, "ColorDialog"}};
    for (const auto& c : cases) {
        try {
            (dialog.*c.show)();
            ADD_FAILURE() << "no cancel error from " << c.source;
        } catch (const DialogCancelledError& e) {
            EXPECT_EQ(e.number(), 32755);
            EXPECT_EQ(e.source(), QString::fromLatin1(c.source));
            EXPECT_EQ(e.description(), QStringLiteral("Cancel."));
        }
    }
}

TEST(CommonDialog, ColourTravelsAsAnRgbNumber) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    script.answerColor(QColor(10, 20, 30));
    clsCommonDialog dialog;
    // The low byte holds red, so 0x0000FF reaches the dialog as QColor(255, 0, 0). The answer
    // 10,20,30 comes back as 10 + 20*256 + 30*65536 = 1971210.
    dialog.setColor(0x0000FF); // red
    EXPECT_TRUE(dialog.ShowColor());
    EXPECT_EQ(script.shown().last().initialColor, QColor(255, 0, 0));
    EXPECT_EQ(dialog.Color(), 10 | 20 << 8 | 30 << 16);
}

TEST(CommonDialog, AFileNameLongerThanTheBufferFailsAndNoBufferIsAnError) {
    orvex::test::qtApp();
    ScriptedDialogs script;
    // 300 characters is more than the default MaxFileSize of 256, so the open fails with
    // BufferTooSmallError instead of taking the name.
    script.answerFile(QString(300, QLatin1Char('a')));
    clsCommonDialog dialog;
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.ExtendedError(), clsCommonDialog::BufferTooSmallError);
    dialog.MaxFileSize = 0;
    EXPECT_THROW(dialog.ShowOpen(), std::invalid_argument);
}
