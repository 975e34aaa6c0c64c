/*
 * Carries out the design commands on the frame window: opening a current design file, importing
 * the three older layouts, saving, and exporting a lens file. Each public command runs its body
 * inside trapped, so an exception ends in a message box under the command's heading. Open and save
 * refuse to run while any loaded window reports a running computation. registerDesignFileCommands
 * hands the commands to the shell hooks, together with the queries for the modified state.
 */
#include "files/windows/DesignFileCommands.h"

#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "files/DesignChanges.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "base/FileAccess.h"
#include "files/UnknownGlasses.h"
#include "files/ZemaxExport.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MdiFrame.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/ShellHooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace orvex::files {

using platform::windows;

namespace {

const QString kDesignFilter = QStringLiteral("file (*.ovx)|*.ovx");
const QString kLensFileFilter = QStringLiteral("file (*.zmx)|*.zmx");
const QString kSaveTitle = QStringLiteral("Save As...");
const QString kOpenTitle = QStringLiteral("Open File ...");
const QString kSavingError = QStringLiteral("Saving Error!");
const QString kExportError = QStringLiteral("Export Error!");

QWidget* frame() {
    return windows().frame();
}

void message(const QString& text) {
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), frame());
}

void failure(const QString& heading, const std::string& reason) {
    message(heading + QLatin1Char('\n') + QString::fromStdString(reason));
}

// QFile::encodeName turns the path into the local file-system encoding before it becomes a
// std::filesystem path.
std::filesystem::path localPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The chosen path, or an empty one when the user cancelled. The program's own folder is where the
// dialog starts. A name saved without its extension would be hidden by the Open dialog's filter, so a
// save adds `extension` to a name typed without one.
QString chooseFile(bool save, const QString& title, const QString& filter, const QString& extension = {}) {
    platform::FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.filter = filter;
    request.defaultExt = extension;
    request.initialDir = QCoreApplication::applicationDirPath();
    // Only a save asks before overwriting an existing file.
    request.overwritePrompt = save;
    const platform::FileDialogResult result = platform::dialogs().file(frame(), request);
    return result.accepted ? result.path : QString();
}

// Closing the windows of a running computation would pull its data away under it.
bool refuseWhileComputing() {
    for (QWidget* window : windows().loadedWindows())
        if (platform::CommandGuard::isBusy(window)) {
            message(QStringLiteral("A computation is running: stop it or let it end first."));
            return true;
        }
    return false;
}

// A command must not let an error escape into the menu's click; it ends with its own message.
void trapped(const QString& heading, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        failure(heading, e.what());
    }
}

// Checks come first: the lens data window must be available, no computation may be running and a
// path must be chosen. The file is then read and applied to a copy of the records before any
// window is closed, so a file that fails to read or to apply leaves the shown design as it was.
void openCommand(DesignFileLayout layout) {
    const QString lensDataWindow = QString::fromLatin1(Frmdati::Name);
    if (!windows().isAvailable(lensDataWindow)) {
        message(QStringLiteral("The lens data window is not available."));
        return;
    }
    if (refuseWhileComputing())
        return;
    const bool current = layout == DesignFileLayout::Current;
    // Only the current layout passes a dialog title; imports pass an empty one.
    const QString path = chooseFile(false, current ? kOpenTitle : QString(), kDesignFilter);
    if (path.isEmpty())
        return;

    const ParseResult read = loadDesignFile(localPath(path), layout);
    if (!read) {
        message(QString::fromStdString(read.message));
        return;
    }
    Workspace& ws = workspace();
    // applyDesignFile fills this copy and the entries; an error text it returns stops the open
    // with that message.
    LensSystem records = ws.lens;
    LensDataEntries entries;
    if (const auto invalid = applyDesignFile(*read.design, records, entries)) {
        message(QString::fromStdString(*invalid));
        return;
    }
    const std::string title = QFileInfo(path).fileName().toStdString();
    records.FileTitle = title;

    // A window that refuses to close keeps the design it shows.
    if (!windows().unloadAll())
        return;
    // FileName changes only once every window has closed.
    ws.scratch.FileName = path.toStdString();
    QWidget* lensData = windows().show(lensDataWindow);
    if (!lensData)
        return;
    // Version3 imports leave the window where show placed it; other layouts move its outer window
    // to position 0, 0.
    if (layout != DesignFileLayout::Version3)
        platform::outerWindow(lensData)->move(0, 0);
    ws.frmdati.Caption.setText(designFileCaption(title));
    const CentralUpdateResult update = showOpenedDesign(ws, frameCommands(), records, entries, layout);
    // Marked as saved after the opened design is shown, so the freshly opened design counts as
    // unmodified.
    markDesignSaved(ws);
    showMessages(update.messages, frame());
    // The unknown-glass notice comes last, after the update's own messages.
    if (const std::string notice = unknownGlassNotice(ws.lens); !notice.empty())
        message(QString::fromStdString(notice));
}

} // namespace

