/*
 * Builds the start-up splash and, when it ends, opens the main frame. The constructor paints a
 * picture of rays that reflect off a curved mirror to its focus. It lays out the title, subtitle
 * and version labels, draws four lines as an inner border, centres the window and stores the
 * version label's number in the shared application state. A timer that is started last fires once
 * after 3.5 s. Its handler unloads the splash, loads the frame, shows the lens data window in the
 * top-left corner if one is registered, marks the design as unmodified if that hook is set, and
 * activates the frame.
 */
#include "shell/windows/frmSplash.h"

#include "base/NumberText.h"
#include "platform/LineControl.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ProcessState.h"
#include "shell/windows/ShellHooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvex::shell {

using platform::twipsToPixels;
using platform::windows;

namespace {

// Starlight falling on a paraboloid and meeting at its focus.
QPixmap splashPicture(int size) {
    QPixmap pixmap(size, size);
    // The transparent fill keeps the corners outside the rounded sky rectangle clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(12, 24, 60));
    sky.setColorAt(1, QColor(30, 60, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, size, size), 10, 10);
    p.setBrush(QColor(255, 255, 255, 200));
    // Star centres are given as fractions of the picture's side, so they scale with any size.
    const double stars[][2] = {{.1, .12}, {.3, .06}, {.55, .15}, {.8, .08}, {.18, .85}, {.7, .9}, {.45, .92}};
    for (const auto& s : stars)
        p.drawEllipse(QPointF(s[0] * size, s[1] * size), 1.2, 1.2);
    const double axis = size / 2.0;
    const double mirrorX = size * 0.82;
    const double focusX = size * 0.38;
    const double depth = size * 0.05;
    const double half = size * 0.32;
    // The mirror's x grows with the square of t, the height from the axis as a fraction of half.
    // At size 170, with axis 85, half 54.4, mirrorX 139.4 and depth 8.5, the mirror's centre is at
    // x 139.4 and its rims at y 30.6 and 139.4 are at x 147.9.
    auto mirrorAt = [&](double y) {
        const double t = (y - axis) / half;
        return QPointF(mirrorX + depth * t * t, y);
    };
    p.setPen(QPen(QColor(255, 220, 120, 220), 1.2));
    // Six rays are drawn, three above the axis and three below; i = 0 is skipped. Dividing by 3.4
    // rather than 3 keeps the outermost ray inside the rim. At size 170 that ray meets the mirror
    // 48 pixels from the axis, while the rim is 54.4 pixels away.
    for (int i = -3; i <= 3; ++i) {
        if (i == 0)
            continue;
        const double y = axis + half * i / 3.4;
        const QPointF hit = mirrorAt(y);
        p.drawLine(QPointF(size * 0.06, y), hit);
        p.drawLine(hit, QPointF(focusX, axis));
    }
    QPainterPath mirror;
    mirror.moveTo(mirrorAt(axis - half));
    // The path runs through 41 points from t = -1 to t = 1. The moveTo and the first lineTo land
    // on the same point.
    for (int i = -20; i <= 20; ++i)
        mirror.lineTo(mirrorAt(axis + half * i / 20.0));
    p.setPen(QPen(QColor(200, 225, 255), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mirror);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(QPointF(focusX, axis), 3, 3);
    return pixmap;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    // The size is given in twips, so it follows the screen's pixel density.
    setFixedSize(twipsToPixels(7260), twipsToPixels(4770));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(246, 248, 252));
    palette.setColor(QPalette::WindowText, QColor(20, 30, 60));
    setPalette(palette);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(22);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgSplash");
    picture->setPixmap(splashPicture(170));
    layout->addWidget(picture, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->addStretch(1);
    auto* title = new QLabel("O R V E X   ", this);
    title->setObjectName("lblTitle");
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    texts->addWidget(title);
    auto* subtitle = new QLabel("Optical Design and Analysis Software for telescopes and lens systems", this);
    subtitle->setObjectName("Label2");
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    texts->addSpacing(18);
    auto* versionRow = new QHBoxLayout;
    auto* versionWord = new QLabel("version", this);
    versionWord->setObjectName("Label1");
    m_version = new QLabel("8.96", this);
    m_version->setObjectName("Label3");
    QFont versionFont = m_version->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(versionFont.pointSizeF() * 1.3);
    m_version->setFont(versionFont);
    versionRow->addWidget(versionWord, 0, Qt::AlignBaseline);
    versionRow->addWidget(m_version, 0, Qt::AlignBaseline);
    versionRow->addStretch(1);
    texts->addLayout(versionRow);
    texts->addStretch(1);
    layout->addLayout(texts, 1);

    // A thin border just inside the window's edge.
    const int w = width() - 9;
    const int h = height() - 9;
    const QPoint corners[] = {{8, 8}, {w, 8}, {w, h}, {8, h}};
    for (int i = 0; i < 4; ++i) {
        auto* line = new platform::LineControl(this);
        line->setObjectName(QString("Line%1").arg(i + 1));
        line->setColor(QColor(60, 90, 150));
        // Corner (i + 1) % 4 closes the frame: Line4 runs from the bottom-left corner back to (8,
        // 8).
        line->setLine(corners[i], corners[(i + 1) % 4]);
    }

    platform::CenterForm(this, 2, 2);
    // The stored version is parsed from the label's text, so the label is the only place that
    // number is written.
    appState().Version = numtext::readNumber(m_version->text().toStdString());

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(3500);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    // The timer starts last, after the window is complete and centred.
    m_timer->start();
}

void frmSplash::Timer1_Timer() {
    // Stopping the timer first makes the splash end after a single tick. No line after unload
    // touches the splash's own members.
    m_timer->stop();
    windows().unload(this);
    MDIForm1* frame = MDIForm1::load();
    // The lens data window opens only if the registry can provide it. Its outer window, not its
    // inner widget, is moved to the corner.
    if (windows().isAvailable("Frmdati"))
        platform::outerWindow(windows().show("Frmdati"))->move(0, 0);
    // The hook is optional, so it is called only when set.
    if (ShellHooks& hooks = shellHooks(); hooks.markDesignUnmodified)
        hooks.markDesignUnmodified();
    frame->activateWindow();
}

} // namespace orvex::shell
