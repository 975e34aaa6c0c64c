#include "analysis/mtf/windows/DiffractionControls.h"

#include "analysis/wavefront/windows/WavefrontFrame.h"
#include "core/Workspace.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>

namespace orvex::mtf {

namespace {

constexpr int kGridHalves[4] = {16, 32, 64, 128};

} // namespace

SamplingGridOptions SamplingGridOptions::build(QWidget* parent, int left, int top, int width, int height,
                                               int firstTop, int step) {
    SamplingGridOptions grid;
    grid.frame = new QGroupBox(QStringLiteral("Sampling Grid"), parent);
    grid.frame->setObjectName(QStringLiteral("Frame2"));
    wavefront::placeTwips(grid.frame, left, top, width, height);
    const char* captions[4] = {"32x32 ", "64x64  ", "128x128  ", "256x256 "};
    for (int k = 0; k < 4; ++k) {
        auto* option = new QRadioButton(QLatin1String(captions[k]), grid.frame);
        option->setObjectName(QStringLiteral("Option%1").arg(7 + k));
        wavefront::placeTwips(option, 120, firstTop + step * k, width - 200, 225);
        grid.options[static_cast<std::size_t>(k)] = option;
    }
    grid.options[1]->setChecked(true);
    return grid;
}

int SamplingGridOptions::gridHalf() const {
    for (std::size_t k = 0; k < 4; ++k)
        if (options[k]->isChecked())
            return kGridHalves[k];
    return kGridHalves[1];
}

void installStopKey(QWidget* window, platform::EventPumpProgress* const& running) {
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    stop->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(stop, &QShortcut::activated, window, [&running] {
        if (running)
            running->requestStop();
    });
}

platform::PictureBox* twipsPicture(QWidget* parent, const QString& name, int left, int top, int width,
                                   int height, const QColor& back) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(name);
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    p->setBackColor(back);
    wavefront::placeTwips(p, left, top, width, height);
    return p;
}

} // namespace orvex::mtf
