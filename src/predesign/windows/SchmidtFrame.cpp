#include "predesign/windows/SchmidtFrame.h"

#include "core/LensSystemAccess.h"
#include "core/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "glass/GlassCatalogs.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace orvex::predesign {

namespace {

struct WavelengthLine {
    const char* text;
    float um;
};

const WavelengthLine kWavelengthLines[] = {
    {"1.0139  (t  line)", 1.01398f}, {"0.8521  (s  line)", 0.85211f},  {"0.7682  (A' line)", 0.76819f},
    {"0.7065  (r  line)", 0.70652f}, {"0.6562  (C  line)", 0.65627f},  {"0.6438  (C' line)", 0.64385f},
    {"0.6328  (He-Ne)", 0.6328f},    {"0.5892  (D  line)", 0.58929f},  {"0.5875  (d  line)", 0.58756f},
    {"0.5460  (e  line)", 0.54607f}, {"0.4861  (F  line)", 0.48613f},  {"0.4799  (F' line)", 0.47999f},
    {"0.4415  (He-Cd)", 0.44157f},   {"0.4358  (g  line)", 0.435835f}, {"0.4046  (h  line)", 0.404656f},
    {"0.3650  (i  line)", 0.365015f}};

constexpr int kDefaultWavelengthLine = 9;

QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                     platform::twipsToPixels(width), platform::twipsToPixels(315));
    return box;
}

} // namespace

SchmidtFrame::SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent)
    : WizardFrame(look, parent), m_secondGlassDefault(secondGlassDefault) {}

const std::vector<float>& SchmidtFrame::listWavelengths() {
    static const std::vector<float> wavelengths = [] {
        std::vector<float> w;
        for (const WavelengthLine& line : kWavelengthLines)
            w.push_back(line.um);
        return w;
    }();
    return wavelengths;
}

void SchmidtFrame::placeGlassSelection(int left, int top, int width) {
    const int half = (width - 120) / 2;
    heading(QStringLiteral("LabelGlass"), QStringLiteral("GLASS    Selection"), left, top, width);
    ComboCatalog = comboBox(this, QStringLiteral("ComboCatalog"), left, top + 400, half);
    for (const std::string& word : correctorCatalogWords())
        ComboCatalog->addItem(QString::fromStdString(word));
    ComboGlass = comboBox(this, QStringLiteral("ComboGlass"), left + half + 120, top + 400, half);
    caption(QStringLiteral("LabelWL"), QStringLiteral("WaveL.Select.-->"), left, top + 830, half);
    ComboWL = comboBox(this, QStringLiteral("ComboWL"), left + half + 120, top + 800, half);
    caption(QStringLiteral("LabelInd"), QStringLiteral("Refr.Index"), left, top + 1230, half);
    TextInd = entryBox(QStringLiteral("TextInd"), left + half + 120, top + 1200, half);

    connect(ComboWL, &QComboBox::activated, this, &SchmidtFrame::ComboWL_Click);
    connect(ComboCatalog, &QComboBox::activated, this, &SchmidtFrame::ComboCatalog_Click);
    connect(ComboGlass, &QComboBox::activated, this, &SchmidtFrame::ComboGlass_Click);
}

void SchmidtFrame::openGlassSelection() {
    for (const WavelengthLine& line : kWavelengthLines)
        ComboWL->addItem(QString::fromLatin1(line.text));
    LensSystem& lens = workspace().lens;
    lens.WLCount = 1;
    if (lens.WL[1] == 0)
        lens.WL[1] = kWavelengthLines[kDefaultWavelengthLine].um;
    ComboWL->setCurrentIndex(kDefaultWavelengthLine);
    ComboWL_Click();
    ComboCatalog->setCurrentIndex(0);
    ComboCatalog_Click();
}

void SchmidtFrame::ComboWL_Click() {
    const int p = ComboWL->currentIndex();
    if (p >= 0 && p < static_cast<int>(std::size(kWavelengthLines)))
        workspace().lens.WL[1] = kWavelengthLines[p].um;
    // A typed index belongs to the user: no catalog stands behind it to recompute it from.
    if (ComboCatalog && ComboCatalog->currentText() != QLatin1String("DIRECT"))
        ComboGlass_Click();
}

void SchmidtFrame::ComboCatalog_Click() {
    const QString word = ComboCatalog->currentText();
    TextInd->setVisible(true);
    TextInd->setEnabled(false);
    TextInd->clear();
    ComboGlass->setVisible(true);
    m_indices.clear();
    if (word == QLatin1String("DIRECT")) {
        TextInd->setEnabled(true);
        ComboGlass->setVisible(false);
        platform::msgBox(
            QStringLiteral("Enter the refraction index at the design wavelength in to the textbox"),
            platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        return;
    }
    const std::vector<std::string> names = correctorGlassNames(word.toStdString());
    if (names.empty())
        return;
    ComboGlass->clear();
    for (const std::string& name : names)
        ComboGlass->addItem(QString::fromStdString(name));
    int chosen = -1;
    if (word == QLatin1String("SCHOTT"))
        chosen = ComboGlass->findText(QStringLiteral("N-BK7"));
    else if (word == QLatin1String("OHARA"))
        chosen = ComboGlass->findText(QStringLiteral("S-BSL7"));
    else if (m_secondGlassDefault && (word == QLatin1String("CORNING") || word == QLatin1String("HOYA")))
        chosen = ComboGlass->count() > 1 ? 1 : 0;
    else
        chosen = 0;
    ComboGlass->setCurrentIndex(chosen);
    if (chosen >= 0)
        ComboGlass_Click();
}

void SchmidtFrame::ComboGlass_Click() {
    const std::string word = ComboCatalog->currentText().toStdString();
    const std::string name = ComboGlass->currentText().toStdString();
    LensSystem& lens = workspace().lens;
    m_indices.clear();
    if (!glass::catalogFromWord(word) || ComboGlass->currentIndex() < 0)
        return;
    std::vector<float> wavelengths;
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
        wavelengths.push_back(lens.WL[k]);
    try {
        glass::GlassRegisters regs = workspace().glassRegisters;
        std::vector<double> indices = correctorIndices(word, name, wavelengths, regs);
        if (SurfaceTextArray* names =
                glassNames(lens, static_cast<MediumCode>(glass::catalogFromWord(word)->mediumCode)))
            (*names)[1] = name;
        for (std::size_t k = 0; k < indices.size(); ++k)
            indexArray(lens, static_cast<int>(k) + 1)[1] = indices[k];
        m_indices = std::move(indices);
        TextInd->setText(m_indices.empty()
                             ? QString()
                             : QString::fromStdString(numtext::generalText(m_indices.front(), false)));
    } catch (const std::exception& e) {
        // No index is better than the index of another glass or wavelength.
        TextInd->clear();
        platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

CorrectorGlass SchmidtFrame::correctorGlass() const {
    CorrectorGlass g;
    g.catalogWord = ComboCatalog->currentText().toStdString();
    if (g.catalogWord == "DIRECT") {
        g.indices = {readBox(TextInd)};
        return g;
    }
    g.glassName = ComboGlass->currentText().toStdString();
    g.indices = m_indices;
    return g;
}

void SchmidtFrame::handOverCorrected(const std::function<std::optional<PredesignHandover>()>& build) {
    std::optional<PredesignHandover> handover;
    try {
        handover = build();
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
        return;
    }
    handOver(handover);
}

} // namespace orvex::predesign
