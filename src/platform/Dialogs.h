#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace orvex::platform {

enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter; // "Bitmap Image (*.bmp)|*.bmp" form: description|pattern pairs
    QString initialDir;
    QString defaultExt; // without the dot; a save dialog adds it to a name typed without one
    QString fileName;   // initial file name
    bool overwritePrompt = false;
};

struct FileDialogResult {
    bool accepted = false; // false: the user cancelled
    QString path;
};

/// Every message box, input box, file and colour dialog goes through one provider, so that a
/// test can answer them in order and read every text and title that was shown.
class DialogProvider {
  public:
    virtual ~DialogProvider() = default;
    virtual MsgResult message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    /// The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    virtual FileDialogResult file(QWidget* parent, const FileDialogRequest& request) = 0;
    /// The chosen colour, or nothing when the user cancelled.
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
};

/// The provider in force (the Qt one unless a test installed another).
DialogProvider& dialogs();
/// Installs a provider (nullptr restores the Qt one); the caller keeps ownership.
void setDialogProvider(DialogProvider* provider);

/// `path` with "." and `extension` added when its file name has no extension of its own, as a save
/// dialog with a default extension returns it; `path` unchanged when it or `extension` is empty.
QString withDefaultExtension(const QString& path, const QString& extension);

/// The width, in pixels, that a window needs for the whole of `title` to show in its title bar, with
/// the title bar's icon and buttons beside it.
int titleFittingWidth(const QString& title, const QWidget* window = nullptr);

/// The program's title, used where a message box is given none.
QString applicationTitle();

/// Shortcuts for the common forms.
MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), QWidget* parent = nullptr);
std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString(), QWidget* parent = nullptr);

} // namespace orvex::platform