void SaveDesign() {
    trapped(kSavingError, [] {
        // The closing update rewrites the records that a running computation reads.
        if (refuseWhileComputing())
            return;
        const QString path = chooseFile(true, kSaveTitle, kDesignFilter, QStringLiteral("ovx"));
        if (path.isEmpty())
            return;
        Workspace& ws = workspace();
        // FileName is set before the write, so it names the chosen path even when the write fails.
        ws.scratch.FileName = path.toStdString();
        const std::string bytes = writeDesignFile(ws.lens, ws.frmdati.Txtcaratteristiche.text());
        // writeFileReplacing returns a reason only on failure; the update and the saved mark are
        // then skipped.
        if (const auto reason = writeFileReplacing(localPath(path), bytes)) {
            failure(kSavingError, *reason);
            return;
        }
        Frmdati::CmdUpdate_Click();
        markDesignSaved(ws);
    });
}

void OpenDesign() {
    trapped(QString::fromLatin1(kLoadingErrorMessage), [] { openCommand(DesignFileLayout::Current); });
}

void ImportDesignV3() {
    trapped(QString::fromLatin1(kLoadingErrorMessage), [] { openCommand(DesignFileLayout::Version3); });
}

void ImportDesignV4() {
    trapped(QString::fromLatin1(kLoadingErrorMessage), [] { openCommand(DesignFileLayout::Version4); });
}

void ImportDesignV5() {
    trapped(QString::fromLatin1(kLoadingErrorMessage), [] { openCommand(DesignFileLayout::Version5); });
}

// The field entries are taken as typed in the lens data window; writeZemaxFile reads them as
// numbers.
void ExportZemax() {
    trapped(kExportError, [] {
        const QString path = chooseFile(true, kSaveTitle, kLensFileFilter, QStringLiteral("zmx"));
        if (path.isEmpty())
            return;
        Workspace& ws = workspace();
        ws.scratch.FileName = path.toStdString();
        const FrmdatiModel& m = ws.frmdati;
        ZemaxFieldEntries field;
        field.imageHeight = m.OptionImgHeight.value();
        field.x = {m.Txt1x.text(), m.Txt2x.text(), m.Txt3x.text(), m.TxtangoloX.text()};
        field.y = {m.Txt1y.text(), m.Txt2y.text(), m.Txt3y.text(), m.Txtangolo.text()};
        const std::string bytes = writeZemaxFile(ws.lens, ws.paraxial, field);
        if (const auto reason = writeFileReplacing(localPath(path), bytes))
            failure(kExportError, *reason);
    });
}

void registerDesignFileCommands() {
    shell::ShellHooks& hooks = shell::shellHooks();
    hooks.openDesign = OpenDesign;
    hooks.saveDesign = SaveDesign;
    hooks.importDesignV3 = ImportDesignV3;
    hooks.importDesignV4 = ImportDesignV4;
    hooks.importDesignV5 = ImportDesignV5;
    hooks.exportZemax = ExportZemax;
    // Both queries act on the current workspace each time they are called, not on one captured
    // when the hooks are registered.
    hooks.designModified = [] { return isDesignModified(workspace()); };
    hooks.markDesignUnmodified = [] { markDesignSaved(workspace()); };
}

} // namespace orvex::files
