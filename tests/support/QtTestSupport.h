#pragma once
#include "platform/QtTestApp.h"
#include "platform/ScriptedDialogs.h"

#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <span>

namespace orvex::testing {

/// Made before any test runs, so every test may create widgets; offscreen unless the environment
/// asks for another platform (listing the tests runs without the test environment).
inline const bool kQtApplicationReady = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orvex::test::qtApp();
    return true;
}();

/// Number of pixels of the image that have exactly this colour.
inline int countPixels(const QImage& image, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb() & 0xFFFFFFu;
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (row[x] & 0xFFFFFFu) == wanted ? 1 : 0;
    }
    return n;
}

/// The picture that drawing the cells one polygon at a time through the painter leaves on a plain
/// picture of the same size, scale, back colour and drawing styles as `like`: what a relief looked like
/// before the cells were scan converted by the program itself.
inline QImage cellsDrawnOneByOne(const platform::PictureBox& like,
                                 std::span<const platform::PictureQuad> cells) {
    platform::PictureBox box;
    box.setBorderStyle(like.borderStyle());
    box.resize(like.size());
    box.scale(like.scaleLeft(), like.scaleTop(), like.scaleLeft() + like.scaleWidth(),
              like.scaleTop() + like.scaleHeight());
    box.setBackColor(like.backColor());
    box.setFillStyle(like.fillStyle());
    box.setDrawStyle(like.drawStyle());
    box.setDrawWidth(like.drawWidth());
    for (const platform::PictureQuad& cell : cells) {
        box.setForeColor(cell.outline);
        box.setFillColor(cell.fill);
        box.polygon({cell.corners.begin(), cell.corners.end()});
    }
    return box.image();
}

/// The dialogs of one kind that were shown, in order.
inline QList<platform::ScriptedDialogs::Shown> shownOf(const platform::ScriptedDialogs& dialogs,
                                                       platform::ScriptedDialogs::Kind kind) {
    QList<platform::ScriptedDialogs::Shown> list;
    for (const auto& s : dialogs.shown())
        if (s.kind == kind)
            list.append(s);
    return list;
}

/// Drags the mouse over a picture between two points given in its user units.
inline void dragOver(platform::PictureBox* picture, const QPointF& from, const QPointF& to) {
    auto send = [picture](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        const QPointF pixel(picture->toPixelX(at.x()), picture->toPixelY(at.y()));
        QMouseEvent event(type, pixel, picture->mapToGlobal(pixel), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace orvex::testing
