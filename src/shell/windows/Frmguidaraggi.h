#pragma once
#include "shell/windows/HelpPage.h"

namespace orvex::shell {

/// "Curvature Radius Help": the sign of a surface's radius.
class Frmguidaraggi : public HelpPage {
    Q_OBJECT
  public:
    explicit Frmguidaraggi(QWidget* parent = nullptr);
};

} // namespace orvex::shell
