#pragma once
#include <QProxyStyle>

namespace orvex::platform {

/// The program's style: the platform's own, except that a push button whose caption is wider than
/// the button breaks it into lines at its blanks, centred, as the windows' long captions ("AUTO-FOCUS
/// (Min. on-axis RMS)") were laid out for; runs of blanks count as one.
class ButtonStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    /// True when the caption, drawn in `metrics`, is broken into lines within `contents`.
    static bool wraps(const QFontMetrics& metrics, const QString& caption, const QRect& contents);
    /// The caption as it is broken into lines: blanks collapsed.
    static QString wrappedCaption(const QString& caption);
};

/// Makes ButtonStyle the application's style, once.
void useButtonStyle();

} // namespace orvex::platform
