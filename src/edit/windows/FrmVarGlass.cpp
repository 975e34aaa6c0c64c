/*
 * A medium marker dialog is built on MarkerDialogFrame with four options: fixed, variable, plus
 * pickup and minus pickup. Variable shows seven catalog check boxes, and each pickup kind shows
 * its own source box. The constructor ticks the boxes and fills the source of the current choice
 * from openGlassMarker. apply collects every tick and both source texts for applyGlassMarker.
 * catalogBoxes fixes one order for the boxes, and that same index k is used with opening.catalogs,
 * kMarkerCatalogs and the array handed to applyGlassMarker, so all four must keep the same order.
 */
#include "edit/windows/FrmVarGlass.h"

#include "edit/windows/EditWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace orvex::edit {

FrmVarGlass::FrmVarGlass(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                         QWidget* parent)
    : MarkerDialogFrame(ws, frame, records, records.dialogRow(MarkerDialog::Glass) + 1, 5400, 4200,
                        OptionsIn::Dialog,
                        {QStringLiteral("Fixed"), QStringLiteral("Variable"),
                         QStringLiteral("Glass Pickup [+]"), QStringLiteral("Minus Glass Pickup [-]")},
                        parent),
      Label1(new QLabel(QStringLiteral("Search into catalog/s :"), this)),
      CheckSchott(new QCheckBox(QStringLiteral("SCHOTT"), this)),
      CheckOhara(new QCheckBox(QStringLiteral("OHARA"), this)),
      CheckCorning(new QCheckBox(QStringLiteral("CORNING"), this)),
      CheckHoya(new QCheckBox(QStringLiteral("HOYA"), this)),
      CheckLzos(new QCheckBox(QStringLiteral("LZOS"), this)),
      CheckChengdu(new QCheckBox(QStringLiteral("CHENGDU"), this)),
      Checkspecial(new QCheckBox(QStringLiteral("SPECIAL"), this)),
      Label2(new QLabel(QStringLiteral("From Surface"), this)), Text1(new QLineEdit(this)),
      Label3(new QLabel(QStringLiteral("From Surface"), this)), Text2(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Medium"));
    nameControls({{Label1, "Label1"},
                  {CheckSchott, "CheckSchott"},
                  {CheckOhara, "CheckOhara"},
                  {CheckCorning, "CheckCorning"},
                  {CheckHoya, "CheckHoya"},
                  {CheckLzos, "CheckLzos"},
                  {CheckChengdu, "CheckChengdu"},
                  {Checkspecial, "Checkspecial"},
                  {Label2, "Label2"},
                  {Text1, "Text1"},
                  {Label3, "Label3"},
                  {Text2, "Text2"}});
    placeOptions(240, 240, 360, 2415);
    placeTwips(Label1, 2880, 240, 2295, 285);
    // The boxes stack 360 twips apart from top 600, so box 0 sits at 600 and box 6 at 2760.
    const auto boxes = catalogBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        placeTwips(boxes[k], 3000, 600 + 360 * static_cast<int>(k), 1695, 285);
    placeTwips(Label2, 240, 1920, 1335, 285);
    placeTwips(Text1, 1680, 1920, 735, 285);
    placeTwips(Label3, 240, 2400, 1335, 285);
    placeTwips(Text2, 1680, 2400, 735, 285);
    addOk(3960, 3360, 1095, 375);

    const GlassMarkerOpening opening =
        opened([this] { return openGlassMarker(m_records, m_surface); }, "Glass");
    for (std::size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(opening.catalogs[k]);
    // Only the box for the current pickup kind gets its stored source, and the other box stays
    // empty.
    if (opening.choice == MarkerChoice::Pickup)
        Text1->setText(QString::fromStdString(opening.plusSource));
    if (opening.choice == MarkerChoice::MinusPickup)
        Text2->setText(QString::fromStdString(opening.minusSource));
    showChoice(opening.choice);
}

// A fresh array of the seven pointers is built on each call and holds no state.
std::array<QCheckBox*, 7> FrmVarGlass::catalogBoxes() const {
    return {CheckSchott, CheckOhara, CheckCorning, CheckHoya, CheckLzos, CheckChengdu, Checkspecial};
}

void FrmVarGlass::showOption(MarkerChoice choice) {
    if (choice == MarkerChoice::Variable) {
        // The boxes show the flags as stored, whatever was ticked before.
        const auto boxes = catalogBoxes();
        // An exception from catalogSearched ends the loop, so boxes before the failing index show
        // stored flags and the rest keep their earlier ticks.
        try {
            for (std::size_t k = 0; k < boxes.size(); ++k)
                boxes[k]->setChecked(m_records.catalogSearched(m_surface, kMarkerCatalogs[k]));
        } catch (const std::exception&) {
        }
    }
    // Fixed hides everything. Variable shows only the catalogs, Pickup only the plus source, and
    // MinusPickup only the minus source.
    const bool catalogs = choice == MarkerChoice::Variable;
    Label1->setVisible(catalogs);
    for (QCheckBox* box : catalogBoxes())
        box->setVisible(catalogs);
    Label2->setVisible(choice == MarkerChoice::Pickup);
    Text1->setVisible(choice == MarkerChoice::Pickup);
    Label3->setVisible(choice == MarkerChoice::MinusPickup);
    Text2->setVisible(choice == MarkerChoice::MinusPickup);
}

MarkerResult FrmVarGlass::apply(MarkerChoice choice) {
    // The ticks are gathered for every choice, even while the boxes are hidden, and so are both
    // source texts. applyGlassMarker decides which of them to use.
    std::array<bool, 7> catalogs{};
    const auto boxes = catalogBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        catalogs[k] = boxes[k]->isChecked();
    return applyGlassMarker(m_ws, m_frame, m_records, m_surface, choice, catalogs,
                            Text1->text().toStdString(), Text2->text().toStdString());
}

} // namespace orvex::edit
