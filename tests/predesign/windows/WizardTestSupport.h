#pragma once
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmTelDes.h"
#include "predesign/windows/PredesignWindows.h"
#include "predesign/windows/WizardFrame.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include "shell/windows/ShellTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace orvex::test {

/// The program as it runs: its frame, the lens data window and the wizards registered, the design
/// reset through the lens data part, every dialog answered by the test.
class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        registerLensDataWindows();
        predesign::registerPredesignWindows();
        shell::shellHooks() = {};
        shell::shellHooks().clearDesign = [] { orvex::ClearDesign(); };
        workspace().lens = LensSystem{};
        frame = new shell::MDIForm1;
        frame->resize(1280, 760);
        frame->show();
    }
    void TearDown() override { closeProgram(frame); }

    /// Runs the frame's pre-design menu command and returns the wizard it opened.
    predesign::WizardFrame* open(const char* command, const char* window) {
        frame->runMenuCommand(command);
        flushDeletes();
        return qobject_cast<predesign::WizardFrame*>(platform::windows().loaded(QString::fromLatin1(window)));
    }

    /// Runs a button of the telescope-type selector's catadioptric family, as the user does.
    void clickSelector(QList<QPushButton*> predesign::FrmTelDes::*column, int index) {
        auto* selector =
            platform::windows().window<predesign::FrmTelDes>(QString::fromLatin1(predesign::FrmTelDes::Name));
        ASSERT_NE(selector, nullptr);
        selector->show();
        selector->Option2->click();
        (selector->*column)[index]->click();
        flushDeletes();
    }

    /// Types each text into the wizard's box of that name.
    static void type(QWidget* wizard, const std::map<std::string, std::string>& boxes) {
        for (const auto& [name, text] : boxes) {
            auto* box = wizard->findChild<QLineEdit*>(QString::fromStdString(name));
            ASSERT_NE(box, nullptr) << name;
            box->setText(QString::fromStdString(text));
        }
    }

    static void click(QWidget* wizard, const char* button) {
        auto* b = wizard->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }

    /// Chooses the line of that text in a list, as a click on it does.
    static void choose(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    static std::string label(QWidget* wizard, const std::string& name) {
        auto* l = wizard->findChild<QLabel*>(QString::fromStdString(name));
        return l ? l->text().toStdString() : "<no label " + name + ">";
    }

    /// Runs `act` on the modal dialog of that class which `opening` shows, then closes it if it is still
    /// open; false when no such dialog came up.
    template <class Dialog>
    static bool onModalDialog(const std::function<void()>& opening, const std::function<void(Dialog&)>& act) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        opening();
        return shown;
    }

    static bool anyOkEnabled(const predesign::WizardFrame* wizard) {
        for (const QPushButton* b : wizard->okButtons())
            if (b->isEnabled())
                return true;
        return false;
    }

    platform::ScriptedDialogs dialogs;
    shell::MDIForm1* frame = nullptr;
};

} // namespace orvex::test
