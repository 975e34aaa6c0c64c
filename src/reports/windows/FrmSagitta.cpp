/*
 * Prints the sagitta table or the allowances onto a surface that fills the client area. Each
 * activation and each Update reads SagittaMode afresh, clears the surface and prints the listing
 * for that mode. Print captures the window picture.
 */
#include "reports/windows/FrmSagitta.h"

#include "analysis/geometric/windows/ListingCanvas.h"
#include "reports/SagittaReport.h"
#include "shell/windows/Frmstampa.h"

#include <QVBoxLayout>

namespace orvex::reports {

namespace {

// The vertical start of the printing, in twips.
constexpr int kTopTwips = 300;

} // namespace

FrmSagitta::FrmSagitta(Workspace& ws, QWidget* parent)
    : ReportWindowFrame(QLatin1String(Name), QStringLiteral("Sagitta Table"), 10400, 7000,
                        Placement::FrameDefault, parent),
      MnuUpdate(addMenuCommand("MnuUpdate", QStringLiteral("&Update"))),
      surface(new platform::PictureBox(client())), m_ws(ws) {
    finishMenus();
    surface->setObjectName(QStringLiteral("surface"));
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    surface->setFont(verdana);
    surface->setForeColor(palette().color(QPalette::WindowText));
    surface->setBackColor(palette().color(QPalette::Window));
    connect(MnuUpdate, &QAction::triggered, this, &FrmSagitta::MnuUpdate_Click);
    // The first activation may come before the layout's first pass: the surface takes its size now.
    this->layout()->activate();
    layout->activate();
}

void FrmSagitta::Form_Activate() {
    surface->cls();
    const int mode = m_ws.scratch.SagittaMode;
    // Any other mode leaves the surface blank.
    if (mode != 1 && mode != 2)
        return;
    if (mode == 2)
        setWindowTitle(QString::fromLatin1(kAllowancesCaption));
    surface->setCurrentX(0);
    surface->setCurrentY(kTopTwips);
    analysis::printListing(*surface, mode == 1 ? sagittaTableListing(m_ws.lens)
                                               : allowancesListing(m_ws.lens, m_ws.paraxial));
}

void FrmSagitta::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::Plain);
}

} // namespace orvex::reports
