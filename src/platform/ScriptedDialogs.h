#pragma once
#include "platform/Dialogs.h"

#include <QList>

#include <deque>
#include <variant>

namespace orvex::platform {

/// A dialog provider for tests. While it lives it is the provider in force (the one before it
/// returns when it goes). Answers are queued in the order the dialogs will appear; every dialog
/// shown is recorded with its texts. A dialog whose queued answer is of another kind, or that
/// finds the queue empty, gets the default (OK for an OK box, No for Yes/No, Cancel for OK/Cancel,
/// cancel for input, file and colour dialogs) and is recorded as unanswered.
class ScriptedDialogs final : public DialogProvider {
  public:
    enum class Kind { Message, Input, File, Color };

    struct Shown {
        Kind kind = Kind::Message;
        QString text;  // message text, or input prompt
        QString title; // message or input title, or file dialog title
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        QString defaultText;    // input boxes
        FileDialogRequest file; // file dialogs
        QColor initialColor;    // colour dialogs
        bool answered = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answerMessage(MsgResult result);
    /// Nothing answers Cancel.
    void answerInput(std::optional<QString> text);
    /// An empty path answers Cancel. A save dialog adds its default extension to a name without one,
    /// as the real dialog does.
    void answerFile(const QString& path);
    /// Nothing answers Cancel.
    void answerColor(std::optional<QColor> color);

    const QList<Shown>& shown() const { return m_shown; }
    /// The texts of the dialogs shown, in order.
    QStringList texts() const;
    int unanswered() const;
    /// Answers queued but not used yet.
    int pending() const { return int(m_answers.size()); }
    void clear();

    MsgResult message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    FileDialogResult file(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;

  private:
    struct InputAnswer {
        std::optional<QString> text;
    };
    struct FileAnswer {
        QString path;
    };
    struct ColorAnswer {
        std::optional<QColor> color;
    };
    using Answer = std::variant<MsgResult, InputAnswer, FileAnswer, ColorAnswer>;

    // Takes the next answer into `answer` when it is of type T.
    template <class T> bool take(Shown& shown, T& answer);

    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
    DialogProvider* m_previous;
};

} // namespace orvex::platform
