#pragma once
#include "core/FrmdatiModel.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvex::platform {
class CellEditor;
class FlexGrid;
} // namespace orvex::platform

namespace orvex {

/// " SYSTEM   DATA", the lens data window: the lens grid and the entry boxes of the design, a view of
/// workspace().frmdati. Its load rebuilds that model (every control at its initial state, the grid with
/// empty surface rows). Other windows change the design by writing the model and the records, then run
/// Frmdati::CmdUpdate_Click(), whether this window is open or not.
class Frmdati : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmdati";

    explicit Frmdati(QWidget* parent = nullptr);
    ~Frmdati() override;

    /// The central update on the workspace, with its messages shown; true when it succeeded. The
    /// UPDATE button runs it, and so does every part of the program that changed the design.
    static bool CmdUpdate_Click();
    /// Writes the surface-count box, which rebuilds the rows; an invalid count shows "Input Error".
    static SurfaceCountChange setSurfaceCount(const QString& text);

    // Handlers, public so that tests and the program can press what a user presses.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int col);
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_Scroll();
    void ComboGlass_Click(int index);
    void Combotipo_Click(int index);
    void CmdWLSel_Click();
    void Option1_Click();
    void Option2_Click();
    void OptionAngle_Click();
    void OptionImgHeight_Click();

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::CellEditor* TxtDataEntry = nullptr;
    QComboBox* ComboGlass = nullptr;
    QComboBox* Combotipo = nullptr;
    QPushButton* cmdupdate = nullptr;
    QPushButton* CmdWLSel = nullptr;
    QLineEdit* txtnumsup = nullptr;
    QPlainTextEdit* Txtcaratteristiche = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label10 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* OptionImgHeight = nullptr;
    QRadioButton* OptionAngle = nullptr;
    QLineEdit* Txt1y = nullptr;
    QLineEdit* Txt1x = nullptr;
    QLineEdit* Txt2y = nullptr;
    QLineEdit* Txt2x = nullptr;
    QLineEdit* Txt3y = nullptr;
    QLineEdit* Txt3x = nullptr;
    QLineEdit* Txtangolo = nullptr;
    QLineEdit* TxtangoloX = nullptr;
    QLabel* Lblfocale = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Lblrappfoc = nullptr;
    QLabel* Lblbfl = nullptr;
    QLabel* LblImage = nullptr;
    QLabel* Label4 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void buildGeneralTab(QWidget* tab);
    void buildFieldTab(QWidget* tab);
    QLineEdit* entryBox(QWidget* parent, ControlModel& control, int leftTwips, int topTwips, int widthTwips);
    void connectGrid();
    void syncControl(const ControlModel& control);
    void syncGridHeight();
    void pressDefaultButton();
    void setTypeCell(int row, const QString& text);
    bool editCoefficients(int row, int typeIndex);
    void askObscuration(int row);

    FrmdatiModel& m_model;
    QHash<const ControlModel*, QWidget*> m_views;
    int m_modelObserver = 0;
    int m_gridObserver = 0;
};

/// Makes the lens data window, New Design and the coefficient dialog known to the window registry.
void registerLensDataWindows();

} // namespace orvex
