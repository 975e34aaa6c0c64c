#pragma once
#include "base/Errors.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The item syntax shared by the design file and its older layouts: items separated by a comma or a line
// end, texts in double quotes (which may span lines), numbers in the general number form.
namespace orvex::files {

/// A file whose content does not fit its layout; the commands show "Invalid File".
class InvalidFileError : public OrvexError {
  public:
    using OrvexError::OrvexError;
};

/// A text item longer than the program writes for its field. Its text names the line and is shown
/// under "Invalid File", since the file looks whole and the user could not tell what is wrong.
class OverlongTextError : public InvalidFileError {
  public:
    using InvalidFileError::InvalidFileError;
};

/// The longest notes text a design file holds, as textLength counts it; also the longest item of any
/// kind a reader takes.
inline constexpr std::size_t kMaxNotesBytes = 65536;
/// The longest glass or material name a file holds, as textLength counts it.
inline constexpr std::size_t kMaxNameBytes = 256;

/// The length of a text against the bounds above: its bytes, with each line break ("\r\n", "\n" or "\r")
/// counted once. A file's notes count the same whichever line breaks it holds, and the same again once
/// the writer has turned every break into CR LF, so that notes a reader takes are notes the writer takes.
std::size_t textLength(std::string_view text);

/// Throws OverlongTextError naming the item's line and `what` (the notes, a glass name) when the item
/// is longer than `limit` by textLength; a writer checks its texts by the same bounds.
void checkTextLength(std::string_view text, std::size_t limit, std::size_t line, std::string_view what);

/// One item as the file holds it.
struct RawItem {
    std::string text;      // a quoted item without its quotes, any other item as it stands
    bool quoted = false;   // began with a double quote
    bool endsLine = false; // followed by a line end or the end of the file, not by a comma
    std::size_t line = 0;  // the physical line the item starts on, from 1
};

/// A number-or-text item: a field whose record element holds a number, a text or nothing at all.
struct FileItem {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;

    static FileItem ofNumber(double value) { return {Kind::Number, value, {}}; }
    static FileItem ofText(std::string value) { return {Kind::Text, 0, std::move(value)}; }

    bool operator==(const FileItem&) const = default;
};

/// Reads the items of a file one after another; "\r\n", "\n" and "\r" all end a line. A UTF-8
/// byte-order mark at the start of the file, which some editors write, is skipped.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes);

    /// The next item, or nothing at the end of the file. Throws InvalidFileError for a text item whose
    /// closing quote is missing, or an unquoted item that holds a double quote; OverlongTextError for
    /// an item longer than kMaxNotesBytes by textLength, which is not copied.
    std::optional<RawItem> next();
    /// The next item; throws InvalidFileError at the end of the file.
    RawItem take();
    /// True when only blanks and line ends are left.
    bool atEnd() const;

  private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    bool m_afterComma = false;
};

/// The item as a number: empty reads 0. Throws InvalidFileError for a text, or a value that does not fit
/// a double.
double numberField(const RawItem& item);
/// The item as a single-precision number; throws InvalidFileError also beyond the single range.
float singleField(const RawItem& item);
/// The item as a whole number, halves to the even neighbour; throws InvalidFileError outside lo..hi.
long wholeField(const RawItem& item, long lo, long hi);
/// The item by the number-or-text rule: quoted = text, unquoted number = number, other unquoted text =
/// text, nothing = empty.
FileItem numberOrTextField(const RawItem& item);

/// A glass slot of a surface: numberOrTextField of the item. Throws OverlongTextError naming its line for a
/// name longer than kMaxNameBytes.
FileItem glassNameField(const RawItem& item);

/// The general number form of a double-precision field, without the sign blank. Throws OverflowError
/// for a value that is not finite.
std::string numberItem(double value);
/// The general number form of a single-precision field.
std::string singleItem(float value);
/// The text between double quotes. Throws OrvexError for a text holding a double quote, which would end
/// the item early.
std::string textItem(std::string_view text);
/// A number-or-text item: a number item, a text item, or nothing.
std::string fileItemText(const FileItem& item);

/// The item a record's glass slot holds: nothing for an empty text, the number for the plain number text
/// of a number ("0", "36"), a text otherwise.
FileItem slotItem(const std::string& slot);
/// The record's text of a slot: the plain number text of a number, the text, or an empty text.
std::string slotText(const FileItem& item);

} // namespace orvex::files
