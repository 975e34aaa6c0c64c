#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::help {

enum class HelpColour { Black, Blue, Red };

/// One step of printing a topic onto the help page.
struct HelpPageOp {
    enum class Kind {
        Caption, ///< set the viewer's caption to `text`
        Clear,   ///< erase the page and go back to its top left corner
        Bold,    ///< switch bold to `bold`
        Colour,  ///< set the text colour to `colour`
        Line     ///< print `text` (empty: an empty line) and go to the start of the next line
    };
    Kind kind = Kind::Line;
    std::string text;
    bool bold = false;
    HelpColour colour = HelpColour::Black;

    bool operator==(const HelpPageOp&) const = default;
};

/// A topic: the fixed sequence of page operations that prints it. The step functions add one
/// operation; the layout functions add the common arrangement of titles, sections and sub-headings.
class HelpTopicText {
  public:
    const std::vector<HelpPageOp>& ops() const { return m_ops; }

    void caption(std::string_view text);
    void clear();
    void bold(bool on);
    void colour(HelpColour colour);
    void line(std::string_view text = {});

    /// Caption, then a cleared page: how every topic but one starts.
    void begin(std::string_view captionText);
    /// An empty line, then in bold black: `blanks` blanks, "--  ", the title, "  -- ".
    void title(int blanks, std::string_view titleText);
    /// An empty line, then the heading in bold blue; black regular text follows.
    void section(std::string_view heading);
    /// An empty line, then the sub-heading in bold in the colour; black regular text follows.
    void subheading(std::string_view text, HelpColour colour = HelpColour::Red);

  private:
    std::vector<HelpPageOp> m_ops;
};

/// A key of the help viewer and the topic it prints; a topic that is not written yet has none and
/// shows an empty page.
struct HelpKey {
    std::string_view key;
    HelpTopicText (*topic)();
};

/// Every key the viewer knows, in the order in which it compares them.
const std::array<HelpKey, 22>& helpKeyTable();

/// The first entry whose key equals `key` exactly (same characters, same case), or nullptr.
const HelpKey* findHelpKey(std::string_view key);

/// The topic of `key`; empty (no operation: empty page, empty caption) for a key that matches none
/// or whose topic is not written yet.
HelpTopicText helpTopicText(std::string_view key);

} // namespace orvex::help
