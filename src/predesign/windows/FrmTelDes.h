#pragma once
#include <QList>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class LineControl;
}

namespace orvex::predesign {

/// "Telescope Pre-Design tree": every pre-design wizard as a button, grouped by family. Choosing a family
/// enables only its buttons; a button runs the frame's pre-design command for that design, which closes
/// this window with every other one.
class FrmTelDes : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTelDes";

    explicit FrmTelDes(QWidget* parent = nullptr);

    /// "Reflecting": the single- and two-mirror frames.
    void Option1_Click();
    /// "Catadioptric": the Schmidt, Maksutov and Houghton frames.
    void Option2_Click();
    /// "Refracting": the lens frame.
    void Option3_Click();

    void Command1_Click();
    void Command2_Click(int index);
    void Command3_Click(int index);
    void Command4_Click(int index);
    void Command5_Click();
    void Command6_Click();

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPushButton* Command1 = nullptr;
    QList<QPushButton*> Command2;
    QList<QPushButton*> Command3;
    QList<QPushButton*> Command4;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QList<platform::LineControl*> lines;

  private:
    void enableFamilies(bool reflecting, bool catadioptric, bool refracting);
};

} // namespace orvex::predesign
