#pragma once
#include "platform/PictureBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace orvex::reports {

/// The text report window: another window prints lines onto its surface (bold on and off, a print
/// position in twips, print zones); the user prints the visible part or closes it. It keeps what was
/// printed while it is covered and uncovered; it has no scroll bars and redraws nothing on resize.
class FrmUniv : public QWidget {
    Q_OBJECT
  public:
    /// Loads the window at 10500 by 7200 twips, its surface in Verdana 8.25 point.
    explicit FrmUniv(QWidget* parent = nullptr);

    QMenuBar* const menuBar;
    QAction* const Exit;
    QAction* const Print;
    /// The list of open child windows.
    QMenu* const MnuWindows;
    /// The drawing surface: the whole client area below the menu bar.
    platform::PictureBox* const surface;

    void Exit_Click();
    void Print_Click();

  protected:
    /// Before the window goes, every loaded window but the frame that is maximised is set back to its
    /// normal size.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace orvex::reports
