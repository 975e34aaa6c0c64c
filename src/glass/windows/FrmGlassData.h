#pragma once
#include "core/LensSystem.h"
#include "glass/CatalogTable.h"
#include "glass/GlassDataSheet.h"
#include "glass/GlassRegisters.h"

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvex::platform {
class LineControl;
class PictureBox;
} // namespace orvex::platform

namespace orvex::glass {

/// "Glass Catalog": lists the glasses of one catalog, all or those of one status, and shows the data
/// sheet of a clicked glass (indices at 16 lines, Abbe numbers, partial dispersions, expansion,
/// density and the index curve). It reads the catalogs at the environment of the glass registers and
/// changes no design data beyond the wavelength a design without any receives.
class FrmGlassData : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmGlassData";

    /// Loads the window: both lists filled, "SCHOTT" and "ALL" selected, the glass list empty.
    FrmGlassData(LensSystem& lens, const GlassRegisters& environment, QWidget* parent = nullptr);

    /// UPDATE: lists the chosen catalog's glasses that pass the status filter, numbered from 1.
    void CmdUpdate_Click();
    /// A click on a listed glass: its data sheet, looked up in the catalog the list was filled from.
    void ListView1_ItemClick(QTreeWidgetItem* item);
    /// Fills the sheet for `glassName` of `catalog`; a failed lookup clears the sheet and says why.
    void ShowGlassSheet(const CatalogTable& catalog, const std::string& glassName);
    /// Clears the plot and draws its scale, axes, grid and tick labels.
    void DrawIndexPlotFrame();
    void Exit_Click();
    void SaveImage_Click();
    void Print_Click();

    QMenuBar* menuBar = nullptr;
    QAction* Exit = nullptr;
    QAction* Print = nullptr;
    QAction* SaveImage = nullptr;
    QMenu* MnuWindows = nullptr;

    QLabel* Label37 = nullptr;
    QComboBox* ComboCat = nullptr;
    QLabel* Label39 = nullptr;
    QComboBox* ComboStatus = nullptr;
    QPushButton* CmdUpdate = nullptr;
    QTreeWidget* ListView1 = nullptr;
    platform::LineControl* Line1 = nullptr;

    std::array<QLabel*, 16> LineNames{}; // Label1 .. Label25, by row
    std::array<QLabel*, 16> Label16{};   // wavelength of row k
    std::array<QLabel*, 16> LblInd{};    // index of row k
    platform::PictureBox* Picture1 = nullptr;
    QLabel* Label8 = nullptr;  // Vd
    QLabel* Label10 = nullptr; // Ve
    QLabel* Label30 = nullptr; // P e,C
    QLabel* Label31 = nullptr; // P g,e
    QLabel* Label27 = nullptr; // P F,e
    QLabel* Label36 = nullptr; // P g,F
    QLabel* LblExpansion = nullptr;
    QLabel* LblDensity = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildListArea(QWidget* client);
    void buildSheet(QWidget* client);
    void showSheet(const GlassDataSheet& sheet, const CatalogTable& catalog);
    void clearSheet();

    LensSystem& m_lens;
    const GlassRegisters& m_environment;
    const CatalogTable* m_listCatalog = nullptr;
    bool m_placed = false;
};

} // namespace orvex::glass
