/*
 * Builds the aspheric coefficient dialog and moves its values between its boxes and the lens.
 * prepare must run before the dialog is shown. It stores the type index and the surface, shows
 * only the conic box or all four boxes, and fills them from the lens. OK reads the boxes back,
 * stores them with SetConic or SetHighOrder and emits coefficientsStored before closing. Cancel
 * closes without storing or signalling, which the type editor takes as a cancel.
 */
#include "core/windows/frmSurface.h"

#include "base/NumberText.h"
#include "core/SurfaceTypeEdit.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orvex {

namespace {

using platform::twipsToPixels;

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Lens values are shown in the boxes in general number format.
QString general(double value) {
    return QString::fromStdString(numtext::generalText(value, false));
}

// Box text is read as a number; reader errors are not caught here.
double number(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

} // namespace

frmSurface::frmSurface(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("- Aspheric coefficients"));
    setFixedSize(twipsToPixels(4800), twipsToPixels(3000));
    // Each row pairs a caption on the left with a box on the right at the same top; the box is
    // named after its field and filtered for focus.
    auto row = [this](QLabel*& label, QLineEdit*& box, const QString& caption, const char* name, int top) {
        label = new QLabel(caption, this);
        place(label, 150, top, 1400, 300);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        place(box, 1600, top, 2900, 300);
        box->installEventFilter(this);
    };
    // Rows are 450 twips apart; for the conic case prepare hides the A4 to A8 rows.
    row(Label4, txt_conica, QStringLiteral("K (conic)"), "txt_conica", 150);
    row(Label2, txt_poli_b, QStringLiteral("A4 Coeff. "), "txt_poli_b", 600);
    row(Label3, txt_poli_c, QStringLiteral("A6 Coeff."), "txt_poli_c", 1050);
    row(Label1, txt_poli_d, QStringLiteral("A8 Coeff. "), "txt_poli_d", 1500);

    cmd_OK = new QPushButton(QStringLiteral("OK "), this);
    place(cmd_OK, 150, 2100, 1700, 450);
    cmd_OK->setDefault(true);
    Cmdignora = new QPushButton(QStringLiteral("Cancel"), this);
    place(Cmdignora, 2000, 2100, 1700, 450);
    CmdHelp = new QPushButton(QStringLiteral("?"), this);
    place(CmdHelp, 3850, 2100, 650, 450);
    connect(cmd_OK, &QPushButton::clicked, this, &frmSurface::cmd_OK_Click);
    connect(Cmdignora, &QPushButton::clicked, this, &frmSurface::Cmdignora_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmSurface::CmdHelp_Click);
}

void frmSurface::prepare(int typeIndex, const LensSystem& lens, int surface) {
    m_typeIndex = typeIndex;
    m_surface = surface;
    // Only index 2 is high order; any other index, including 1, shows just the conic box.
    const bool highOrder = typeIndex == 2;
    setWindowTitle(highOrder ? QStringLiteral("High-Orders Coefficients") : QStringLiteral("Conic Costant "));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txt_poli_b, txt_poli_c, txt_poli_d, Label2, Label3, Label1})
        w->setVisible(highOrder);
    // surface must index a record of lens.
    txt_conica->setText(general(lens.Conic[surface]));
    if (highOrder) {
        // In the conic case the hidden boxes keep their old text; cmd_OK_Click does not read them
        // then.
        txt_poli_b->setText(general(lens.A4[surface]));
        txt_poli_c->setText(general(lens.A6[surface]));
        txt_poli_d->setText(general(lens.A8[surface]));
    }
}

// Hides before clearing; the stored type index and surface are kept, so prepare must run again
// before the next use.
void frmSurface::clearAndHide() {
    hide();
    for (QLineEdit* box : {txt_conica, txt_poli_b, txt_poli_c, txt_poli_d})
        box->clear();
}

void frmSurface::cmd_OK_Click() {
    LensSystem& lens = workspace().lens;
    // For a type index other than 1 or 2, nothing is stored, yet the signal below is still
    // emitted.
    if (m_typeIndex == 1)
        SetConic(lens, m_surface, number(txt_conica));
    else if (m_typeIndex == 2)
        SetHighOrder(lens, m_surface, number(txt_conica), number(txt_poli_b), number(txt_poli_c),
                     number(txt_poli_d));
    // Emitted before close(), so a listener learns of the store before the dialog goes away.
    emit coefficientsStored();
    close();
}

// Closing without the signal makes editCoefficients return false, so the type cell gets its old
// text back.
void frmSurface::Cmdignora_Click() {
    close();
}

void frmSurface::CmdHelp_Click() {
    showModalWindow(QStringLiteral("Frmguidatiposup"), QStringLiteral("The surface-type help"), this);
}

bool frmSurface::eventFilter(QObject* watched, QEvent* event) {
    // Each filtered QLineEdit selects its text on focus, deferred by a zero timer so that a click
    // which gave focus does not clear the selection.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

} // namespace orvex
