#pragma once
#include "glassplots/PlotGrid.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::glassplots {

/// What the glass diagram windows share: the menu bar (Exit, Print, Save as bitmap, Help when the
/// window has one, the window list), the light grey back colour, sizing and placing when first shown,
/// rescaling the controls on every resize before the window's own resize step, the mouse events of
/// the plot in its user coordinates, the trap that ends a command with a short message, and closing.
/// Controls are laid out in twips and carry their names, so that the resizer can follow the window.
class GlassPlotWindow : public QWidget {
    Q_OBJECT
  public:
    QMenuBar* const menuBar;
    QAction* const Exit;
    QAction* const Print;
    QAction* const SaveImage;
    QAction* Help = nullptr;
    QMenu* MnuWindows = nullptr;

    void Exit_Click();
    /// Asks "Do you want to print this window?" and prints the client area on white.
    void Print_Click();
    /// Captures the whole window, then asks where to write it as a bitmap.
    void SaveImage_Click();

  protected:
    struct Menus {
        QString saveImage = QStringLiteral("&Save as bmp file");
        bool help = false;
        QString windowList = QStringLiteral("&Windows");
    };

    /// Loads the window `name` captioned `caption` at the size given in twips; when first shown it is
    /// placed at free space / placementDivisor (2 centres it).
    GlassPlotWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                    int placementDivisor, const Menus& menus, QWidget* parent);

    QLabel* addLabel(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QPushButton* addButton(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QLineEdit* addTextBox(const QString& name, const QString& text, QRect twips);
    /// A list the user picks from; `editable` lets the user type an entry of his own.
    QComboBox* addList(const QString& name, QRect twips, bool editable = false);
    QCheckBox* addCheckBox(const QString& name, const QString& text, QRect twips, QWidget* parent = nullptr);
    QGroupBox* addFrame(const QString& name, const QString& caption, QRect twips);
    /// A plot on a white back colour whose mouse events reach the Picture1_ handlers below.
    platform::PictureBox* addPicture(const QString& name, QRect twips);
    /// Fills a catalog list with the seven catalog words and a glass list with every glass of the
    /// catalog named in the catalog list, in catalog order, selecting the first.
    static void fillCatalogList(QComboBox* list);
    static void fillGlassList(const QComboBox* catalogList, QComboBox* glassList);
    /// A check box painted as a legend entry.
    static void paintCheckBox(QCheckBox* box, const QColor& back, const QColor& text);

    /// Runs after the controls have been rescaled, whenever the window's size changes (also when it
    /// is first shown).
    virtual void Form_Resize() {}
    virtual void Picture1_MouseMove(Qt::MouseButtons, double, double) {}
    virtual void Picture1_MouseDown(Qt::MouseButton, double, double) {}
    /// The pointer moved over the window itself, outside its controls.
    virtual void Form_MouseMove() {}

    /// Runs a command; an error ends it with its text in an OK box. Returns whether it succeeded.
    bool runCommand(const std::function<void()>& command);

    /// Sets the plot's scale to the view.
    static void setView(platform::PictureBox* picture, const PlotView& view);
    /// The plot's present view, read from its scale.
    static PlotView viewOf(const platform::PictureBox* picture);
    /// Draws a grid in light grey, its labels in the plot's present text colour.
    static void drawGrid(platform::PictureBox* picture, const PlotGrid& grid);
    /// What a text of a plot is, for where it goes when it would run out of the picture.
    enum class TextKind { Title, ScaleLabel, GlassName };
    /// Prints a text of the plot whole inside the picture (see TextKind), or not at all when its point
    /// lies outside.
    static void printAt(platform::PictureBox* picture, const PlotText& text, TextKind kind = TextKind::Title);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:

    platform::PictureBox* m_picture = nullptr;
    int m_placementDivisor;
    bool m_placed = false;
};

} // namespace orvex::glassplots
