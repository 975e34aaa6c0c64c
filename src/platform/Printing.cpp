#include "platform/Printing.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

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
