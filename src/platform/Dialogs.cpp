/*
 * Supplies the program's message, input, file and colour dialogs. dialogs() returns the provider
 * installed with setDialogProvider, or else a Qt-based provider built on first use. msgBox and
 * inputBox are the free entry points, and they fill in the application title when none is given.
 * The Qt provider widens its boxes with titleFittingWidth so that a long window title is not cut.
 * When saving, it appends the default extension to a chosen name that has none.
 */
#include "platform/Dialogs.h"

#include "platform/FileFilter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace orvex::platform {

namespace {

// Runs Qt's stock dialogs modally with exec, so each call blocks until the user closes the box.
class QtDialogProvider final : public DialogProvider {
  public:
    MsgResult message(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        QMessageBox box(parent);
        // A caller that reaches the provider directly with no title still gets the application's.
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        box.setText(text);
        box.setIcon(qtIcon(icon));
        // A message box sizes itself to its text and would cut a longer title; a row as wide as the
        // title makes it wide enough. Its own layout is the only width it keeps to.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleFittingWidth(box.windowTitle(), &box), 0, QSizePolicy::Minimum,
                                          QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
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
        // exec returns the standard button pressed; Ok is not listed here and falls to the default
        // branch, which answers Ok.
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
        QInputDialog box(parent);
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        // The box keeps to its layout's width; its entry line sets that width.
        if (auto* line = box.findChild<QLineEdit*>())
            line->setMinimumWidth(titleFittingWidth(box.windowTitle(), &box));
        // A cancel gives nullopt, so an accepted empty text stays distinct from a cancelled box.
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

    FileDialogResult file(QWidget* parent, const FileDialogRequest& request) override {
        // The filter is converted with qtFileFilter before the dialog sees it.
        QFileDialog dialog(parent, request.title, request.initialDir, qtFileFilter(request.filter));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Opening accepts only an existing file; saving accepts any name.
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        // A cancel, or an accepted dialog with no file, gives a default-built result.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // A system dialog may hand back the name as typed.
        const QString chosen = dialog.selectedFiles().constFirst();
        // Only a saved name gets the default extension.
        return {true, request.save ? withDefaultExtension(chosen, request.defaultExt) : chosen};
    }

    std::optional<QColor> color(QWidget* parent, const QColor& initial) override {
        // getColor answers a cancel with an invalid colour, which becomes nullopt here.
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

  private:
    // Exclamation maps to Qt's Warning; None, and any value not listed, gives no icon.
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
    // Built on the first call that finds no provider installed, and kept until the program exits.
    static QtDialogProvider provider;
    return provider;
}

// Not owned: setDialogProvider only stores the pointer, and setting it back to null returns to the
// Qt provider.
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
    // "report" with "txt" becomes "report.txt"; "report.v2" is returned unchanged, since any dot
    // in the file name counts; a path whose file name is empty is also returned unchanged.
    if (name.isEmpty() || extension.isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

int titleFittingWidth(const QString& title, const QWidget* window) {
    // Window managers draw titles in a bold font of their own, commonly larger than the program's
    // 8 points; leave room for the icon and the title bar's buttons too.
    QFont font = window ? window->font() : QApplication::font();
    font.setBold(true);
    font.setStretch(QFont::Unstretched);
    // An 8-point font becomes 11 points, since 10.4 is under the floor; a 10-point font becomes
    // 13.
    font.setPointSizeF(std::max(11.0, font.pointSizeF() * 1.3));
    const QStyle* style = window ? window->style() : QApplication::style();
    // The title bar is taken as at least 24 pixels; five bars cover the icon and buttons, so a
    // title 300 pixels wide with a 24-pixel bar gives 420.
    const int bar = std::max(24, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    return QFontMetrics(font).horizontalAdvance(title) + 5 * bar;
}

QString applicationTitle() {
    return QStringLiteral("ORVEX");
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* parent) {
    // The title is filled in here as well as by the provider, so an installed provider also
    // receives a non-empty title.
    return dialogs().message(parent, text, buttons, icon, title.isEmpty() ? applicationTitle() : title);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                QWidget* parent) {
    return dialogs().input(parent, prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

} // namespace orvex::platform
