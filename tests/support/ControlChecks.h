#pragma once
#include "platform/ButtonStyle.h"
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>

namespace orvex::testing {

namespace textfit {

// The control's name after the name of the nearest window the registry knows (a child window's
// own window is the frame).
inline QString where(const QWidget* control) {
    QString name = control->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control->metaObject()->className());
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (up->isWindow() || up->property("orvexWindow").isValid() ||
            (up->parentWidget() && up->parentWidget()->inherits("QMdiSubWindow")))
            return up->objectName() + QLatin1Char('.') + name;
    return name;
}

inline int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

inline QString cut(const QWidget* control, const QString& text, int needed, int room) {
    return QStringLiteral("%1 \"%2\": %3 px in %4 px").arg(where(control), text).arg(needed).arg(room);
}

inline void checkLabel(const QLabel* label, QStringList& cuts) {
    const QString text = label->text();
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
        return;
    const QFontMetrics metrics(label->font());
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (!label->wordWrap()) {
        if (const int needed = widestLine(metrics, text); needed > room)
            cuts << cut(label, text, needed, room);
        return;
    }
    // A wrapped label is cut by a word longer than its width or by more lines than its height holds.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (const int needed = metrics.horizontalAdvance(word); needed > room)
            cuts << cut(label, word, needed, room);
    const QRect lines = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
    if (lines.height() > label->contentsRect().height() + metrics.descent())
        cuts << cut(label, text, lines.height(), label->contentsRect().height()) + QStringLiteral(" high");
}

// The part of a button its caption is drawn in, by the button's style.
inline QRect captionArea(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    return button->style()->subElementRect(contents, &option, button);
}

inline void checkPushButton(const QPushButton* button, QStringList& cuts) {
    // A button taller than wide stands its caption one letter under the other.
    if (button->height() > button->width())
        return;
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return;
    const QRect contents = captionArea(button, QStyle::SE_PushButtonContents);
    const QFontMetrics metrics(button->font());
    if (!platform::ButtonStyle::wraps(metrics, button->text(), contents)) {
        if (const int needed = widestLine(metrics, text); needed > contents.width())
            cuts << cut(button, text, needed, contents.width());
        return;
    }
    // A long caption is broken into lines at its blanks: each word must fit, and all the lines.
    const QString wrapped = platform::ButtonStyle::wrappedCaption(text);
    for (const QString& word : wrapped.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const int needed = metrics.horizontalAdvance(word); needed > contents.width())
            cuts << cut(button, word, needed, contents.width());
    const QRect lines = metrics.boundingRect(contents, Qt::AlignCenter | Qt::TextWordWrap, wrapped);
    if (lines.height() > button->height())
        cuts << cut(button, text, lines.height(), button->height()) + QStringLiteral(" high");
}

// An option or check box draws its text beside its mark.
inline void checkMarkedButton(const QAbstractButton* button, QStyle::SubElement contents, QStringList& cuts) {
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return;
    const QRect room = captionArea(button, contents);
    if (const int needed = widestLine(QFontMetrics(button->font()), text); needed > room.width())
        cuts << cut(button, text, needed, room.width());
}

inline void checkList(const QListWidget* list, QStringList& cuts) {
    const QFontMetrics metrics(list->font());
    const int room = list->viewport()->width() - 2 * list->spacing() - 4;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        if (const int needed = metrics.horizontalAdvance(text); needed > room)
            cuts << cut(list, text, needed, room);
    }
}

inline void checkGridHeadings(const platform::FlexGrid* grid, QStringList& cuts) {
    const GridModel& model = grid->model();
    for (int row = 0; row < std::min(model.fixedRows(), model.rows()); ++row)
        for (int col = 0; col < model.cols(); ++col) {
            const QString text = QString::fromStdString(model.text(row, col));
            if (text.trimmed().isEmpty() || model.colWidth(col) == 0)
                continue;
            QFont font = grid->font();
            font.setBold(model.cell(row, col).bold);
            const int needed = QFontMetrics(font).horizontalAdvance(text.trimmed());
            const int room = grid->cellTextRect(row, col).width();
            if (needed > room)
                cuts << cut(grid, text, needed, room);
        }
}

// A table whose own header is hidden keeps its column heads in row 0; a table that wraps its texts
// breaks them into lines at blanks.
inline void checkTableHeadings(const QTableWidget* table, QStringList& cuts) {
    if (!table->horizontalHeader()->isHidden() || table->rowCount() == 0)
        return;
    const QFontMetrics metrics(table->font());
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int col = 0; col < table->columnCount(); ++col) {
        const QTableWidgetItem* item = table->item(0, col);
        const QString text = item ? item->text().simplified() : QString();
        if (text.isEmpty() || table->isColumnHidden(col))
            continue;
        const int room = table->columnWidth(col) - margin;
        if (!table->wordWrap() || metrics.horizontalAdvance(text) <= room) {
            if (const int needed = metrics.horizontalAdvance(text); needed > room)
                cuts << cut(table, text, needed, room);
            continue;
        }
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (const int needed = metrics.horizontalAdvance(word); needed > room)
                cuts << cut(table, word, needed, room);
        const QRect lines = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
        if (lines.height() > table->rowHeight(0))
            cuts << cut(table, text, lines.height(), table->rowHeight(0)) + QStringLiteral(" high");
    }
}

} // namespace textfit

/// The texts of a window's visible labels, buttons, option and check boxes, lists and grid headings
/// that do not fit their control at the control's font, as "window.control "text": needed px in
/// room px". Text width comes from the font's metrics, so the check holds for any screen.
inline QStringList cutTexts(const QWidget* window) {
    QStringList cuts;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            textfit::checkLabel(label, cuts);
        else if (const auto* button = qobject_cast<const QPushButton*>(control))
            textfit::checkPushButton(button, cuts);
        else if (const auto* check = qobject_cast<const QCheckBox*>(control))
            textfit::checkMarkedButton(check, QStyle::SE_CheckBoxContents, cuts);
        else if (const auto* option = qobject_cast<const QRadioButton*>(control))
            textfit::checkMarkedButton(option, QStyle::SE_RadioButtonContents, cuts);
        else if (const auto* list = qobject_cast<const QListWidget*>(control))
            textfit::checkList(list, cuts);
        else if (const auto* grid = qobject_cast<const platform::FlexGrid*>(control))
            textfit::checkGridHeadings(grid, cuts);
        else if (const auto* table = qobject_cast<const QTableWidget*>(control))
            textfit::checkTableHeadings(table, cuts);
    }
    return cuts;
}

/// The visible, enabled buttons of a window that another control lies over at their centre, so that a
/// mouse click there never reaches them.
inline QStringList coveredButtons(const QWidget* window) {
    QStringList covered;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || !button->isEnabled() || button->width() <= 0 ||
            button->height() <= 0)
            continue;
        const QWidget* hit = window->childAt(button->mapTo(window, button->rect().center()));
        if (hit != button && !button->isAncestorOf(hit))
            covered << textfit::where(button) + QStringLiteral(" under ") +
                           (hit ? textfit::where(hit) : QString());
    }
    return covered;
}

} // namespace orvex::testing
