#pragma once
#include <QImage>
#include <QRectF>

#include <memory>
#include <stdexcept>

class QPrinter;

namespace orvex::platform {

/// The printer could not print (none installed, or it refused the document); what() says why.
class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The printer the print commands use: the one installed by setPrinterTarget(), else a new handle
/// on the system's default printer with its own settings.
std::shared_ptr<QPrinter> printerTarget();
/// Sends every later print to this printer (a test passes one that writes a PDF file); nullptr
/// returns to the default printer. The caller keeps ownership.
void setPrinterTarget(QPrinter* printer);

/// Prints the picture as one page, as large as the printable area allows without distortion, at the
/// top left of that area, and ends the document. A picture wider than high turns the page to
/// landscape, any other to portrait. Returns the rectangle drawn, in the printer's device pixels.
/// Throws PrintError when the printer cannot start the document or the picture is empty.
QRectF PrintPictureFitPage(QPrinter& printer, const QImage& picture);

} // namespace orvex::platform
