#include "platform/CtrlResizer.h"

#include "platform/LineControl.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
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

void record(QWidget* form, const QString& key, const QList<QWidget*>& controls) {
    FormRecord rec;
    const QSize size = outerSize(form);
    rec.width = wholeTwips(size.width());
    rec.height = wholeTwips(size.height());
    for (QWidget* control : controls) {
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

// The floor on fonts can make a caption taller than its shrunken control, running into the controls above
// and below: it then gets the largest font whose line fits.
void fitTextToHeight(QWidget* control, QFont& font) {
    if (!(qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
          qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
          qobject_cast<QAbstractSpinBox*>(control)))
        return;
    const int room = control->height();
    double points = font.pointSizeF();
    for (int step = 0; step < 8 && room > 0 && points > 1 && QFontMetrics(font).height() > room; ++step) {
        points = std::max(1.0, points * double(room) / double(QFontMetrics(font).height()) - 0.25);
        font.setPointSizeF(points);
    }
}

// Where a group box draws its title (and its check box, if it has one) in the given font, in the box's
// coordinates.
QRect groupBoxTitleRect(const QGroupBox* box, const QFont& font) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.fontMetrics = QFontMetrics(font);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (box->isCheckable())
        title |= box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
    return title;
}

// The top of the highest control of the box that the title, drawn in `font`, would run into; -1 when it
// runs into none.
int firstRowUnderTitle(const QGroupBox* box, const QFont& font) {
    const QRect title = groupBoxTitleRect(box, font);
    int top = -1;
    for (const QObject* child : box->children())
        if (const auto* control = qobject_cast<const QWidget*>(child);
            control && !control->isWindow() && control->geometry().intersects(title))
            top = top < 0 ? control->geometry().top() : std::min(top, control->geometry().top());
    return top;
}

// A group box's controls shrink with the window, but its title is drawn above them at the top of the box:
// it gets the largest font that keeps it clear of the first row of controls, below 7 points if need be,
// as a caption does in its shrunken control.
void fitGroupBoxTitle(QGroupBox* box) {
    if (box->title().isEmpty())
        return;
    QFont font = box->font();
    double points = font.pointSizeF();
    for (int step = 0; step < 12 && points > 1; ++step) {
        const int room = firstRowUnderTitle(box, font);
        if (room < 0)
            break;
        const int needed = std::max(1, groupBoxTitleRect(box, font).bottom() + 1);
        points = std::max(1.0, std::min(points * double(std::max(room, 1)) / double(needed), points) - 0.25);
        font.setPointSizeF(points);
    }
    if (font != box->font())
        box->setFont(font);
}

void rescale(QWidget* form, const FormRecord& rec, const QList<QWidget*>& controls, bool allControls,
             bool shrinkOnly) {
    if (rec.width <= 0 || rec.height <= 0)
        return;
    const QSize size = outerSize(form);
    double rx = double(wholeTwips(size.width())) / double(rec.width);
    double ry = double(wholeTwips(size.height())) / double(rec.height);
    if (shrinkOnly) {
        rx = std::min(rx, 1.0);
        ry = std::min(ry, 1.0);
    }
    // Controls that came after the window was recorded have no record and keep their place.
    const qsizetype count = std::min<qsizetype>(controls.size(), qsizetype(rec.controls.size()));
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* control = controls[i];
        if (!allControls &&
            !control->property("Tag").toString().contains(QLatin1String("AutoResize"), Qt::CaseInsensitive))
            continue;
        const ControlRecord& c = rec.controls[std::size_t(i)];
        if (auto* line = qobject_cast<LineControl*>(control)) {
            const double x1 = c.left * rx;
            const double y1 = c.top * ry;
            line->setLine(QPoint(twipsToPixels(x1), twipsToPixels(y1)),
                          QPoint(twipsToPixels(x1 + c.width * rx), twipsToPixels(y1 + c.height * ry)));
        } else {
            QRect place(twipsToPixels(c.left * rx), twipsToPixels(c.top * ry), twipsToPixels(c.width * rx),
                        twipsToPixels(c.height * ry));
            // The window's title bar and borders do not shrink with it, so a control near its right or
            // bottom edge would be pushed past it: it is moved back inside.
            if (const QWidget* parent = control->parentWidget(); parent && (rx < 1 || ry < 1)) {
                if (place.right() >= parent->width())
                    place.moveLeft(std::max(0, parent->width() - place.width()));
                if (place.bottom() >= parent->height())
                    place.moveTop(std::max(0, parent->height() - place.height()));
            }
            control->setGeometry(place);
        }
        if (const double points =
                std::max(double(c.fontSize) * ry, std::min(double(c.fontSize), kSmallestPoints));
            points > 0) {
            QFont font = control->font();
            font.setPointSizeF(points);
            if (ry < 1)
                fitTextToHeight(control, font);
            control->setFont(font);
        }
    }
    // Only once every control has its new place is it known how much room a group box leaves its title.
    for (qsizetype i = 0; i < count; ++i)
        if (auto* box = qobject_cast<QGroupBox*>(controls[i]);
            box && (allControls || box->property("Tag").toString().contains(QLatin1String("AutoResize"),
                                                                            Qt::CaseInsensitive)))
            fitGroupBoxTitle(box);
    form->update();
}

} // namespace

