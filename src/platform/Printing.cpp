#include "platform/Printing.h"

#include "platform/Dialogs.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <system_error>
#include <utility>

namespace orvex::platform {

namespace {
QPrinter* g_printerTarget = nullptr;
}

std::shared_ptr<QPrinter> printerTarget() {
    if (g_printerTarget)
        return std::shared_ptr<QPrinter>(g_printerTarget, [](QPrinter*) {});
    return std::make_shared<QPrinter>(QPrinter::HighResolution);
}

void setPrinterTarget(QPrinter* printer) {
    g_printerTarget = printer;
}

PrintTarget::PrintTarget(std::shared_ptr<QPrinter> printer, QString pdfPath, QString partPath)
    : m_printer(std::move(printer)), m_pdfPath(std::move(pdfPath)), m_partPath(std::move(partPath)) {}

PrintTarget::PrintTarget(PrintTarget&& other) noexcept
    : m_printer(std::move(other.m_printer)), m_pdfPath(std::move(other.m_pdfPath)),
      m_partPath(std::exchange(other.m_partPath, QString())) {}

PrintTarget::~PrintTarget() {
    if (m_partPath.isEmpty())
        return;
    m_printer.reset();
    QFile::remove(m_partPath);
}

void PrintTarget::finish() {
    if (m_partPath.isEmpty())
        return;
    // The printer writes its file when it is deleted at the latest; it must be complete before the move.
    m_printer.reset();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_partPath).toStdString(),
                            QFile::encodeName(m_pdfPath).toStdString(), error);
    if (error) {
        QFile::remove(m_partPath);
        throw PrintError("The PDF file could not be written: " + error.message());
    }
    m_partPath.clear();
}

PrintTarget choosePrintTarget(QWidget* parent) {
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
    if (!chosen.accepted || chosen.path.isEmpty())
        return {};
    // A failed print must not leave a half-written file over one the user had.
    const QString part = chosen.path + QStringLiteral(".part");
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(part);
    return PrintTarget(std::move(printer), chosen.path, part);
}

QRectF PrintPictureFitPage(QPrinter& printer, const QImage& picture) {
    if (picture.isNull())
        throw PrintError("There is no picture to print.");
    printer.setPageOrientation(picture.height() < picture.width() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError("The printer could not start the document.");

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
