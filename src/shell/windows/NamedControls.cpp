/*
 * Finds a control in a window by object name and applies one change to it. Every setter goes
 * through namedControl, so a missing window or control only costs a debug warning.
 */
#include "shell/windows/NamedControls.h"

#include <QAbstractButton>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvex::shell {

QWidget* namedControl(QWidget* window, const QString& name) {
    // findChild searches all descendants, not just direct children, and returns one match. Two
    // controls sharing a name yield only one of them.
    QWidget* control = window ? window->findChild<QWidget*>(name) : nullptr;
    if (!control)
        qWarning().noquote() << "ORVEX:" << (window ? window->objectName() : QString("(no window)"))
                             << "has no control" << name;
    return control;
}

void setControlEnabled(QWidget* window, const QString& name, bool enabled) {
    if (QWidget* control = namedControl(window, name))
        control->setEnabled(enabled);
}

void setControlVisible(QWidget* window, const QString& name, bool visible) {
    if (QWidget* control = namedControl(window, name))
        control->setVisible(visible);
}

void setControlText(QWidget* window, const QString& name, const QString& text) {
    QWidget* control = namedControl(window, name);
    // A QTextEdit receives plain text, so markup shows literally. A control of any other type is
    // left unchanged, with no warning.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

void setControlChecked(QWidget* window, const QString& name, bool checked) {
    // A missing control is null after qobject_cast, so it only warns. Qt ignores setChecked on a
    // button that is not checkable.
    if (auto* button = qobject_cast<QAbstractButton*>(namedControl(window, name)))
        button->setChecked(checked);
}

} // namespace orvex::shell