QList<QWidget*> formControls(QWidget* form) {
    QList<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QMenuBar*>(w) ||
            qobject_cast<QMenu*>(w))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0)
            continue;
        // The inner parts of a control (a combo box's list, a spin box's line) move with it.
        if (w->objectName().isEmpty() &&
            (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
             qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QLineEdit*>(parent) ||
             qobject_cast<const QAbstractButton*>(parent)))
            continue;
        controls.append(w);
    }
    return controls;
}

QSize recordedFormSize(const QWidget* form) {
    if (!form)
        return {};
    const auto it = records().constFind(formKey(form));
    if (it == records().constEnd() || it->width <= 0 || it->height <= 0)
        return {};
    return {twipsToPixels(double(it->width)), twipsToPixels(double(it->height))};
}

// Set on a window that stretches its controls itself, which the shrinking then leaves alone.
constexpr const char* kStretchesItself = "orvexStretchesItself";

void ResizeFormControls(QWidget* form, bool allControls) {
    if (!form)
        return;
    form->setProperty(kStretchesItself, true);
    if (!form->isVisible())
        return;
    const QString key = formKey(form);
    const auto it = records().constFind(key);
    if (it == records().constEnd())
        record(form, key, formControls(form));
    else
        rescale(form, *it, formControls(form), allControls, false);
}

bool reachesFormHeight(QWidget* form) {
    const QSize recorded = recordedFormSize(form);
    return recorded.isValid() && outerSize(form).height() >= recorded.height();
}

void recordFormControls(QWidget* form) {
    if (!form || !form->isVisible())
        return;
    const QString key = formKey(form);
    if (!records().contains(key))
        record(form, key, formControls(form));
}

void ShrinkFormControls(QWidget* form) {
    if (!form || !form->isVisible() || form->property(kStretchesItself).toBool())
        return;
    const QString key = formKey(form);
    const QList<QWidget*> controls = formControls(form);
    const auto it = records().constFind(key);
    if (it == records().constEnd()) {
        record(form, key, controls);
        return;
    }
    // A window at or above its form size keeps the places its own code gave its controls; only one that
    // was shrunk has them put back.
    static constexpr const char* kShrunk = "orvexControlsShrunk";
    const QSize size = outerSize(form);
    const bool smaller = wholeTwips(size.width()) < it->width || wholeTwips(size.height()) < it->height;
    if (!smaller && !form->property(kShrunk).toBool())
        return;
    form->setProperty(kShrunk, smaller);
    rescale(form, *it, controls, true, true);
}

} // namespace orvex::platform
