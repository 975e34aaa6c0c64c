#pragma once
#include <string>
#include <string_view>

namespace orvex {

class ControlModel;

/// The window model that owns a set of controls; it hears of every change to one of them.
class ControlOwner {
  public:
    virtual void controlChanged(const ControlModel& control) = 0;

  protected:
    ~ControlOwner() = default;
};

/// The engine-side state of one control of a window: what engine code and other windows may read or
/// write without the window. The Qt control is a view of it. The text is the caption of a label,
/// button, frame, option button or window, or the contents of a text box; the value is the choice of
/// an option button; the list index is the selected item of a drop-down list (-1: none). A setter
/// that changes nothing tells no one.
class ControlModel {
  public:
    ControlModel(ControlOwner& owner, std::string name, std::string text = {}, bool enabled = true,
                 bool visible = true)
        : m_owner(owner), m_name(std::move(name)), m_text(std::move(text)), m_enabled(enabled),
          m_visible(visible) {}
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;

    /// The control's name in the window ("Text1", "Lblfocale").
    const std::string& name() const { return m_name; }

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool value() const { return m_value; }
    void setValue(bool value);
    int listIndex() const { return m_listIndex; }
    void setListIndex(int index);

    /// Puts back the state given, telling the owner once if anything changed.
    void reset(std::string_view text, bool enabled, bool visible, bool value = false, int listIndex = -1);

  private:
    void changed() { m_owner.controlChanged(*this); }

    ControlOwner& m_owner;
    std::string m_name;
    std::string m_text;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_value = false;
    int m_listIndex = -1;
};

inline void ControlModel::setText(std::string_view text) {
    if (m_text == text)
        return;
    m_text = std::string(text);
    changed();
}

inline void ControlModel::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed();
}

inline void ControlModel::setVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

inline void ControlModel::setValue(bool value) {
    if (m_value == value)
        return;
    m_value = value;
    changed();
}

inline void ControlModel::setListIndex(int index) {
    if (m_listIndex == index)
        return;
    m_listIndex = index;
    changed();
}

inline void ControlModel::reset(std::string_view text, bool enabled, bool visible, bool value,
                                int listIndex) {
    if (m_text == text && m_enabled == enabled && m_visible == visible && m_value == value &&
        m_listIndex == listIndex)
        return;
    m_text = std::string(text);
    m_enabled = enabled;
    m_visible = visible;
    m_value = value;
    m_listIndex = listIndex;
    changed();
}

} // namespace orvex
