/*
 * Checks that an exception escaping a button command or a timer callback is caught, reported once
 * through a scripted message box, and undone. The fixture installs a design keeper: its snapshot
 * copies a small design struct and its restorer writes the copy back. A test can therefore see
 * whether the change made just before the throw survives. Each test shows a registered window with
 * a red-filled picture and lets a slot change the design and throw. It then checks the design
 * value, the recorded dialog text, that the picture is back to its white back colour, and that the
 * window stays loaded.
 */
#include "platform/CommandFailure.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"

#include "QtTestApp.h"
#include "support/MouseClick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvex::platform;

namespace {

// A window with a picture and a button whose command changes the "design" and then fails part-way.
struct FailingWindow : QWidget {
    FailingWindow() {
        // The expected error message names the window "Test Window" with one space, so the doubled
        // space here checks that it gets collapsed.
        setWindowTitle(QStringLiteral("Test  Window"));
        auto* layout = new QVBoxLayout(this);
        picture = new PictureBox(this);
        picture->setMinimumSize(60, 60);
        // The & marks a mnemonic; the expected message reads "Update Plot" without it.
        button = new QPushButton(QStringLiteral("&Update Plot"), this);
        layout->addWidget(picture);
        layout->addWidget(button);
    }
    PictureBox* picture;
    QPushButton* button;
};

void click(QWidget* button) { orvex::testing::mouseClick(button); }

struct DesignUnderTest {
    int value = 1;
};

class CommandFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        orvex::test::qtApp();
        DesignKeeper keeper;
        // The snapshot copies the design by value when it is taken, and the returned restorer
        // assigns that copy back. So a value of 1 before the click, set to 99 by the failing slot,
        // ends as 1 again.
        keeper.snapshot = [this]() -> DesignRestorer {
            const DesignUnderTest copy = design;
            return [this, copy] { design = copy; };
        };
        // The fingerprint is a string that changes whenever value changes.
        keeper.fingerprint = [this] { return std::to_string(design.value); };
        setDesignKeeper(std::move(keeper));
        windows().registerWindow(QStringLiteral("FrmFailing"), [] { return new FailingWindow; });
        window = static_cast<FailingWindow*>(windows().show(QStringLiteral("FrmFailing")));
        window->resize(200, 200);
        window->picture->setBackColor(QColor(255, 255, 255));
        window->picture->cls();
        // A 1e6 by 1e6 box covers the picture whatever its size, so pictureBlank only passes if
        // the failure handling clears it.
        window->picture->filledBox(0, 0, 1e6, 1e6, QColor(255, 0, 0));
    }
    void TearDown() override {
        windows().unload(QStringLiteral("FrmFailing"));
        orvex::test::flushDeletes();
        // Clears the keeper because its lambdas capture this, which no longer exists once the
        // fixture is destroyed.
        setDesignKeeper({});
    }
    bool pictureBlank() const {
        // Converting to RGB32 and masking off the top byte compares colour only, so any pixel that
        // is not pure white fails the check.
        const QImage image = window->picture->image().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                    return false;
        return true;
    }

    // Constructed before the window, so every message box raised by a failure goes to its record
    // instead of the screen.
    ScriptedDialogs dialogs;
    DesignUnderTest design;
    FailingWindow* window = nullptr;
};

} // namespace

TEST_F(CommandFailure, AnErrorInAButtonCommandIsToldByNameAndTheDesignIsPutBack) {
    struct Thrown {
        const char* what;
        std::function<void()> raise;
    };
    const Thrown cases[] = {
        {"a library error", [] { throw std::out_of_range("vector index 500 not in 0..100"); }},
        {"something that is no exception class", [] { throw 42; }},
    };
    for (const Thrown& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // Repaints red on each pass, so the blank check tests this case's clean-up and not the
        // previous one's.
        window->picture->filledBox(0, 0, 1e6, 1e6, QColor(255, 0, 0));
        const auto connection = QObject::connect(window->button, &QPushButton::clicked, [&] {
            design.value = 99;
            c.raise();
        });
        click(window->button);
        // Disconnecting stops the throwing slot from firing on later clicks, including the final
        // command, which should succeed.
        QObject::disconnect(connection);

        EXPECT_EQ(design.value, 1) << "the design is as it was before the command";
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("\"Test Window: Update Plot\" could not be completed")))
            << dialogs.shown()[0].text.toStdString();
        EXPECT_TRUE(pictureBlank()) << "no half-drawn picture is left looking current";
        EXPECT_TRUE(windows().isLoaded(QStringLiteral("FrmFailing")));
    }
    // dialogs is cleared on each pass, so this is the message from the last case, the thrown int.
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("The design is as it was before.")));

    // The program goes on: the next command runs and keeps what it does.
    const auto connection = QObject::connect(window->button, &QPushButton::clicked, [&] { design.value = 7; });
    click(window->button);
    QObject::disconnect(connection);
    EXPECT_EQ(design.value, 7);
}

TEST_F(CommandFailure, AnErrorInATimerIsCaughtAndTold) {
    // window is the context object, so the callback runs during the next processEvents and throws
    // out of the event loop.
    QTimer::singleShot(0, window, [&] {
        design.value = 5;
        throw std::runtime_error("Subscript out of range");
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(design.value, 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Subscript out of range")));
}
