/*
 * Implements a window's Print and Save-as-bitmap commands through a hidden canvas form that exists
 * at most once. load creates the canvas when the guarded pointer is null, and unload deletes it.
 * The QPointer then resets to null, so the next load builds a fresh canvas. printWindowPicture
 * captures the client area into the canvas's picture box, prints it, then unloads the canvas and
 * resets the window's colour. saveWindowAsBitmap captures the whole window into the canvas before
 * asking for a file.
 */
#include "shell/windows/Frmstampa.h"

#include "platform/Capture.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>

namespace orvex::shell {

using namespace orvex::platform;

namespace {

// A QPointer becomes null when its object is deleted, so the load and loaded functions see an
// unloaded canvas as null.
QPointer<Frmstampa> g_canvas;

void setWindowBackColor(QWidget* window, const QColor& color) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

} // namespace

// Picture1 is a const pointer set once here. It is parented to the canvas, so it is deleted
// together with it.
Frmstampa::Frmstampa() : Picture1(new PictureBox(this)) {
    setWindowTitle(QStringLiteral("Form1"));
}

Frmstampa& Frmstampa::load() {
    // This also covers the state after unload, because deletion nulls the pointer.
    if (!g_canvas)
        g_canvas = new Frmstampa;
    return *g_canvas;
}

Frmstampa* Frmstampa::loaded() {
    return g_canvas.data();
}

void Frmstampa::unload() {
    // Deleting a null pointer does nothing, so calling unload when nothing is loaded has no
    // effect.
    delete g_canvas.data();
}

bool printWindowPicture(QWidget* window, PrintBackground background) {
    // Any answer but Yes returns false before the window's colour or the canvas is touched.
    if (msgBox(QStringLiteral("Do you want to print this window?"), MsgButtons::YesNo, MsgIcon::None,
               QString(), window) != MsgResult::Yes)
        return false;
    const bool white = background == PrintBackground::White;
    bool failed = false;
    bool printed = false;
    // Any std::exception from the colour change, capture, target choice or printing sets failed.
    // The cleanup below still runs in every case.
    try {
        if (white)
            setWindowBackColor(window, QColor(255, 255, 255));
        window->repaint();
        Frmstampa& canvas = Frmstampa::load();
        canvas.Picture1->setPicture(CaptureClientPicture(window));
        // The target tests false when no target is chosen. In that case nothing prints, printed
        // stays false and no error is shown.
        if (PrintTarget target = choosePrintTarget(window)) {
            PrintPictureFitPage(*target.printer(), canvas.Picture1->picture());
            target.finish();
            printed = true;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The unload and the colour reset run on success, on cancel and after an exception alike. In
    // White mode the back colour is always set to light grey (192, 192, 192).
    Frmstampa::unload();
    if (white)
        setWindowBackColor(window, QColor(192, 192, 192));
    window->repaint();
    if (failed)
        msgBox(QStringLiteral("Print Error!"), MsgButtons::Ok, MsgIcon::None, QString(), window);
    return printed;
}

void saveWindowAsBitmap(QWidget* window) {
    Frmstampa& canvas = Frmstampa::load();
    // The picture is taken before the file dialog opens, so it shows the window as it was when the
    // command was given.
    canvas.Picture1->setPicture(CaptureFormPicture(window));

    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Screen as Bitmap");
    request.defaultExt = QStringLiteral("BMP");
    request.filter = QStringLiteral("Bitmap Image (*.bmp)|*.bmp");
    const FileDialogResult chosen = dialogs().file(window, request);
    // A cancelled dialog or an empty path returns without writing anything.
    if (!chosen.accepted || chosen.path.isEmpty())
        return;

    // The native-separator form is used only in the messages; the file checks and the write use
    // chosen.path unchanged.
    const QString shown = QDir::toNativeSeparators(chosen.path);
    if (QFileInfo::exists(chosen.path) &&
        msgBox(shown + QStringLiteral(" already exists.\nDo you want to replace it?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), window) != MsgResult::Yes)
        return;
    // Only PictureFileError is caught here. Its message shows the path and the error text.
    try {
        SavePicture(canvas.Picture1->picture(), chosen.path);
    } catch (const PictureFileError& error) {
        msgBox(QStringLiteral("Save Error!\n") + shown + QLatin1Char('\n') +
                   QString::fromStdString(error.what()),
               MsgButtons::Ok, MsgIcon::None, QString(), window);
    }
}

} // namespace orvex::shell
