/*
 * Builds and runs the New Design dialog, which takes a surface count and hands it to NewDesign.
 * O.K. first checks the text with isNewDesignCount. If the opening command set
 * startFromEmptyDesign, O.K. then hides the dialog and calls that function once before building. A
 * refused count resets the box to 1. Cancel closes the dialog, and also disables the design
 * toolbar buttons when the lens window's update command is disabled.
 */
#include "core/windows/Frmnumsup.h"

#include "core/NewDesign.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <utility>

namespace orvex {

namespace {

using platform::twipsToPixels;

// Geometry is given in twips and converted to pixels.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

} // namespace

Frmnumsup::Frmnumsup(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("New Design"));
    // Fixed size, because every widget below is placed at an absolute position.
    setFixedSize(twipsToPixels(4500), twipsToPixels(2100));
    Label1 = new QLabel(QStringLiteral("How many surfaces ?"), this);
    place(Label1, 200, 200, 2600, 300);
    Label2 = new QLabel(QStringLiteral("MAX.100 surf.--->"), this);
    place(Label2, 200, 650, 2000, 300);
    Txtnumerosuperfici = new QLineEdit(QStringLiteral("1"), this);
    Txtnumerosuperfici->setObjectName(QStringLiteral("Txtnumerosuperfici"));
    place(Txtnumerosuperfici, 2300, 620, 1200, 330);
    Txtnumerosuperfici->installEventFilter(this);
    Cmdok = new QPushButton(QStringLiteral("O.K."), this);
    place(Cmdok, 400, 1300, 1500, 450);
    // Default button, so Enter in the count box triggers O.K.
    Cmdok->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("CANCEL"), this);
    place(Command1, 2400, 1300, 1500, 450);
    connect(Cmdok, &QPushButton::clicked, this, &Frmnumsup::CmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &Frmnumsup::Command1_Click);
}

void Frmnumsup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred each time it is shown, after the base show handling.
    platform::CenterForm(this, 2, 2);
}

void Frmnumsup::CmdOK_Click() {
    try {
        // The text is checked before any reset, so a bad count never clears the design.
        if (!isNewDesignCount(Txtnumerosuperfici->text().toStdString())) {
            platform::msgBox(QString::fromLatin1(kInvalidEntry.data(), qsizetype(kInvalidEntry.size())),
                             platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
            Txtnumerosuperfici->setText(QStringLiteral("1"));
            return;
        }
        if (startFromEmptyDesign) {
            // The reset closes every window, this one with them: it goes out of the way first.
            const std::function<bool()> start = std::exchange(startFromEmptyDesign, nullptr);
            hide();
            // A false result ends the command: the dialog closes without building a design.
            if (!start()) {
                close();
                return;
            }
        }
        const NewDesignResult result =
            NewDesign(workspace(), frameCommands(), Txtnumerosuperfici->text().toStdString());
        // A refused count keeps the dialog open with 1 in the box; the messages say why.
        if (!result.accepted) {
            showMessages(result.messages, this);
            Txtnumerosuperfici->setText(QStringLiteral("1"));
            return;
        }
        Txtnumerosuperfici->clear();
        showMessages(result.messages, this);
        close();
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral(" Error!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

void Frmnumsup::Command1_Click() {
    // The toolbar's design buttons are disabled only when the lens data window's update command is
    // also disabled.
    if (!workspace().frmdati.cmdupdate.enabled())
        frameCommands().disableDesignToolbarButtons();
    close();
}

bool Frmnumsup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Txtnumerosuperfici && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Txtnumerosuperfici, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

} // namespace orvex
