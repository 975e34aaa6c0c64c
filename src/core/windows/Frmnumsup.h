#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

/// "New Design": asks for the number of surfaces and starts a design of flat air surfaces.
class Frmnumsup : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmnumsup";

    explicit Frmnumsup(QWidget* parent = nullptr);

    void CmdOK_Click();
    void Command1_Click();

    /// Set by the command that opens the dialog: clears the design and shows the empty lens data window,
    /// once a count has been taken; false ends the command. Left empty, O.K. builds on the design as is.
    std::function<bool()> startFromEmptyDesign;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Txtnumerosuperfici = nullptr;
    QPushButton* Cmdok = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvex
