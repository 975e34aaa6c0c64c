#pragma once
#include "predesign/windows/SchmidtCassegrainFrame.h"

namespace orvex::predesign {

/// "Conpact Schmidt-Cassegrain with  spherical mirrors": both mirrors spherical, the corrector just in
/// front of the secondary with the power that makes up for the spherical primary and secondary.
class FrmSCassSpherical : public SchmidtCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSCassSpherical";

    explicit FrmSCassSpherical(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text2 = nullptr; // F1
    QLineEdit* Text3 = nullptr; // D1
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text7 = nullptr; // corrector thickness
    QLineEdit* Text6 = nullptr; // neutral zone

  protected:
    SchmidtCassegrainResult compute() const override;
};

} // namespace orvex::predesign
