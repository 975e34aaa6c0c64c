#pragma once
#include "layout/windows/LayoutWindowFrame.h"

namespace orvex::reports {

/// The frame of the report windows that draw their content whenever they become the active window: the
/// frame of the layout windows with the report's menus Exit, Print, "Save as bmp file" and Windows, after
/// any commands the window puts first.
class ReportWindowFrame : public layout::LayoutWindowFrame {
    Q_OBJECT
  public:
    QAction* Exit = nullptr;
    QAction* Print = nullptr;
    QAction* SaveImage = nullptr;
    QMenu* MnuWindows = nullptr;

    void Exit_Click();
    virtual void Print_Click() = 0;
    /// Captures the whole window and writes it as a bitmap file chosen by the user.
    void SaveImage_Click();

  protected:
    ReportWindowFrame(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                      Placement placement, QWidget* parent = nullptr);

    /// Adds Exit, Print, "Save as bmp file" and Windows to the commands already on the menu bar.
    void finishMenus();
};

} // namespace orvex::reports
