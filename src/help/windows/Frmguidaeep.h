#pragma once
#include <QDialog>
#include <QLabel>

#include <array>

namespace orvex::help {

/// The fixed help window of the geometric encircled energy plot: a title and eight lines of text.
/// Its owner shows it modally; it closes with its close box.
class Frmguidaeep : public QDialog {
    Q_OBJECT
  public:
    explicit Frmguidaeep(QWidget* parent = nullptr);

    QLabel* const Title;
    std::array<QLabel*, 8> Lines{};
};

} // namespace orvex::help
