/*
 * Checks that the lens wizards show every text whole: the wavelength and glass dialogs built over
 * the doublet wizard, and the doublet and triplet wizards once their results are calculated. Each
 * case fills controls in code and calls the handler a click would run. It then passes the window
 * to expectWhole, which fails with a list of every text that testing::cutTexts reports.
 */
#include "app/ProgramTestSupport.h"
#include "support/ControlChecks.h"

#include "predesign/windows/FrmDoublet.h"
#include "predesign/windows/FrmTriplet.h"
#include "predesign/windows/LensWizardDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

using orvex::platform::windows;

namespace orvex::test {
namespace {

using LensWizardTextFit = ProgramTest;

// Showing the window and processing pending events first lets layout settle, so the texts are
// measured at their sizes on screen; the failure message names the window and puts each cut text
// on its own line.
void expectWhole(QWidget* window) {
    window->show();
    QCoreApplication::processEvents();
    const QStringList cut = testing::cutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << window->objectName().toStdString() << ": " << cut.join('\n').toStdString();
}

} // namespace

// The dialogs are no registered windows: their texts are checked here, in both modes of the glass
// dialog, and the doublet wizard's with its results written.
TEST_F(LensWizardTextFit, DialogsAndResultsShowWhole) {
    auto* wizard = windows().window<predesign::FrmDoublet>(QString::fromLatin1(predesign::FrmDoublet::Name));
    ASSERT_NE(wizard, nullptr);
    // A copy held by value, so resizing it for the dialogs leaves the wizard's own glasses as they
    // are.
    predesign::LensWizardGlasses glasses = wizard->glasses();
    glasses.lenses.resize(3); // the triplet's lens C too
    {
        // The braces destroy this stack dialog before the glass dialogs are built over the same
        // wizard.
        predesign::LensWavelengthDialog dialog(predesign::doubletWavelengthLook(), glasses, wizard);
        expectWhole(&dialog);
    }
    for (const char* name : {"FrmLensADopp", "FrmLensCTripl"}) {
        predesign::LensGlassDialog dialog(predesign::lensGlassLook(QString::fromLatin1(name)), glasses,
                                          wizard);
        // Each setCurrentIndex is followed by its _Click handler so the dependent combo is
        // refilled before the check; a name missing from a list gives findText -1, which leaves
        // that combo with no selection.
        dialog.ComboCatalog->setCurrentIndex(dialog.ComboCatalog->findText(QStringLiteral("SCHOTT")));
        dialog.ComboCatalog_Click();
        dialog.ComboGlass->setCurrentIndex(dialog.ComboGlass->findText(QStringLiteral("N-SF66")));
        dialog.ComboGlass_Click();
        expectWhole(&dialog);
        // The second check of each glass dialog runs with the DIRECT entry chosen, the dialog's
        // other mode.
        dialog.ComboCatalog->setCurrentIndex(dialog.ComboCatalog->findText(QStringLiteral("DIRECT")));
        dialog.ComboCatalog_Click();
        expectWhole(&dialog);
    }

    windows().show(QString::fromLatin1(predesign::FrmDoublet::Name));
    // Object names as the wizard has them, text7 in lower case among them, each paired with the
    // entry typed into that box.
    const char* const boxes[][2] = {{"Text13", "-1000.5"}, {"Text14", "120"},    {"Text15", "2"},
                                    {"Text16", "6"},       {"Text1", "1.5168"},  {"Text2", "1.52238"},
                                    {"Text3", "1.51432"},  {"text7", "1.62004"}, {"Text8", "1.63208"},
                                    {"Text9", "1.61503"}};
    for (const auto& [name, text] : boxes)
        wizard->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    // design() must be set after the calculation, or the check below would only measure boxes that
    // hold no results.
    wizard->CommandCalc_Click();
    ASSERT_TRUE(wizard->design());
    expectWhole(wizard);
}

} // namespace orvex::test

namespace orvex::test {

// The triplet wizard's results, its long radii and lens focal lengths among them, once calculated.
TEST_F(LensWizardTextFit, TripletResultsShowWhole) {
    auto* wizard = windows().window<predesign::FrmTriplet>(QString::fromLatin1(predesign::FrmTriplet::Name));
    ASSERT_NE(wizard, nullptr);
    windows().show(QString::fromLatin1(predesign::FrmTriplet::Name));
    // The triplet takes three more boxes, Text17 to Text19, and a positive first entry where the
    // doublet case used -1000.5.
    const char* const boxes[][2] = {{"Text13", "1000.5"}, {"Text14", "120"},     {"Text15", "2"},
                                    {"Text16", "6"},      {"Text1", "1.48794"},  {"Text2", "1.49056"},
                                    {"Text3", "1.4848"},  {"text7", "1.67764"},  {"Text8", "1.68647"},
                                    {"Text9", "1.66561"}, {"Text17", "1.61664"}, {"Text18", "1.623"},
                                    {"Text19", "1.60922"}};
    for (const auto& [name, text] : boxes)
        wizard->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    wizard->CommandCalc_Click();
    ASSERT_TRUE(wizard->design());
    expectWhole(wizard);
}

} // namespace orvex::test
