/*
 * Gives the report windows their object name and the common trailing menus. A subclass calls
 * finishMenus after adding its own commands, and until then the Exit, Print, SaveImage and
 * MnuWindows pointers stay null.
 */
#include "reports/windows/ReportWindowFrame.h"

#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QMenu>

namespace orvex::reports {

ReportWindowFrame::ReportWindowFrame(const QString& name, const QString& caption, int widthTwips,
                                     int heightTwips, Placement placement, QWidget* parent)
    : LayoutWindowFrame(caption, widthTwips, heightTwips, placement, parent) {
    setObjectName(name);
}

void ReportWindowFrame::finishMenus() {
    Exit = addMenuCommand("Exit", QStringLiteral("&Exit"));
    Print = addMenuCommand("Print", QStringLiteral("&Print"));
    SaveImage = addMenuCommand("SaveImage", QStringLiteral("&Save as bmp file"));
    MnuWindows = addWindowList(QStringLiteral("&Windows"));
    connect(Exit, &QAction::triggered, this, &ReportWindowFrame::Exit_Click);
    // The lambda calls the pure virtual Print_Click, so each window's own override runs.
    connect(Print, &QAction::triggered, this, [this] { Print_Click(); });
    connect(SaveImage, &QAction::triggered, this, &ReportWindowFrame::SaveImage_Click);
}

void ReportWindowFrame::Exit_Click() {
    close();
}

void ReportWindowFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

} // namespace orvex::reports
