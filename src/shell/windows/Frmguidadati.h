#pragma once
#include "shell/windows/HelpPage.h"

class QGridLayout;

namespace orvex::shell {

/// " Parameters input-Help": how to start or open a design and what each surface needs, with a
/// "Details" page for the radius, the thickness, the medium and the surface type.
class Frmguidadati : public HelpPage {
    Q_OBJECT
  public:
    explicit Frmguidadati(QWidget* parent = nullptr);

    void Cmddettagliraggi_Click();
    void Cmddettaglispessori_Click();
    void Cmddettagliindici_Click();
    void Cmddettaglitiposup_Click();

  private:
    void addDetailRow(QGridLayout* grid, int row, const QString& letter, const QString& boxName,
                      const QString& boxText, const QColor& colour, const QString& buttonName,
                      void (Frmguidadati::*handler)());
};

} // namespace orvex::shell
