/*
 * Sets up the Glass Catalog window: a menu bar over a fixed-size client area held in a scroll
 * area, with a catalog box, a status-filter box, an UPDATE button and a three-column glass list;
 * buildSheet adds the data sheet. UPDATE resolves the catalog word, lists its glasses through
 * listCatalogGlasses and remembers that catalog. A click on a row passes that remembered catalog
 * and the row's glass name to ShowGlassSheet. The window is centred the first time it is shown
 * rather than in the constructor.
 */
#include "glass/windows/FrmGlassData.h"

#include "glass/GlassCatalogList.h"
#include "glass/GlassCatalogs.h"
#include "glass/GlassPicker.h"
#include "glass/windows/GlassControls.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvex::glass {

using controls::label;
using controls::place;
using platform::twipsToPixels;

namespace {

// The form's design size in twips, the unit every control below is placed in.
constexpr int kClientWidthTwips = 14625;
constexpr int kClientHeightTwips = 7410;

// Built with an explicit length because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

FrmGlassData::FrmGlassData(LensSystem& lens, const GlassRegisters& environment, QWidget* parent)
    : QWidget(parent), m_lens(lens), m_environment(environment) {
    setObjectName(QString::fromLatin1(Name));
    setWindowTitle(QStringLiteral("Glass Catalog"));
    controls::useDesignFont(this);

    menuBar = new QMenuBar(this);
    Exit = menuBar->addAction(QStringLiteral("&Exit"));
    Print = menuBar->addAction(QStringLiteral("&Print"));
    SaveImage = menuBar->addAction(QStringLiteral("&Save as bmp file"));
    MnuWindows = menuBar->addMenu(QStringLiteral("&Windows"));
    platform::keepWindowsMenu(MnuWindows);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    // The form keeps its size, but a frame smaller than it (a small screen, a large scale factor) gets a
    // window that scrolls, so that every control can still be reached.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("clientScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(client);
    // setMenuBar puts the menu bar above the scroll area, so the menu stays in view while the
    // client scrolls.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(scroll);

    buildListArea(client);
    buildSheet(client);
    // The frame gives the window the size it has when it is put there: the whole form, and no larger.
    const QSize form(client->width(), menuBar->sizeHint().height() + client->height());
    setMaximumSize(form);
    resize(form);

    connect(Exit, &QAction::triggered, this, &FrmGlassData::Exit_Click);
    connect(Print, &QAction::triggered, this, &FrmGlassData::Print_Click);
    connect(SaveImage, &QAction::triggered, this, &FrmGlassData::SaveImage_Click);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmGlassData::CmdUpdate_Click);
    // A lambda, so the column argument of itemClicked is dropped.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });

    presetDesignWavelength(m_lens);
}

void FrmGlassData::showEvent(QShowEvent* event) {
    // Base handler first; centring happens only on the first show, so a window moved by the user
    // stays where it is when shown again.
    QWidget::showEvent(event);
    // Placed once it is in the frame, so that it is centred there.
    if (!m_placed) {
        m_placed = true;
        platform::CenterForm(this, 2, 2);
    }
}

void FrmGlassData::buildListArea(QWidget* client) {
    Label37 = label(client, "Label37", QStringLiteral("CATALOG"), 360, 150, 1575);
    ComboCat = new QComboBox(client);
    ComboCat->setObjectName(QStringLiteral("ComboCat"));
    place(ComboCat, 360, 480, 1275, 315);
    // Index 0 is the first word of kCatalogListWords; nothing is listed until UPDATE is pressed.
    for (std::string_view word : kCatalogListWords)
        ComboCat->addItem(text(word));
    ComboCat->setCurrentIndex(0);

    Label39 = label(client, "Label39", QStringLiteral("STATUS"), 1680, 150, 1575);
    ComboStatus = new QComboBox(client);
    ComboStatus->setObjectName(QStringLiteral("ComboStatus"));
    place(ComboStatus, 1680, 480, 1425, 315);
    for (std::string_view filter : kStatusFilters)
        ComboStatus->addItem(text(filter));
    ComboStatus->setCurrentIndex(0);

    CmdUpdate = new QPushButton(QStringLiteral("UPDATE"), client);
    CmdUpdate->setObjectName(QStringLiteral("CmdUpdate"));
    place(CmdUpdate, 3240, 450, 950, 375);

    ListView1 = new QTreeWidget(client);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    place(ListView1, 360, 960, 3855, 6135);
    // The rows are flat, so no expand decoration is drawn.
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Num."), QStringLiteral("GLASS"), QStringLiteral("STATUS")});
    // Without stretching, the three columns keep their set widths of 600, 1200 and 1200 twips.
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(0, twipsToPixels(600));
    ListView1->setColumnWidth(1, twipsToPixels(1200));
    ListView1->setColumnWidth(2, twipsToPixels(1200));

    Line1 = new platform::LineControl(client);
    Line1->setObjectName(QStringLiteral("Line1"));
    // A vertical divider at x = 4560 twips, between the list, which ends at 360 + 3855 = 4215, and
    // the sheet, whose columns start at 4950.
    Line1->setLine(QPoint(twipsToPixels(4560), twipsToPixels(120)),
                   QPoint(twipsToPixels(4560), twipsToPixels(7320)));
}

void FrmGlassData::CmdUpdate_Click() {
    // The list and its catalog are reset before the lookup, so an unknown word leaves an empty
    // list and later clicks do nothing.
    ListView1->clear();
    m_listCatalog = nullptr;
    const CatalogTable* catalog = catalogFromWord(ComboCat->currentText().toStdString());
    if (!catalog)
        return;
    m_listCatalog = catalog;
    const std::vector<CatalogListRow> rows =
        listCatalogGlasses(*catalog, ComboStatus->currentText().toStdString());
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const CatalogListRow& row : rows)
        items.append(new QTreeWidgetItem({QString::number(row.number), QString::fromStdString(row.glassName),
                                          QString::fromStdString(row.statusWord)}));
    ListView1->addTopLevelItems(items);
}

void FrmGlassData::ListView1_ItemClick(QTreeWidgetItem* item) {
    // The index column is cleared first, so a click that shows no sheet leaves no stale indices;
    // the other values stay until ShowGlassSheet refills or clears them.
    for (QLabel* index : LblInd)
        index->clear();
    // The list's own catalog: the catalog box may have been changed since the list was filled.
    if (!item || !m_listCatalog)
        return;
    // Column 1 holds the glass name.
    ShowGlassSheet(*m_listCatalog, item->text(1).toStdString());
}

void FrmGlassData::Exit_Click() {
    close();
}

void FrmGlassData::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void FrmGlassData::Print_Click() {
    shell::printWindowPicture(this);
}

} // namespace orvex::glass
