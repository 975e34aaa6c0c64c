#pragma once
#include "platform/Dialogs.h"

#include <QApplication>
#include <QImage>

#include <deque>
#include <vector>

namespace orvex::testing {

/// The one application object a widget test needs; made before any test runs and never destroyed,
/// so no widget outlives it.
inline QApplication& qtApplication() {
    static QApplication* app = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "orvex_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

inline const bool kQtApplicationReady = (qtApplication(), true);

struct ShownMessage {
    QString text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QString title;
};

/// Answers every dialog from queues (Yes, Ok and Cancel when they run dry) and records what was shown.
/// Installed for its lifetime.
class RecordingDialogs : public platform::DialogProvider {
  public:
    RecordingDialogs() { platform::setDialogProvider(this); }
    ~RecordingDialogs() override { platform::setDialogProvider(nullptr); }

    std::vector<ShownMessage> messages;
    std::deque<platform::MsgResult> answers;
    std::vector<platform::FileDialogRequest> fileRequests;
    std::deque<platform::FileDialogResult> fileAnswers;

    platform::MsgResult message(QWidget*, const QString& text, platform::MsgButtons buttons,
                                platform::MsgIcon icon, const QString& title) override {
        messages.push_back({text, buttons, icon, title});
        if (!answers.empty()) {
            const platform::MsgResult answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == platform::MsgButtons::YesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    platform::FileDialogResult file(QWidget*, const platform::FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return {};
        const platform::FileDialogResult answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return {}; }
};

/// Number of pixels of the image that have exactly this colour.
inline int countPixels(const QImage& image, QColor colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (row[x] & 0xFFFFFFu) == (wanted & 0xFFFFFFu) ? 1 : 0;
    }
    return n;
}

} // namespace orvex::testing
