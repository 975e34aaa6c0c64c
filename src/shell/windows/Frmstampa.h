#pragma once
#include "platform/PictureBox.h"

#include <QWidget>

namespace orvex::shell {

/// The hidden print canvas: a form that is never shown, whose picture box carries a captured window
/// picture from the capture to the printer or to a bitmap file.
class Frmstampa : public QWidget {
    Q_OBJECT
  public:
    platform::PictureBox* const Picture1;

    /// The canvas, loaded first if it is not.
    static Frmstampa& load();
    /// The canvas when loaded, else nullptr.
    static Frmstampa* loaded();
    /// Unloads the canvas and the picture it holds.
    static void unload();

  private:
    Frmstampa();
};

/// How a window looks while it is printed: as it is, or on a white back colour that returns to
/// light grey afterwards.
enum class PrintBackground { Plain, White };

/// The Print command of a window: asks "Do you want to print this window?"; on Yes captures the
/// window's client area and prints it fitted to a page of the printer, or of a PDF file where the
/// system has no printer (Printing.h). Any failure shows "Print Error!"; the window gets its back
/// colour back whether or not the print succeeded. Returns true when the window was printed.
bool printWindowPicture(QWidget* window, PrintBackground background = PrintBackground::Plain);

/// The Save as bitmap command of a window: captures the whole window with its frame before the file
/// dialog opens, asks for a file name ("Save Screen as Bitmap"), asks before replacing an existing
/// file, and writes the picture as a BMP file. A failed write is reported in a message; Cancel
/// writes nothing.
void saveWindowAsBitmap(QWidget* window);

} // namespace orvex::shell
