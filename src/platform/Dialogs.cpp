#include "platform/Dialogs.h"

#include "platform/FileFilter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace orvex::platform {

namespace {

class QtDialogProvider final : public DialogProvider {
  public:
    MsgResult message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        QMessageBox box(parent);
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        box.setText(text);
        box.setIcon(qtIcon(icon));
        switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            // Closing a Yes/No box by its title bar answers No.
            return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
        }
    }

    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText) override {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title.isEmpty() ? applicationTitle() : title,
                                                   prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    FileDialogResult file(QWidget* parent, const FileDialogRequest& request) override {
        QFileDialog dialog(parent, request.title, request.initialDir, qtFileFilter(request.filter));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // A system dialog may hand back the name as typed.
        const QString chosen = dialog.selectedFiles().constFirst();
        return {true, request.save ? withDefaultExtension(chosen, request.defaultExt) : chosen};
    }

    std::optional<QColor> color(QWidget* parent, const QColor& initial) override {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

  private:
    static QMessageBox::Icon qtIcon(MsgIcon icon) {
        switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

QtDialogProvider& qtProvider() {
    static QtDialogProvider provider;
    return provider;
}

DialogProvider* installed = nullptr;

} // namespace

DialogProvider& dialogs() {
    return installed ? *installed : qtProvider();
}

void setDialogProvider(DialogProvider* provider) {
    installed = provider;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || extension.isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

QString applicationTitle() {
    return QStringLiteral("ORVEX");
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* parent) {
    return dialogs().message(parent, text, buttons, icon, title.isEmpty() ? applicationTitle() : title);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                QWidget* parent) {
    return dialogs().input(parent, prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

} // namespace orvex::platform
