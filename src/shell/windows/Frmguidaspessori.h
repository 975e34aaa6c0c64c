#pragma once
#include "shell/windows/HelpPage.h"

namespace orvex::shell {

/// "Axial Thickness Help": what the thicknesses are, their sign and how many a design has.
class Frmguidaspessori : public HelpPage {
    Q_OBJECT
  public:
    explicit Frmguidaspessori(QWidget* parent = nullptr);
};

} // namespace orvex::shell
