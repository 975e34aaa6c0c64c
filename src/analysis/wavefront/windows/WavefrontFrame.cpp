#include "analysis/wavefront/windows/WavefrontFrame.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "focus/WavefrontBestFocus.h"
#include "help/windows/FrmGuida.h"
#include "platform/ColorRef.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace orvex::wavefront {

WavefrontFrame::WavefrontFrame(const WavefrontFrameDescriptor& descriptor, AppState& app, QWidget* parent)
    : QWidget(parent), m_descriptor(descriptor), m_app(app), m_menuBar(new QMenuBar(this)),
      m_client(new QWidget(this)) {
    setObjectName(QLatin1String(m_descriptor.name));
    setWindowTitle(QString::fromLatin1(m_descriptor.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    for (const FrameMenuEntry& entry : m_descriptor.menu) {
        const QString caption = QString::fromLatin1(entry.caption);
        if (entry.command == FrameCommand::WindowList) {
            m_windowList = m_menuBar->addMenu(caption);
            platform::keepWindowsMenu(m_windowList);
            continue;
        }
        QAction* action = m_menuBar->addAction(caption);
        switch (entry.command) {
        case FrameCommand::Exit:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Exit_Click);
            break;
        case FrameCommand::Print:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Print_Click);
            break;
        case FrameCommand::SaveImage:
            connect(action, &QAction::triggered, this, &WavefrontFrame::SaveImage_Click);
            break;
        case FrameCommand::Help:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Help_Click);
            break;
        default:
            m_own[entry.caption] = action;
            break;
        }
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(platform::twipsToPixels(m_descriptor.widthTwips),
           platform::twipsToPixels(m_descriptor.heightTwips));
}

WavefrontFrame::~WavefrontFrame() = default;

QAction* WavefrontFrame::ownAction(const char* caption) const {
    const auto found = m_own.find(caption);
    return found == m_own.end() ? nullptr : found->second;
}

void WavefrontFrame::Exit_Click() {
    close();
}

void WavefrontFrame::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void WavefrontFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void WavefrontFrame::Help_Click() {
    const FrameHelp& help = m_descriptor.help;
    if (help.topicKey) {
        help::FrmGuida::showHelp(m_app, help.topicKey, this);
        return;
    }
    if (!help.messageTitle)
        return; // a Help item without a text of its own
    platform::msgBox(QString::fromStdString(help.messageText ? help.messageText() : std::string()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QString::fromLatin1(help.messageTitle ? help.messageTitle : ""), this);
}

void WavefrontFrame::closeEvent(QCloseEvent* event) {
    platform::restoreMaximizedWindows();
    event->accept();
}

void WavefrontFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_descriptor.resizeControls)
        platform::ResizeFormControls(this, true);
    afterResize();
}

void WavefrontFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const int width = platform::twipsToPixels(m_descriptor.widthTwips);
    const int height = platform::twipsToPixels(m_descriptor.heightTwips);
    QWidget* outer = platform::outerWindow(this);
    if (outer != this)
        outer->resize(width, height);
    if (m_descriptor.placeAtOneThird)
        platform::CenterForm(this, m_descriptor.horizontalDivisor, 3);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && static_cast<QWidget*>(sub) != this)
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
            // A window held after a failed update computes nothing until an update succeeds.
            if (isEnabled())
                Form_Activate();
        });
    if (m_descriptor.resizeControls)
        platform::ResizeFormControls(this, true);
    Form_Activate();
}

bool WavefrontFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active.
    if (event->type() == QEvent::WindowActivate && isWindow() && isEnabled())
        Form_Activate();
    return QWidget::event(event);
}

WavelengthOptions WavelengthOptions::build(QWidget* parent, const char* frameName, int left, int top,
                                           int width, int height, int firstTop, int step, int firstLabel) {
    WavelengthOptions w;
    w.frame = new QGroupBox(QStringLiteral("W.Length Sel."), parent);
    w.frame->setObjectName(QLatin1String(frameName));
    placeTwips(w.frame, left, top, width, height);
    for (int k = 0; k < 6; ++k) {
        auto* option = new QRadioButton(QStringLiteral("WL  %1").arg(k + 1), w.frame);
        option->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        placeTwips(option, width - 840, firstTop + k * step, 820, 225);
        QFont optionFont = option->font();
        optionFont.setPointSizeF(7.5);
        option->setFont(optionFont);
        w.options[static_cast<std::size_t>(k)] = option;
        auto* label = new QLabel(w.frame);
        label->setObjectName(QStringLiteral("Label%1").arg(firstLabel + k));
        placeTwips(label, 45, firstTop + k * step, width - 885, 225);
        QFont small = label->font();
        small.setPointSizeF(7.5);
        label->setFont(small);
        w.labels[static_cast<std::size_t>(k)] = label;
    }
    w.options[0]->setChecked(true);
    return w;
}

void WavelengthOptions::refresh(const LensSystem& lens) const {
    for (int k = 1; k <= 6; ++k) {
        QRadioButton* option = options[static_cast<std::size_t>(k - 1)];
        QLabel* label = labels[static_cast<std::size_t>(k - 1)];
        const bool inUse = k == 1 || wavelengthIndices(lens, k)[1] != 0;
        option->setEnabled(inUse);
        if (inUse) {
            QPalette palette = option->palette();
            palette.setColor(QPalette::WindowText, platform::colorFromRef(lens.WLColour[k]));
            option->setPalette(palette);
            label->setText(QString::fromStdString(wavelengthBoxText(lens.WL[k])));
        } else {
            label->clear();
        }
    }
}

int WavelengthOptions::selected() const {
    for (int k = 0; k < 6; ++k)
        if (options[static_cast<std::size_t>(k)]->isChecked())
            return k + 1;
    return 1;
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Runs of blanks lay the caption out in lines; a run is one break opportunity.
    const QString caption = text().simplified();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
}

bool autoFocusInto(QWidget* parent, const Workspace& ws, int k, QLineEdit* box) {
    FocusResult focus;
    SilentProgress progress;
    const FocusOutcome best = BestFocusWavefront(ws.lens, ws.paraxial, k, ws.paraxial.Bfl, focus, progress);
    if (!best.valid) {
        platform::msgBox(QString::fromStdString(best.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), parent);
        return false;
    }
    box->setText(fixedText(ws.paraxial.Bfl + best.shift, 4));
    return true;
}

void defaultImageDistance(QLineEdit* box, const ParaxialData& paraxial) {
    double typed = 0;
    try {
        typed = boxNumber(box);
    } catch (const OrvexError&) {
        typed = 1; // a number beyond range is not a 0
    }
    if (typed == 0)
        box->setText(fixedText(paraxial.Bfl, 4));
}

double boxNumber(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

QString fixedText(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

QLabel* twipsLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                   int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (width > 0) {
        placeTwips(label, left, top, width, height > 0 ? height : 225);
    } else {
        label->adjustSize();
        label->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    }
    return label;
}

QLineEdit* twipsBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

QProgressBar* twipsProgress(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    placeTwips(bar, left, top, width, height);
    bar->hide();
    return bar;
}

} // namespace orvex::wavefront
