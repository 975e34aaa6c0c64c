#pragma once
#include "core/LensSystem.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

/// "- Aspheric coefficients": the conic constant, or the conic constant and the terms of 4th, 6th and
/// 8th order, of the surface whose type was just chosen in the lens grid. Loaded afresh for each choice
/// and prepared by the type editor.
class frmSurface : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "frmSurface";

    explicit frmSurface(QWidget* parent = nullptr);

    /// Sets the caption, the boxes shown and their texts for the type list's choice (1 CONIC,
    /// 2 HIGH-ORDER) on surface `surface`.
    void prepare(int typeIndex, const LensSystem& lens, int surface);
    /// The choice of SPHERE while the dialog is loaded: hidden, its boxes empty.
    void clearAndHide();

    void cmd_OK_Click();
    void Cmdignora_Click();
    void CmdHelp_Click();

    QLineEdit* txt_conica = nullptr;
    QLineEdit* txt_poli_b = nullptr;
    QLineEdit* txt_poli_c = nullptr;
    QLineEdit* txt_poli_d = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmd_OK = nullptr;
    QPushButton* Cmdignora = nullptr;
    QPushButton* CmdHelp = nullptr;

  signals:
    /// OK stored the boxes into the surface.
    void coefficientsStored();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int m_typeIndex = 0;
    int m_surface = 0;
};

} // namespace orvex
