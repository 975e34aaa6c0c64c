#pragma once
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <stdexcept>

class QPrinter;
class QTemporaryFile;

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

/// The text of the offer to write a PDF file where the system has no printer.
inline constexpr const char* kNoPrinterOffer =
    "No printer is installed.\nSave the page as a PDF file instead?";

/// Where a print command's pages go: the installed printer, or a PDF file chosen for want of one.
class PrintTarget {
  public:
    PrintTarget() = default;
    explicit PrintTarget(std::shared_ptr<QPrinter> printer);
    /// Prints into a scratch file of the system's temporary folder, which finish() writes to `pdfPath`.
    PrintTarget(std::shared_ptr<QPrinter> printer, QString pdfPath, std::unique_ptr<QTemporaryFile> scratch);
    PrintTarget(PrintTarget&& other) noexcept;
    PrintTarget& operator=(PrintTarget&&) = delete;
    PrintTarget(const PrintTarget&) = delete;
    /// A PDF file never finished (the print failed) leaves no trace, and the chosen file stays as it was.
    ~PrintTarget();

    /// The printer to draw on; nullptr when there is none and the user chose no PDF file.
    QPrinter* printer() const { return m_printer.get(); }
    explicit operator bool() const { return m_printer != nullptr; }
    /// The PDF file the page goes to for want of a printer; empty for a printer.
    const QString& pdfPath() const { return m_pdfPath; }
    /// Call once the document has ended: the PDF file replaces the chosen file as a saved design does
    /// (a link followed, permissions kept, a read-only file refused, nothing half-written). Throws
    /// PrintError when it cannot.
    void finish();

  private:
    // Declared before the printer, so that a printer that writes its file when it goes finds it there.
    std::unique_ptr<QTemporaryFile> m_scratch;
    std::shared_ptr<QPrinter> m_printer;
    QString m_pdfPath;
};

/// The target of a print command: printerTarget() where a printer is installed (or a test put one in
/// place); on a system without a printer, asks kNoPrinterOffer (Yes, No) and, on Yes, for the name of a
/// PDF file ("Save Page as PDF"). An empty target when the user declines either.
PrintTarget choosePrintTarget(QWidget* parent);

/// Prints the picture as one page, as large as the printable area allows without distortion, at the
/// top left of that area, and ends the document. A picture wider than high turns the page to
/// landscape, any other to portrait. Returns the rectangle drawn, in the printer's device pixels.
/// Throws PrintError when the printer cannot start the document or the picture is empty.
QRectF PrintPictureFitPage(QPrinter& printer, const QImage& picture);

} // namespace orvex::platform
