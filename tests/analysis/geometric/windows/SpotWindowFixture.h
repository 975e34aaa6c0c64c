#pragma once
#include "core/Workspace.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"
#include "support/MirrorDesigns.h"
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvex::testing {

/// A workspace holding an f/10 spherical mirror of focal length 500 mm with four field points up to
/// 0.3 degrees and one wavelength, green.
inline std::unique_ptr<Workspace> mirrorWorkspace() {
    auto ws = std::make_unique<Workspace>();
    ws->lens = test_designs::mirror(-1000, 0, 50);
    ws->lens.FieldY2 = 0.1;
    ws->lens.FieldY3 = 0.2;
    ws->lens.FieldY4 = 0.3;
    ws->lens.FileTitle = "MIRROR.OTX";
    ws->paraxial = test_designs::paraxialOf(ws->lens);
    ws->paraxial.FNumber = 10;
    ws->frmdati.Txt2y.setText("0.1");
    ws->frmdati.Txt3y.setText("0.2");
    ws->frmdati.Txtangolo.setText("0.3");
    return ws;
}

/// Sends every print of its lifetime into a PDF file.
struct PdfPrinter {
    explicit PdfPrinter(const QString& path) : printer(QPrinter::ScreenResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        platform::setPrinterTarget(&printer);
    }
    ~PdfPrinter() { platform::setPrinterTarget(nullptr); }
    QPrinter printer;
};

/// Closes the modal window that the next command shows; `shown` tells whether there was one.
inline void closeNextModal(bool& shown) {
    shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
}

/// The number of pixels of the picture's drawing that have exactly this colour.
inline int pixelsOf(const platform::PictureBox& picture, const QColor& colour) {
    return countPixels(picture.image(), colour);
}

} // namespace orvex::testing
