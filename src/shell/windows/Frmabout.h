#pragma once
#include <QWidget>

namespace orvex::shell {

/// "About ORVEX": the program's name, version and purpose; "OK" closes it.
class Frmabout : public QWidget {
    Q_OBJECT
  public:
    explicit Frmabout(QWidget* parent = nullptr);

    void cmdOK_Click();
};

} // namespace orvex::shell
