#pragma once
#include "help/HelpTopics.h"
#include "platform/ScrolledPicture.h"
#include "shell/AppState.h"

#include <QDialog>

#include <string>

namespace orvex::help {

/// The help viewer: a window of its own that prints one topic onto a large page (13000 by 33000
/// twips, Verdana 9 point) and lets the user scroll it. It prints once, while it loads; resizing and
/// scrolling only move the page.
class FrmGuida : public QDialog {
    Q_OBJECT
  public:
    /// Loads the viewer: 12500 by 7500 twips at one third of the free screen space, showing the
    /// topic of `state.HelpTopic` (an empty page and caption for a key that matches none).
    explicit FrmGuida(const AppState& state, QWidget* parent = nullptr);

    /// A window's Help command: stores the key in `state.HelpTopic`, then shows the viewer and
    /// returns when the user has closed it.
    static void showHelp(AppState& state, const std::string& key, QWidget* parent);

    /// Prints the topic's operations onto the page.
    void printTopic(const HelpTopicText& topic);

    platform::ScrolledPicture pane;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace orvex::help
