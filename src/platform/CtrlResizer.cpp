#include "platform/CtrlResizer.h"

#include "platform/LineControl.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex::platform {

namespace {

// A window made small (Tile, a small screen) shrinks its captions and controls no further than this: the
// same floor as the texts drawn on its pictures, so that they stay readable.
constexpr double kSmallestPoints = 7;

// For a line: left and top hold X1 and Y1, width X2 - X1 and height Y2 - Y1.
struct ControlRecord {
    long left = 0;
    long top = 0;
    long height = 0;
    long width = 0;
    long fontSize = 0;
};

struct FormRecord {
    long width = 0;
    long height = 0;
    std::vector<ControlRecord> controls;
};

QHash<QString, FormRecord>& records() {
    static QHash<QString, FormRecord> table;
    return table;
}

QString formKey(const QWidget* form) {
    const QString name = form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                                      : form->objectName();
    return name.toLower();
}

QSize outerSize(QWidget* form) {
    QWidget* outer = outerWindow(form);
    return outer->isWindow() ? outer->frameGeometry().size() : outer->size();
}

long wholeTwips(int pixels) {
    return std::lround(pixelsToTwips(pixels));
}

// Halves go to the even neighbour, as the default rounding mode does.
long wholePoints(double points) {
    return points > 0 ? std::lrint(points) : 0;
}

void record(QWidget* form, const QString& key) {
    FormRecord rec;
    const QSize size = outerSize(form);
    rec.width = wholeTwips(size.width());
    rec.height = wholeTwips(size.height());
    for (QWidget* control : formControls(form)) {
        ControlRecord c;
        if (auto* line = qobject_cast<LineControl*>(control)) {
            c.left = wholeTwips(line->p1().x());
            c.top = wholeTwips(line->p1().y());
            c.width = wholeTwips(line->p2().x() - line->p1().x());
            c.height = wholeTwips(line->p2().y() - line->p1().y());
        } else {
            const QRect g = control->geometry();
            c.left = wholeTwips(g.left());
            c.top = wholeTwips(g.top());
            c.width = wholeTwips(g.width());
            c.height = wholeTwips(g.height());
        }
        c.fontSize = wholePoints(control->font().pointSizeF());
        rec.controls.push_back(c);
    }
    records().insert(key, std::move(rec));
}

void rescale(QWidget* form, const FormRecord& rec, bool allControls) {
    if (rec.width <= 0 || rec.height <= 0)
        return;
    const QSize size = outerSize(form);
    const double rx = double(wholeTwips(size.width())) / double(rec.width);
    const double ry = double(wholeTwips(size.height())) / double(rec.height);
    const QList<QWidget*> controls = formControls(form);
    // Controls that came after the window was recorded have no record and keep their place.
    const qsizetype count = std::min<qsizetype>(controls.size(), qsizetype(rec.controls.size()));
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* control = controls[i];
        if (!allControls &&
            !control->property("Tag").toString().contains(QLatin1String("AutoResize"), Qt::CaseInsensitive))
            continue;
        const ControlRecord& c = rec.controls[std::size_t(i)];
        if (const double points =
                std::max(double(c.fontSize) * ry, std::min(double(c.fontSize), kSmallestPoints));
            points > 0) {
            QFont font = control->font();
            font.setPointSizeF(points);
            control->setFont(font);
        }
        if (auto* line = qobject_cast<LineControl*>(control)) {
            const double x1 = c.left * rx;
            const double y1 = c.top * ry;
            line->setLine(QPoint(twipsToPixels(x1), twipsToPixels(y1)),
                          QPoint(twipsToPixels(x1 + c.width * rx), twipsToPixels(y1 + c.height * ry)));
        } else {
            control->setGeometry(twipsToPixels(c.left * rx), twipsToPixels(c.top * ry),
                                 twipsToPixels(c.width * rx), twipsToPixels(c.height * ry));
        }
    }
    form->update();
}

} // namespace

QList<QWidget*> formControls(QWidget* form) {
    QList<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0)
            continue;
        controls.append(w);
    }
    return controls;
}

void ResizeFormControls(QWidget* form, bool allControls) {
    if (!form || !form->isVisible())
        return;
    const QString key = formKey(form);
    const auto it = records().constFind(key);
    if (it == records().constEnd())
        record(form, key);
    else
        rescale(form, *it, allControls);
}

} // namespace orvex::platform
