#pragma once
#include "coating/CoatingLoad.h"
#include "coating/ThinFilm.h"
#include "core/Workspace.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <QRect>

#include <memory>
#include <span>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

namespace orvex::platform {
class FlexGrid;
}

namespace orvex::coating {

/// What the coating analysis windows share: the coating grid with its floating chooser, the surface
/// and plot lists, UPDATE, the GRAPH and TEXT tabs, the intensity entries and their key filter, the
/// plot frame and curves, loading the chosen coatings, and (from the glass plot frame) the menus,
/// print, bitmap and closing. The grid follows the design: when its surface count has changed, the
/// grid and the lists are built again and the surfaces that remain keep their coatings.
class CoatingPlotWindow : public glassplots::GlassPlotWindow {
    Q_OBJECT
  public:
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QComboBox* ComboCOAT = nullptr;
    QComboBox* ComboSURF = nullptr;
    QComboBox* ComboPlot = nullptr;
    QPushButton* Command1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr; // lower end of the intensity axis
    QLineEdit* Text5 = nullptr; // upper end of the intensity axis

    /// Shows the chooser over a COATING cell.
    void MSFlexGrid2_Click();
    void MSFlexGrid2_Scroll();
    /// Writes the picked coating into the current row while the chooser shows, and hides it.
    void ComboCOAT_Click();
    /// Rebuilds grid and lists when the design's surface count has changed since they were built.
    void followDesign();

    /// Places in twips of the controls whose places differ between the windows.
    struct Layout {
        QRect grid;
        QRect chooserRest;
        QRect surfaceLabel;
        QRect surfaceList;
        QRect plotList;
        QRect update;
        QRect tabs;
        QRect upperIntensity;
        QRect lowerIntensity;
    };
    /// The texts of one window's legend: the three polarisations.
    struct Legend {
        QString s, p, unpolarized;
    };
    /// One plot: the horizontal span, its scale numbers' decimals, the intensity span.
    struct PlotFrame {
        float xMin = 0, xMax = 1;
        int xDecimals = 1;
        float iMin = 0, iMax = 1;
    };

  protected:
    /// A window on the design of `ws` whose loads go to the shared `coatings`; the coating files are
    /// read from `programFolder`.
    CoatingPlotWindow(const QString& name, const QString& caption, Workspace& ws, CoatingData& coatings,
                      std::string programFolder, const Layout& layout, QWidget* parent);

    /// An entry box whose typed characters pass the number filter.
    QLineEdit* addEntryBox(const QString& name, const QString& text, QRect twips);
    /// The number an entry box holds, read as the number texts are.
    static double entryValue(const QLineEdit* box);
    /// Shows one of the window's messages in an OK box without icon.
    void message(const std::string& text);

    /// Runs an UPDATE body: a coating file's or a glass's fault shows its own text, any other "ERROR !!".
    void runUpdate(const std::function<void()>& body);
    /// The DIRECT notice (once), then the grid's coatings loaded; throws what LoadSurfaceCoatings throws.
    void loadCoatingsForUpdate();
    /// The surface number in the surface list; throws OrvexError outside the design.
    int chosenSurface() const;
    /// The loaded layers of `surface` at `wavelengthUm`: none for an uncoated surface.
    std::vector<FilmLayer> chosenLayers(int surface, double wavelengthUm) const;

    void drawPlotFrame(const PlotFrame& frame, const Legend& legend);
    /// Draws the six curves chosen by the plot list over the samples at `xs`.
    void drawCurves(const PlotFrame& frame, std::span<const double> xs, std::span<const SurfaceRT> values);

    /// Window activation; the versus-angle window refills its wavelength list here.
    virtual void Form_Activate() { followDesign(); }
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Workspace& m_ws;
    CoatingData& m_coatings;

  private:
    void subWindowActivated() { Form_Activate(); }
    void buildCoatingGrid();
    void fillCoatingList();

    std::string m_programFolder;
    int m_gridSurfaces = -1;
    SurfaceCoatedFlags m_coated;
    std::unique_ptr<MaterialTables> m_tables;
    std::vector<QLineEdit*> m_entryBoxes;
};

} // namespace orvex::coating
