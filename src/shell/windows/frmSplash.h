#pragma once
#include <QWidget>

class QLabel;
class QTimer;

namespace orvex::shell {

/// The splash: centred on the screen while the program starts; its timer closes it after 3.5 s and
/// opens the frame with the lens data window.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);

    /// The timer's tick: unloads the splash, then opens the frame and the lens data window.
    void Timer1_Timer();

    QLabel* Label3() const { return m_version; }
    QTimer* Timer1() const { return m_timer; }

  private:
    QLabel* m_version;
    QTimer* m_timer;
};

} // namespace orvex::shell
