#pragma once
#include "core/Workspace.h"
#include "layout/ElementDrawing.h"
#include "layout/ElementSheet.h"
#include "layout/windows/LayoutWindowFrame.h"
#include "shell/AppState.h"

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvex::layout {

/// "ISO 10110  Element Drawing": a lens (two consecutive surfaces) or one mirror of the design as a
/// dimensioned section, a data sheet in ISO 10110 notation and a table of aspheric sags; for a mirror
/// the volume and weight of its blank.
class FrmVolume : public LayoutWindowFrame {
    Q_OBJECT
  public:
    FrmVolume(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmVolume() override;

    QTabWidget* const SSTab1;
    QRadioButton* const Option1; // LENS
    QRadioButton* const Option2; // MIRROR
    QPushButton* const CmdDraw;
    QPushButton* const CmdPower1;
    QPushButton* const CmdPower2;
    QLabel* const Label70;
    QLabel* const Label71;
    platform::PictureBox* const Picture1; // section
    platform::PictureBox* const Picture2; // data sheet
    platform::PictureBox* const Picture3; // sag table

    /// The entry box of that name ("Text1", "TxtRadiusPlusR", ...).
    QLineEdit* box(const QString& name) const;
    /// The label of that name ("LblRadius", "Label16", ...).
    QLabel* label(const QString& name) const;

    void Option1_Click();
    void Option2_Click();
    void CmdDraw_Click();
    void CmdPower1_Click();
    void CmdPower2_Click();
    void Print_Click();
    void SaveImage_Click();
    void Help_Click();

    bool elementDrawn() const { return m_elementDrawn; }
    const LensElement& lensElement() const { return m_lens; }
    const MirrorElement& mirrorElement() const { return m_mirror; }

  protected:
    void Form_Resize() override;

  private:
    QLineEdit* addBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
    QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
    void buildGeneralTab(QWidget* page);
    void buildSurfaceTab(QWidget* page, const QString& suffix);
    void buildMaterialTab(QWidget* page);
    double number(const char* name) const;
    int surfaceNumber(const char* name) const;
    QString text(const QString& name) const;

    /// What the user typed for the lens sheet.
    LensSheetEntries lensEntries() const;
    void DrawLensElement();
    void DrawMirrorElement();
    void clearPictures();
    void showPower(QLabel* label, const char* diameterBox, const char* toleranceBox, int surface);
    /// The surface of the element drawn last in the chosen mode; 0 when the last drawing was refused.
    int drawnSurface(int mirrorSurface, int lensSurface) const;

    Workspace& m_ws;
    AppState& m_app;
    std::map<QString, QLineEdit*> m_boxes;
    std::map<QString, QLabel*> m_labels;
    LensElement m_lens;
    MirrorElement m_mirror;
    bool m_elementDrawn = false;
    bool m_drawing = false;
};

} // namespace orvex::layout
