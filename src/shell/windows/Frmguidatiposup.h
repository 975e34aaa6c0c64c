#pragma once
#include "shell/windows/HelpPage.h"

namespace orvex::shell {

/// " Surface type  Help": the four surface types and the coefficients each takes.
class Frmguidatiposup : public HelpPage {
    Q_OBJECT
  public:
    explicit Frmguidatiposup(QWidget* parent = nullptr);
};

} // namespace orvex::shell
