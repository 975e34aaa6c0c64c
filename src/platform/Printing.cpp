/*
 * Chooses where a print command's pages go and prints a picture scaled to fit one page.
 * printerTarget() hands out the printer installed by setPrinterTarget(), or else a new
 * high-resolution printer. choosePrintTarget() uses that printer when one is installed or the
 * system lists any; otherwise it offers a PDF file, prints into a temporary file and leaves
 * PrintTarget::finish() to copy it over the chosen path once the printer is released.
 * PrintPictureFitPage() draws the page and ends the document, so finish() is called after it.
 */
#include "platform/Printing.h"

#include "base/FileAccess.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <string_view>
#include <utility>

namespace orvex::platform {

namespace {
QPrinter* g_printerTarget = nullptr;
}

std::shared_ptr<QPrinter> printerTarget() {
    // The deleter does nothing, so the installed printer stays its owner's while callers hold both
    // kinds of printer through the same shared_ptr.
    if (g_printerTarget)
        return std::shared_ptr<QPrinter>(g_printerTarget, [](QPrinter*) {});
    return std::make_shared<QPrinter>(QPrinter::HighResolution);
}

void setPrinterTarget(QPrinter* printer) {
    g_printerTarget = printer;
}

PrintTarget::PrintTarget(std::shared_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrintTarget::PrintTarget(std::shared_ptr<QPrinter> printer, QString pdfPath,
                         std::unique_ptr<QTemporaryFile> scratch)
    : m_scratch(std::move(scratch)), m_printer(std::move(printer)), m_pdfPath(std::move(pdfPath)) {}

PrintTarget::PrintTarget(PrintTarget&& other) noexcept
    : m_scratch(std::move(other.m_scratch)), m_printer(std::move(other.m_printer)),
      m_pdfPath(std::move(other.m_pdfPath)) {}

PrintTarget::~PrintTarget() {
    // Releasing the printer in the body, before any member is destroyed, lets it write its file
    // while m_scratch still exists; the QTemporaryFile then removes that file, so an unfinished
    // PDF leaves nothing behind.
    m_printer.reset();
}

void PrintTarget::finish() {
    // A printer target has no scratch file and nothing to copy.
    if (!m_scratch)
        return;
    // The printer writes its file when it is deleted at the latest; it must be complete before the copy.
    m_printer.reset();
    QFile written(m_scratch->fileName());
    if (!written.open(QIODevice::ReadOnly))
        throw PrintError("The PDF file could not be written: " + written.errorString().toStdString());
    const QByteArray bytes = written.readAll();
    written.close();
    // The bytes are already in memory, so the scratch file can go now; with m_scratch empty, a
    // second call to finish() returns at once.
    m_scratch.reset();
    // A set result holds the reason the file could not be replaced.
    if (const auto failure = files::writeFileReplacing(
            std::filesystem::path(QFile::encodeName(m_pdfPath).toStdString()),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throw PrintError("The PDF file could not be written: " + *failure);
}

PrintTarget choosePrintTarget(QWidget* parent) {
    // An installed test printer wins even on a system with no printers.
    if (g_printerTarget || !QPrinterInfo::availablePrinters().isEmpty())
        return PrintTarget(printerTarget());
    if (msgBox(QString::fromLatin1(kNoPrinterOffer), MsgButtons::YesNo, MsgIcon::Question, QString(),
               parent) != MsgResult::Yes)
        return {};
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Page as PDF");
    request.filter = QStringLiteral("PDF File (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.overwritePrompt = true;
    const FileDialogResult chosen = dialogs().file(parent, request);
    // An empty target converts to false, and no PDF file is touched.
    if (!chosen.accepted || chosen.path.isEmpty())
        return {};
    // The pages go to a scratch file of a name nobody else holds; the chosen file is only replaced, whole,
    // once the document has ended.
    auto scratch = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orvex-XXXXXX.pdf"));
    // open() creates the file under a unique name; closing it lets the printer write to that name,
    // which the QTemporaryFile still removes when it goes.
    if (!scratch->open())
        throw PrintError("The PDF file could not be written: " + scratch->errorString().toStdString());
    scratch->close();
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(scratch->fileName());
    return PrintTarget(std::move(printer), chosen.path, std::move(scratch));
}

QRectF PrintPictureFitPage(QPrinter& printer, const QImage& picture) {
    if (picture.isNull())
        throw PrintError("There is no picture to print.");
    // A square picture is not wider than high, so it gets portrait.
    printer.setPageOrientation(picture.height() < picture.width() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError("The printer could not start the document.");

    // The picture is fitted to the page width unless that makes it too tall. Example: a 400 x 200
    // picture (aspect 2) on a 1400 x 1000 page (ratio 1.4) gives 1400 x 700; a 200 x 400 picture
    // (aspect 0.5) on a 1000 x 1400 page (ratio about 0.71) is fitted to the height instead,
    // giving 700 x 1400.
    const double aspect = static_cast<double>(picture.width()) / picture.height();
    const double pageWidth = painter.device()->width();
    const double pageHeight = painter.device()->height();
    QRectF target(0.0, 0.0, pageWidth, pageWidth / aspect);
    if (aspect < pageWidth / pageHeight)
        target = QRectF(0.0, 0.0, pageHeight * aspect, pageHeight);
    painter.drawImage(target, picture);
    if (!painter.end())
        throw PrintError("The printer could not finish the document.");
    return target;
}

} // namespace orvex::platform
