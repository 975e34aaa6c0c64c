/*
 * A small fixed About window showing a picture from the toolbar picture list beside a bold version
 * title and one line of description, with an OK button that closes it. The constructor builds the
 * whole window, and no state is kept after it.
 */
#include "shell/windows/Frmabout.h"

#include "platform/Twips.h"
#include "shell/windows/ToolbarIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::shell {

using platform::twipsToPixels;

Frmabout::Frmabout(QWidget* parent) : QWidget(parent) {
    setWindowTitle("About ORVEX");
    resize(twipsToPixels(5205), twipsToPixels(3600));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName("picIcon");
    // Picture 18 is the same number the Telescope Pre-Design button uses in the toolbar table.
    picture->setPixmap(toolbarPicture(18, 64));
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel("ORVEX 8.96  version", this);
    title->setObjectName("lblVersion");
    title->setTextFormat(Qt::PlainText);
    QFont big = title->font();
    big.setBold(true);
    // Scales the label's default point size by 1.4, so a 9 pt default becomes 12.6 pt for the
    // title.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    texts->addWidget(title);
    auto* purpose =
        new QLabel("Design and analysis of optical systems: telescopes and small lens assemblies.", this);
    purpose->setObjectName("lblDescription");
    purpose->setWordWrap(true);
    texts->addWidget(purpose);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    layout->addLayout(top, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Frmabout::cmdOK_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void Frmabout::cmdOK_Click() {
    close();
}

} // namespace orvex::shell
