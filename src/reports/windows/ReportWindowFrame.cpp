#include "reports/windows/ReportWindowFrame.h"

#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace orvex::reports {

ReportWindowFrame::ReportWindowFrame(const QString& name, const QString& caption, int widthTwips,
                                     int heightTwips, bool placeAtOneThird, QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), client(new QWidget(this)), m_widthTwips(widthTwips),
      m_heightTwips(heightTwips), m_oneThird(placeAtOneThird) {
    setObjectName(name);
    setWindowTitle(caption);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    client->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    resize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

QAction* ReportWindowFrame::addMenuItem(const char* name, const QString& caption) {
    QAction* action = menuBar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void ReportWindowFrame::finishMenus() {
    Exit = addMenuItem("Exit", QStringLiteral("&Exit"));
    Print = addMenuItem("Print", QStringLiteral("&Print"));
    SaveImage = addMenuItem("SaveImage", QStringLiteral("&Save as bmp file"));
    MnuWindows = menuBar->addMenu(QStringLiteral("&Windows"));
    MnuWindows->setObjectName(QStringLiteral("MnuWindows"));
    platform::keepWindowsMenu(MnuWindows);
    connect(Exit, &QAction::triggered, this, &ReportWindowFrame::Exit_Click);
    connect(Print, &QAction::triggered, this, [this] { Print_Click(); });
    connect(SaveImage, &QAction::triggered, this, &ReportWindowFrame::SaveImage_Click);
}

void ReportWindowFrame::Exit_Click() {
    close();
}

void ReportWindowFrame::SaveImage_Click() {
    try {
        shell::saveWindowAsBitmap(this);
    } catch (const std::exception&) {
        // Nothing is written when the capture fails; the window stays as it was.
    }
    shell::Frmstampa::unload();
}

void ReportWindowFrame::followSubWindowActivation() {
    // Connected as soon as the frame takes the window in, so that the activation of its first show is
    // the window's too.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || sub == m_activationSource)
        return;
    m_activationSource = sub;
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { Form_Activate(); });
}

bool ReportWindowFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active; the frame's own activation
    // reaches every child and is not the window's.
    if (event->type() == QEvent::WindowActivate && isWindow())
        Form_Activate();
    if (event->type() == QEvent::ParentChange)
        followSubWindowActivation();
    return QWidget::event(event);
}

void ReportWindowFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    QWidget* outer = platform::outerWindow(this);
    if (outer != this)
        outer->resize(platform::twipsToPixels(m_widthTwips), platform::twipsToPixels(m_heightTwips));
    if (m_oneThird)
        platform::CenterForm(this, 3, 3);
    followSubWindowActivation();
    Form_Resize();
}

void ReportWindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ReportWindowFrame::closeEvent(QCloseEvent* event) {
    platform::restoreMaximizedWindows();
    event->accept();
}

} // namespace orvex::reports
