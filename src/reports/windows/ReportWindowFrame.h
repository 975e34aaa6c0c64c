#pragma once
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace orvex::reports {

/// The frame of the report windows that draw their content whenever they become the active window:
/// the menu bar (Exit, Print, "Save as bmp file", Windows, after any items the window puts first), the
/// outer size of the load and the activation that calls Form_Activate, inside the frame window or
/// alone. As it closes, every maximised window but the frame is set back to its normal size.
class ReportWindowFrame : public QWidget {
    Q_OBJECT
  public:
    QMenuBar* const menuBar;
    /// The client area below the menu bar, where the window draws.
    QWidget* const client;

  protected:
    ReportWindowFrame(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                      bool placeAtOneThird, QWidget* parent = nullptr);

    /// Adds an item to the menu bar; items added before finishMenus() come before Exit.
    QAction* addMenuItem(const char* name, const QString& caption);
    /// Adds Exit, Print, "Save as bmp file" and Windows, and connects them.
    void finishMenus();

  public:
    QAction* Exit = nullptr;
    QAction* Print = nullptr;
    QAction* SaveImage = nullptr;
    QMenu* MnuWindows = nullptr;

    void Exit_Click();
    virtual void Print_Click() = 0;
    /// Captures the whole window and writes it as a bitmap file chosen by the user.
    void SaveImage_Click();
    virtual void Form_Activate() = 0;
    virtual void Form_Resize() {}

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void followSubWindowActivation();

    const int m_widthTwips;
    const int m_heightTwips;
    const bool m_oneThird;
    bool m_placed = false;
    QPointer<QMdiSubWindow> m_activationSource;
};

} // namespace orvex::reports
