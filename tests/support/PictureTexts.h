#pragma once
#include "platform/PictureBox.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvex::testing {

/// A pixel of slack each way when texts are compared: a text's position is rounded to whole pixels.
inline constexpr double kTextSlack = 1.0;

/// The texts a picture drew that leave it or run into one another, as "where: "text" leaves the picture
/// (rectangle in width x height)" or "where: "text" overlaps "other"". `allowed` names the texts that may
/// do so on purpose (it is asked with the text and whether it only leaves the picture).
inline QStringList misplacedTexts(const platform::PictureBox& picture, const QString& where,
                                  const std::function<bool(const QString&, bool leaving)>& allowed = {}) {
    QStringList found;
    const QRectF area(QPointF(0, 0), QSizeF(picture.contentsRect().size()));
    const QRectF inside = area.adjusted(-kTextSlack, -kTextSlack, kTextSlack, kTextSlack);
    const std::vector<platform::DrawnText>& texts = picture.drawnTexts();
    const auto isAllowed = [&allowed](const QString& text, bool leaving) {
        return allowed && allowed(text, leaving);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const platform::DrawnText& a = texts[i];
        if (!inside.contains(a.rect) && !isAllowed(a.text, true))
            found << QStringLiteral("%1: \"%2\" leaves the picture (%3, %4 to %5, %6 in %7 x %8)")
                         .arg(where, a.text)
                         .arg(a.rect.left())
                         .arg(a.rect.top())
                         .arg(a.rect.right())
                         .arg(a.rect.bottom())
                         .arg(area.width())
                         .arg(area.height());
        const QRectF shrunk = a.rect.adjusted(kTextSlack, kTextSlack, -kTextSlack, -kTextSlack);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const platform::DrawnText& b = texts[j];
            if (b.text == a.text && b.rect == a.rect)
                continue; // drawn again in the same place
            if (!shrunk.intersects(b.rect.adjusted(kTextSlack, kTextSlack, -kTextSlack, -kTextSlack)))
                continue;
            if (isAllowed(a.text, false) || isAllowed(b.text, false))
                continue;
            found << QStringLiteral("%1: \"%2\" overlaps \"%3\"").arg(where, b.text, a.text);
        }
    }
    return found;
}

} // namespace orvex::testing
