/*
 * Checks the scale commands against the scaleSystem and currentEfl hooks, with the input box
 * answered by the script. Scale System passes the magnitude of a valid nonzero factor, and Make
 * Focal passes the ratio of the new focal length to the current one. An unusable answer, a cancel,
 * a current focal length of 0 or an error thrown by the scaling ends the command with no scaling
 * call and no further message. With the hooks empty, both commands report that they are not
 * available.
 */
#include "ShellTestSupport.h"

using namespace orvex;
using namespace orvex::shell;
using orvex::test::FrameTest;

using ScaleCommandsWindow = FrameTest;

// -2 scales by 2; 0, text, a cancel (nullopt), an empty answer and 1E+40, beyond float's largest
// value of about 3.4E+38, bring no call; each run shows exactly one box, with default text "1".
TEST_F(ScaleCommandsWindow, ScaleSystemAsksForAFactorAndScalesByItsMagnitude) {
    std::vector<float> scaled;
    shellHooks().scaleSystem = [&](float f) { scaled.push_back(f); };
    const struct {
        std::optional<QString> answer;
        std::vector<float> expected;
    } cases[] = {
        {"2", {2.0f}}, {"-2", {2.0f}}, {"0", {}}, {"abc", {}}, {std::nullopt, {}}, {"", {}}, {"1E+40", {}},
    };
    for (const auto& c : cases) {
        scaled.clear();
        dialogs.clear();
        dialogs.answerInput(c.answer);
        frame->runMenuCommand("MnuToolsFactor");
        EXPECT_EQ(scaled, c.expected) << (c.answer ? c.answer->toStdString() : "<cancel>");
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown()[0];
        EXPECT_EQ(box.kind, platform::ScriptedDialogs::Kind::Input);
        EXPECT_EQ(box.text, "Enter Scale Factor");
        EXPECT_EQ(box.title, "Scale System by Factor");
        EXPECT_EQ(box.defaultText, "1");
    }
}

// The default text is the current EFL at full precision, and accepting it scales by 1; with efl
// -250, 500 gives 500 / -250 = -2, passed as 2, and -125 gives -125 / -250 = 0.5.
TEST_F(ScaleCommandsWindow, MakeFocalOffersTheFocalLengthAndScalesToTheNewOne) {
    double efl = 812.345678901234;
    std::vector<float> scaled;
    shellHooks().currentEfl = [&] { return efl; };
    shellHooks().scaleSystem = [&](float f) { scaled.push_back(f); };

    dialogs.answerInput(QString("812.345678901234"));
    frame->runMenuCommand("MnuToolsFocal");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Enter new Focal Length");
    EXPECT_EQ(dialogs.shown()[0].title, "Scale System to new Focal Length");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "812.345678901234");
    EXPECT_EQ(scaled, std::vector<float>{1.0f});

    efl = -250;
    const struct {
        std::optional<QString> answer;
        std::vector<float> expected;
    } cases[] = {{"500", {2.0f}}, {"-125", {0.5f}}, {"0", {}}, {"abc", {}}, {std::nullopt, {}}};
    for (const auto& c : cases) {
        scaled.clear();
        dialogs.answerInput(c.answer);
        frame->runMenuCommand("MnuToolsFocal");
        EXPECT_EQ(scaled, c.expected) << (c.answer ? c.answer->toStdString() : "<cancel>");
    }

    efl = 0;
    scaled.clear();
    dialogs.clear();
    dialogs.answerInput(QString("100"));
    frame->runMenuCommand("MnuToolsFocal");
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(dialogs.shown().size(), 1) << "a focal length of 0 ends the command silently";
}

// The thrown exception is caught inside the command: the only dialog recorded is the input box.
TEST_F(ScaleCommandsWindow, AnErrorInsideTheScalingEndsSilently) {
    shellHooks().scaleSystem = [](float) { throw std::runtime_error("division by zero"); };
    dialogs.answerInput(QString("3"));
    frame->runMenuCommand("MnuToolsFactor");
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(ScaleCommandsWindow, WithoutTheDesignTheyAreNotAvailable) {
    frame->runMenuCommand("MnuToolsFactor");
    frame->runMenuCommand("MnuToolsFocal");
    EXPECT_EQ(dialogs.texts(), (QStringList{"Scale System: this command is not available yet.",
                                            "Make Focal: this command is not available yet."}));
}
