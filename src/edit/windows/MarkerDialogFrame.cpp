/*
 * Provides the common frame for the optimiser's marker dialogs. The constructor creates one radio
 * button per caption, either inside a group box or straight on the dialog, and wires each to its
 * Option*_Click, which calls the subclass's showOption. A subclass places the buttons with
 * placeOptions, adds OK with addOk, and implements showOption and apply. OK applies the checked
 * choice through apply, shows the returned messages and closes only when the result says so.
 */
#include "edit/windows/MarkerDialogFrame.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/windows/EditWindows.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::edit {

MarkerDialogFrame::MarkerDialogFrame(Workspace& ws, FrameDesignCommands& frame,
                                     OptimizerMarkerRecords& records, int surface, int widthTwips,
                                     int heightTwips, OptionsIn place, std::initializer_list<QString> options,
                                     QWidget* parent)
    : QDialog(parent), m_ws(ws), m_frame(frame), m_records(records), m_surface(surface) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
    QWidget* optionsParent = this;
    if (place == OptionsIn::GroupBox) {
        Frame1 = new QGroupBox(this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        optionsParent = Frame1;
    }
    // Captions fill Option1, Option2 and on in order. With fewer than four captions the rest stay
    // null, and optionOf, choice and placeOptions pass over them.
    QRadioButton** const targets[] = {&Option1, &Option2, &Option3, &Option4};
    void (MarkerDialogFrame::*const clicks[])() = {
        &MarkerDialogFrame::Option1_Click, &MarkerDialogFrame::Option2_Click,
        &MarkerDialogFrame::Option3_Click, &MarkerDialogFrame::Option4_Click};
    int k = 0;
    for (const QString& caption : options) {
        QRadioButton* option = new QRadioButton(caption, optionsParent);
        option->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        // clicked is emitted by user clicks but not by setChecked, so showChoice must call
        // showOption itself.
        connect(option, &QRadioButton::clicked, this, clicks[k]);
        *targets[k++] = option;
    }
}

void MarkerDialogFrame::placeOptions(int left, int top, int step, int width) {
    int k = 0;
    // k advances only for existing options, so they stand in consecutive slots, each 285 twips
    // high.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4})
        if (option)
            placeTwips(option, left, top + step * k++, width, 285);
}

void MarkerDialogFrame::addOk(int left, int top, int width, int height) {
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, left, top, width, height);
    connect(Command1, &QPushButton::clicked, this, &MarkerDialogFrame::Command1_Click);
}

void MarkerDialogFrame::nameControls(std::initializer_list<std::pair<QWidget*, const char*>> names) {
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
}

QRadioButton* MarkerDialogFrame::optionOf(MarkerChoice choice) const {
    switch (choice) {
    case MarkerChoice::Fixed:
        return Option1;
    case MarkerChoice::Variable:
        return Option2;
    case MarkerChoice::Pickup:
        return Option3;
    case MarkerChoice::MinusPickup:
        return Option4;
    case MarkerChoice::None:
        break;
    }
    return nullptr;
}

// Sibling radio buttons exclude one another, so at most one is checked; None is returned when none
// is.
MarkerChoice MarkerDialogFrame::choice() const {
    for (MarkerChoice c :
         {MarkerChoice::Fixed, MarkerChoice::Variable, MarkerChoice::Pickup, MarkerChoice::MinusPickup})
        if (QRadioButton* option = optionOf(c); option && option->isChecked())
            return c;
    return MarkerChoice::None;
}

void MarkerDialogFrame::showChoice(MarkerChoice choice) {
    QRadioButton* option = optionOf(choice);
    // A choice with no option, either None or an absent Option4, checks nothing new, so a
    // previously checked button stays checked while the None entries show.
    if (!option) {
        showOption(MarkerChoice::None);
        return;
    }
    option->setChecked(true);
    showOption(choice);
}

void MarkerDialogFrame::Option1_Click() {
    showOption(MarkerChoice::Fixed);
}

void MarkerDialogFrame::Option2_Click() {
    showOption(MarkerChoice::Variable);
}

void MarkerDialogFrame::Option3_Click() {
    showOption(MarkerChoice::Pickup);
}

void MarkerDialogFrame::Option4_Click() {
    showOption(MarkerChoice::MinusPickup);
}

// A refused result leaves the dialog open with its messages. The focus goes to the optimisation
// window only after the dialog has closed.
void MarkerDialogFrame::Command1_Click() {
    const MarkerResult result = apply(choice());
    showMessages(result.messages, this);
    if (!result.closes)
        return;
    close();
    if (result.focusOptimize)
        m_records.focusOptimize();
}

} // namespace orvex::edit
