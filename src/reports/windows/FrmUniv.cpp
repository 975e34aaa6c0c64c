#include "reports/windows/FrmUniv.h"

#include "shell/windows/Frmstampa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace orvex::reports {

namespace {

constexpr double kLoadWidthTwips = 10500.0;
constexpr double kLoadHeightTwips = 7200.0;

void restoreMaximizedWindows(QWidget* closing) {
    QWidget* frame = closing->window();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != frame && top->isMaximized())
            top->showNormal();
    }
    for (QMdiArea* area : frame->findChildren<QMdiArea*>()) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (sub->isMaximized())
                sub->showNormal();
        }
    }
}

} // namespace

FrmUniv::FrmUniv(QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), Exit(menuBar->addAction(QStringLiteral("&Exit"))),
      Print(menuBar->addAction(QStringLiteral("&Print"))),
      MnuWindows(menuBar->addMenu(QStringLiteral("&Windows"))), surface(new platform::PictureBox(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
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
}

void FrmUniv::Exit_Click() {
    close();
}

void FrmUniv::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::Plain);
}

void FrmUniv::closeEvent(QCloseEvent* event) {
    restoreMaximizedWindows(this);
    event->accept();
}

} // namespace orvex::reports
