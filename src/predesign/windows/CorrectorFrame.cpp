/*
 * The shared frame of the corrector wizards, built around one GlassChoiceGroup. The constructor
 * wires the group's hooks to the workspace lens, so wavelengths and glass choices are written into
 * LensSystem as they are made, and each change invalidates the last calculation. The public combo
 * and index members are aliases of the group's own controls, and the click handlers pass straight
 * on to it. A wizard calls openGlassSelection to seed WLCount and the wavelengths before the group
 * opens, reads correctorGlass for its calculation and gives its OK builder to handOverCorrected.
 */
#include "predesign/windows/CorrectorFrame.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace orvex::predesign {

CorrectorFrame::CorrectorFrame(const WizardLook& look, const CorrectorLook& corrector, QWidget* parent)
    : WizardFrame(look, parent), m_corrector(corrector) {
    GlassChoiceGroup::Hooks hooks;
    // The wavelengths in use are WL(1) up to WLCount, never more than six; WL is read from index
    // 1, so a WLCount of 3 gives WL[1], WL[2] and WL[3].
    hooks.wavelengthsInUse = [] {
        const LensSystem& lens = workspace().lens;
        std::vector<float> wavelengths;
        for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
            wavelengths.push_back(lens.WL[k]);
        return wavelengths;
    };
    // The list number the group passes is used directly as the WL index.
    hooks.storeWavelength = [](int list, float um) { workspace().lens.WL[list] = um; };
    hooks.storeGlass = [this](const CorrectorGlass& glass) {
        storeGlassChoice(workspace().lens, glass, m_corrector.glassSurfaces);
    };
    // Invalidating here keeps an earlier calculation from being handed over with a glass or
    // wavelength chosen after it.
    hooks.changed = [this] { invalidateCalculation(); };
    m_glass = new GlassChoiceGroup(this, corrector.glass, corrector.captions, std::move(hooks));
    ComboWL = m_glass->ComboWLs[0];
    ComboWL2 = m_glass->ComboWLs[1];
    ComboWL3 = m_glass->ComboWLs[2];
    ComboCatalog = m_glass->ComboCatalog;
    ComboGlass = m_glass->ComboGlass;
    TextInd = m_glass->TextInds[0];
    TextInd2 = m_glass->TextInds[1];
    TextInd3 = m_glass->TextInds[2];
}

// Steps 1 and 5 come from the caller and steps 2 to 4 and 6 are fixed, so the strings in `rest`
// must carry their own step numbers from 7 on.
QStringList correctorHelp(const QString& first, const QString& calculation,
                          std::initializer_list<QString> rest) {
    QStringList lines = {first,
                         QStringLiteral("Step 2 - Select Design wavelength (default line --> e line) "),
                         QStringLiteral("Step 3 - Select Corrector glass (or enter direct index) "),
                         QStringLiteral("Step 4 - Enter Corrector Parameters "),
                         calculation,
                         QStringLiteral("Step 6 - Click the OK button to analyze the project with ORVEX"),
                         QStringLiteral("         (design window will be minimized on the <Start bar>)")};
    lines.append(QStringList(rest));
    return lines;
}

void CorrectorFrame::setGlassCaptions(const QString& heading, const QString& indexCaption) {
    // Starts from the wizard's own captions, so only the heading and the first index caption
    // change and the other index captions stay as they were.
    GlassChoiceGroup::Captions captions = m_corrector.captions;
    captions.group = heading;
    captions.indices[0] = indexCaption;
    m_glass->setCaptions(captions);
}

void CorrectorFrame::placeGlassSelection(int left, int top, int width) {
    m_glass->place(left, top, width);
}

void CorrectorFrame::openGlassSelection() {
    LensSystem& lens = workspace().lens;
    const GlassChoiceModel& model = m_glass->model();
    const int lists = model.look().wavelengthLists;
    // WLCount is set to the number of lists before the group opens, so wavelengthsInUse returns
    // exactly these lists.
    lens.WLCount = static_cast<decltype(lens.WLCount)>(lists);
    if (lists == 1) {
        // With one list, a wavelength already in WL(1) is kept; only an unset one (0) becomes the
        // e line.
        if (lens.WL[1] == 0)
            lens.WL[1] = spectralLines()[kELineRow].um;
    } else {
        // Every list has a wavelength before the first glass selection computes an index at each.
        for (int k = 1; k <= lists; ++k)
            lens.WL[k] = model.wavelength(k);
    }
    m_glass->open(m_corrector.catalogFirst);
}

void CorrectorFrame::ComboWL_Click() {
    // Only the first list's combo comes through here, so the list number is always 1.
    m_glass->ComboWL_Click(1);
}

void CorrectorFrame::ComboCatalog_Click() {
    m_glass->ComboCatalog_Click();
}

void CorrectorFrame::ComboGlass_Click() {
    m_glass->ComboGlass_Click();
}

int CorrectorFrame::entryRows(std::span<const EntryRow> rows, int left, int boxLeft, int boxWidth, int top,
                              int captionDrop, int gap) {
    // Each row's box is named row.name and its caption "Cap" plus that name, the caption ending 60
    // twips short of the box; with top 1000, height 315 and gap 45 the next row starts at 1360.
    for (const EntryRow& row : rows) {
        QLabel* label =
            caption(QStringLiteral("Cap") + QLatin1String(row.name), QString::fromLatin1(row.caption), left,
                    top + captionDrop, boxLeft - left - 60, row.height);
        label->setWordWrap(true);
        *row.box = entryBox(QString::fromLatin1(row.name), boxLeft, top, boxWidth, 315, row.selectOnFocus);
        (*row.box)->setText(QString::fromLatin1(row.text));
        top += row.height + gap;
    }
    return top;
}

CorrectorGlass CorrectorFrame::correctorGlass() const {
    return m_glass->choice();
}

void CorrectorFrame::handOverCorrected(const std::function<std::optional<PredesignHandover>()>& build) {
    std::optional<PredesignHandover> handover;
    // Only std::exception is caught here; any other exception leaves this method.
    try {
        handover = build();
    } catch (const std::exception& e) {
        // A non-empty handOverFailure replaces the exception's own text in the message.
        const QString message = m_corrector.handOverFailure.isEmpty() ? QString::fromStdString(e.what())
                                                                      : m_corrector.handOverFailure;
        platform::msgBox(message, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        return;
    }
    // The optional is passed on whether or not build returned a design.
    handOver(handover);
}

} // namespace orvex::predesign
