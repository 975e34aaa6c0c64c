/*
 * Stands in for the real dialogs in tests, replaying queued answers. The constructor remembers the
 * provider in force and installs itself; the destructor puts that provider back, so instances
 * nested in one another must end in reverse order. Each dialog method records what it showed and
 * takes the front answer only when it is of its own kind; a mismatched answer stays at the front,
 * so every following dialog of another kind also goes unanswered until one of its kind comes.
 */
#include "platform/ScriptedDialogs.h"

#include <algorithm>

namespace orvex::platform {

ScriptedDialogs::ScriptedDialogs() : m_previous(&dialogs()) {
    setDialogProvider(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    setDialogProvider(m_previous);
}

void ScriptedDialogs::answerMessage(MsgResult result) {
    m_answers.emplace_back(result);
}

void ScriptedDialogs::answerInput(std::optional<QString> text) {
    m_answers.emplace_back(InputAnswer{std::move(text)});
}

void ScriptedDialogs::answerFile(const QString& path) {
    m_answers.emplace_back(FileAnswer{path});
}

void ScriptedDialogs::answerColor(std::optional<QColor> color) {
    m_answers.emplace_back(ColorAnswer{color});
}

QStringList ScriptedDialogs::texts() const {
    QStringList list;
    for (const Shown& s : m_shown)
        list.append(s.text);
    return list;
}

int ScriptedDialogs::unanswered() const {
    return int(std::count_if(m_shown.begin(), m_shown.end(), [](const Shown& s) { return !s.answered; }));
}

// The provider stays installed; only the queue and the record are emptied.
void ScriptedDialogs::clear() {
    m_answers.clear();
    m_shown.clear();
}

template <class T> bool ScriptedDialogs::take(Shown& shown, T& answer) {
    // A mismatched answer is not consumed, so it stays for a later dialog of its kind.
    if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front()))
        return false;
    answer = std::move(std::get<T>(m_answers.front()));
    m_answers.pop_front();
    shown.answered = true;
    return true;
}

MsgResult ScriptedDialogs::message(QWidget*, const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
    Shown shown;
    shown.text = text;
    shown.title = title;
    shown.buttons = buttons;
    shown.icon = icon;
    MsgResult answer = MsgResult::Ok;
    // take() marks the local record answered, so it must run before the record is appended.
    const bool answered = take(shown, answer);
    m_shown.append(shown);
    if (answered)
        return answer;
    // The unanswered default is the least committal button of each set.
    switch (buttons) {
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgResult::Cancel;
    case MsgButtons::Ok:
        break;
    }
    return MsgResult::Ok;
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    Shown shown;
    shown.kind = Kind::Input;
    shown.text = prompt;
    shown.title = title;
    shown.defaultText = defaultText;
    // A default InputAnswer holds no text, which the caller reads as Cancel.
    InputAnswer answer;
    take(shown, answer);
    m_shown.append(shown);
    return answer.text;
}

FileDialogResult ScriptedDialogs::file(QWidget*, const FileDialogRequest& request) {
    Shown shown;
    shown.kind = Kind::File;
    shown.title = request.title;
    shown.file = request;
    FileAnswer answer;
    take(shown, answer);
    m_shown.append(shown);
    // Covers both an empty queued path and no answer at all, since a default FileAnswer has an
    // empty path.
    if (answer.path.isEmpty())
        return {};
    // Only save dialogs add the default extension; an open dialog returns the path as queued.
    return {true, request.save ? withDefaultExtension(answer.path, request.defaultExt) : answer.path};
}

std::optional<QColor> ScriptedDialogs::color(QWidget*, const QColor& initial) {
    Shown shown;
    shown.kind = Kind::Color;
    shown.initialColor = initial;
    // A default ColorAnswer holds no colour, which reads as Cancel.
    ColorAnswer answer;
    take(shown, answer);
    m_shown.append(shown);
    return answer.color;
}

} // namespace orvex::platform
