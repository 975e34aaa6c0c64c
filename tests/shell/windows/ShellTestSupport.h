#pragma once
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include "platform/QtTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvex::test {

/// A stand-in for a window that a later part of the program builds: named controls, and a count of
/// the times it was shown. Shown modally, it closes itself once the show has settled.
class FakeWindow : public QWidget {
  public:
    explicit FakeWindow(bool closesWhenShown = false) : m_closesWhenShown(closesWhenShown) {
        resize(300, 200);
    }

    QCheckBox* addCheck(const QString& name, bool ticked) {
        auto* box = new QCheckBox(name, this);
        box->setObjectName(name);
        box->setChecked(ticked);
        return box;
    }
    QLineEdit* addText(const QString& name, const QString& text = {}) {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(name);
        return box;
    }
    QWidget* addControl(const QString& name) {
        auto* control = new QLabel(name, this);
        control->setObjectName(name);
        return control;
    }
    QPushButton* addButton(const QString& name) {
        auto* button = new QPushButton(name, this);
        button->setObjectName(name);
        return button;
    }

    std::function<void(FakeWindow*)> onShow;
    int shown = 0;

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        ++shown;
        if (onShow)
            onShow(this);
        if (m_closesWhenShown)
            QTimer::singleShot(0, this, [this] { close(); });
    }

  private:
    bool m_closesWhenShown;
};

/// Ends a test's program: every window unloaded and deleted, then the frame, and the hooks emptied.
inline void closeProgram(shell::MDIForm1* frame) {
    platform::windows().unloadAll();
    flushDeletes();
    delete frame;
    flushDeletes();
    shell::shellHooks() = {};
}

/// A frame of its own for every test, the hooks empty, the dialogs answered by the test.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        shell::shellHooks() = {};
        frame = new shell::MDIForm1;
        frame->resize(1000, 700);
        frame->show();
    }
    void TearDown() override { closeProgram(frame); }

    /// Registers a fake window under `name`; `made` (when given) points at the last one made.
    void registerFake(const QString& name, FakeWindow** made = nullptr, bool closesWhenShown = false,
                      std::function<void(FakeWindow*)> build = {}) {
        platform::windows().registerWindow(name, [made, closesWhenShown, build] {
            auto* w = new FakeWindow(closesWhenShown);
            if (build)
                build(w);
            if (made)
                *made = w;
            return w;
        });
    }

    platform::ScriptedDialogs dialogs;
    shell::MDIForm1* frame = nullptr;
};

} // namespace orvex::test
