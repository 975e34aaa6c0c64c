/*
 * A standalone window whose surface fills the area below its menu bar. Other code prints onto the
 * surface, and Print captures the window picture. Closing the window first restores other windows
 * from maximised size.
 */
#include "reports/windows/FrmUniv.h"

#include "platform/WindowPlacement.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace orvex::reports {

namespace {

// The size in twips the window takes when it is loaded.
constexpr double kLoadWidthTwips = 10500.0;
constexpr double kLoadHeightTwips = 7200.0;

} // namespace

FrmUniv::FrmUniv(QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), Exit(menuBar->addAction(QStringLiteral("&Exit"))),
      Print(menuBar->addAction(QStringLiteral("&Print"))),
      MnuWindows(menuBar->addMenu(QStringLiteral("&Windows"))), surface(new platform::PictureBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar is held by the layout above all its items, so the surface gets only the
    // remaining area.
    layout->setMenuBar(menuBar);
    layout->addWidget(surface);

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    surface->setFont(verdana);
    surface->setForeColor(palette().color(QPalette::WindowText));
    surface->setBackColor(palette().color(QPalette::Window));

    resize(platform::twipsToPixels(kLoadWidthTwips), platform::twipsToPixels(kLoadHeightTwips));
    // The caller may print before the window is first shown: the surface takes its size now.
    layout->activate();
    connect(Exit, &QAction::triggered, this, &FrmUniv::Exit_Click);
    connect(Print, &QAction::triggered, this, &FrmUniv::Print_Click);
    platform::keepWindowsMenu(MnuWindows);
}

void FrmUniv::Exit_Click() {
    close();
}

void FrmUniv::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::Plain);
}

void FrmUniv::closeEvent(QCloseEvent* event) {
    // The restore runs before the close is accepted; the close is never refused.
    platform::restoreMaximizedWindows();
    event->accept();
}

} // namespace orvex::reports
