#pragma once
#include "shell/windows/HelpPage.h"

namespace orvex::shell {

/// "Refraction Index input Help": wavelengths first, then the medium after each surface and its sign.
class Frmguidaindici : public HelpPage {
    Q_OBJECT
  public:
    explicit Frmguidaindici(QWidget* parent = nullptr);
};

} // namespace orvex::shell
