/*
 * Splits file bytes into comma-separated items, counting lines, and turns items into checked
 * numbers, whole numbers, singles and texts; it also formats values back into item texts.
 * ItemReader::next yields one RawItem at a time, take demands one more, and atEnd tells whether
 * only blanks are left. slotItem and slotText convert between record glass strings and FileItems,
 * so that a save reads back alike.
 */
#include "files/FileItems.h"

#include "base/NumberText.h"

#include <cfloat>
#include <cmath>

namespace orvex::files {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number item: blanks around it, an optional sign, digits with an optional point (a zero before the
// point may be missing), an optional exponent. Its value is then read by the program's number rule.
bool looksLikeNumber(std::string_view s) {
    // "  -.5E+3 ", "1." and "2D-4" pass. ".", "1E" and "1 2" fail, the last because a non-blank
    // follows the trailing blanks.
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && isBlank(s[i]))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    while (i < n && isDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        bool expDigits = false;
        while (i < n && isDigit(s[i])) {
            ++i;
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    while (i < n && isBlank(s[i]))
        ++i;
    return i == n;
}

bool isEmptyItem(const RawItem& item) {
    // A quoted empty text is not an empty item.
    return !item.quoted && item.text.find_first_not_of(" \t") == std::string::npos;
}

double readValue(const RawItem& item) {
    // A quoted item is never a number; a value too large to read becomes an invalid-file error.
    if (item.quoted || !looksLikeNumber(item.text))
        throw InvalidFileError("Not a number: " + item.text);
    try {
        return numtext::readNumber(item.text);
    } catch (const OverflowError&) {
        throw InvalidFileError("Number too large: " + item.text);
    }
}

} // namespace

ItemReader::ItemReader(std::string_view bytes) : m_bytes(bytes) {
    // A leading UTF-8 byte order mark is skipped so that the first item reads cleanly.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (m_bytes.starts_with(kByteOrderMark))
        m_bytes.remove_prefix(kByteOrderMark.size());
}

std::optional<RawItem> ItemReader::next() {
    const std::size_t size = m_bytes.size();
    // After a trailing comma one more empty item is returned even at the end, e.g. "1," yields "1"
    // and then an empty item ending the line.
    if (m_pos >= size && !m_afterComma)
        return std::nullopt;
    RawItem item;
    item.line = m_line;
    while (m_pos < size && isBlank(m_bytes[m_pos]))
        ++m_pos;
    // An item is searched for its end no further than the longest one taken, so that a huge file
    // is refused in the time it takes to read that much of it.
    const auto tooLong = [&] {
        throw OverlongTextError("Line " + std::to_string(item.line) + ": an item is longer than " +
                                std::to_string(kMaxNotesBytes) + " characters.");
    };
    if (m_pos < size && m_bytes[m_pos] == '"') {
        const std::size_t start = m_pos + 1;
        std::size_t end = start;
        std::size_t breaks = 0;
        // No quote can be escaped, so the text ends at the next quote. A CR LF pair counts once in
        // both length and breaks, as textLength counts it.
        for (std::size_t length = 0; end < size && m_bytes[end] != '"'; ++end, ++length) {
            if (length == kMaxNotesBytes)
                tooLong();
            if (isLineEnd(m_bytes[end])) {
                ++breaks;
                if (m_bytes[end] == '\r' && end + 1 < size && m_bytes[end + 1] == '\n')
                    ++end;
            }
        }
        if (end >= size)
            throw InvalidFileError("A text item has no closing quote");
        item.text = std::string(m_bytes.substr(start, end - start));
        item.quoted = true;
        // Line breaks inside the quotes move the line count on.
        m_line += breaks;
        m_pos = end + 1;
        // Anything between the closing quote and the next comma or line end is dropped:
        // `"abc"xyz,` gives abc.
        while (m_pos < size && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
    } else {
        const std::size_t start = m_pos;
        // The scan stops one byte past the limit, so reaching that byte means the item is too
        // long.
        const std::size_t stop = size - start > kMaxNotesBytes ? start + kMaxNotesBytes + 1 : size;
        while (m_pos < stop && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
        if (m_pos - start > kMaxNotesBytes)
            tooLong();
        item.text = std::string(m_bytes.substr(start, m_pos - start));
        // No writer puts a double quote inside an unquoted item; as a glass name it could not be
        // written back.
        if (item.text.find('"') != std::string::npos)
            throw InvalidFileError("A double quote inside an item: " + item.text);
    }
    m_afterComma = false;
    // CR LF, a lone CR and a lone LF each end one line.
    if (m_pos >= size) {
        item.endsLine = true;
    } else if (m_bytes[m_pos] == ',') {
        ++m_pos;
        m_afterComma = true;
    } else {
        item.endsLine = true;
        if (m_bytes[m_pos] == '\r' && m_pos + 1 < size && m_bytes[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }
    return item;
}

RawItem ItemReader::take() {
    auto item = next();
    if (!item)
        throw InvalidFileError("The file ends too early");
    return *item;
}

bool ItemReader::atEnd() const {
    // After a comma an item still follows, even an empty one; trailing blanks and blank lines are
    // allowed.
    if (m_afterComma)
        return false;
    for (std::size_t i = m_pos; i < m_bytes.size(); ++i)
        if (!isBlank(m_bytes[i]) && !isLineEnd(m_bytes[i]))
            return false;
    return true;
}

std::size_t textLength(std::string_view text) {
    // "a\r\nb" has length 3.
    std::size_t length = text.size();
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n')
            --length;
    return length;
}

void checkTextLength(std::string_view text, std::size_t limit, std::size_t line, std::string_view what) {
    if (textLength(text) <= limit)
        return;
    std::string message = std::string(what) + " longer than " + std::to_string(limit) + " characters.";
    if (line > 0)
        message = "Line " + std::to_string(line) + ": " + message;
    else if (!message.empty() && message[0] >= 'a' && message[0] <= 'z')
        message[0] = static_cast<char>(message[0] - 'a' + 'A');
    throw OverlongTextError(message);
}

double numberField(const RawItem& item) {
    // An empty item reads as 0.
    return isEmptyItem(item) ? 0.0 : readValue(item);
}

float singleField(const RawItem& item) {
    const double v = numberField(item);
    // A finite value beyond the float range is refused rather than turned into an infinite single.
    if (std::fabs(v) > FLT_MAX)
        throw InvalidFileError("Number too large: " + item.text);
    return static_cast<float>(v);
}

long wholeField(const RawItem& item, long lo, long hi) {
    const double v = numberField(item);
    // The range is checked with a half margin before rounding so that the rounding gets a value
    // near the range. NaN fails here. For 0..6, 6.5 rounds half-even to 6 and is taken; 6.6 fails.
    if (!(v >= static_cast<double>(lo) - 0.5 && v <= static_cast<double>(hi) + 0.5))
        throw InvalidFileError("Whole number out of range: " + item.text);
    const long w = numtext::roundHalfEven(v);
    if (w < lo || w > hi)
        throw InvalidFileError("Whole number out of range: " + item.text);
    return w;
}

FileItem numberOrTextField(const RawItem& item) {
    // A quoted item stays text even when it reads as digits.
    if (item.quoted)
        return FileItem::ofText(item.text);
    if (isEmptyItem(item))
        return {};
    if (looksLikeNumber(item.text))
        return FileItem::ofNumber(readValue(item));
    return FileItem::ofText(item.text);
}

FileItem glassNameField(const RawItem& item) {
    // Length is checked before the item is classed, and the message names the item's line.
    checkTextLength(item.text, kMaxNameBytes, item.line, "a glass name is");
    return numberOrTextField(item);
}

std::string numberItem(double value) {
    return numtext::generalText(value, false);
}

std::string singleItem(float value) {
    // Seven digits do not tell every pair of neighbouring singles apart: a text may read back as a
    // neighbour whose own text differs (1E+28 reads as 9.999999E+27). Such a value is written as the
    // neighbour it reads back as, so that the next save writes the same text.
    std::string text = numtext::generalTextSingle(value, false);
    // At most four rounds; once a text reproduces itself it is kept.
    for (int step = 0; step < 4; ++step) {
        const std::string again =
            numtext::generalTextSingle(static_cast<float>(numtext::readNumber(text)), false);
        if (again == text)
            break;
        text = again;
    }
    return text;
}

std::string textItem(std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        throw OrvexError("A text holds a double quote, which no file item can hold: " + std::string(text));
    return "\"" + std::string(text) + "\"";
}

std::string fileItemText(const FileItem& item) {
    switch (item.kind) {
    case FileItem::Kind::Number:
        return numberItem(item.number);
    case FileItem::Kind::Text:
        return textItem(item.text);
    case FileItem::Kind::Empty:
        break;
    }
    return {};
}

// A number only when it formats back to the same text: "12" becomes 12, while "1.50" and an
// overflowing value stay text.
FileItem slotItem(const std::string& slot) {
    if (slot.empty())
        return {};
    if (looksLikeNumber(slot)) {
        try {
            const double v = numtext::readNumber(slot);
            if (numtext::generalText(v, false) == slot)
                return FileItem::ofNumber(v);
        } catch (const OverflowError&) {
        }
    }
    return FileItem::ofText(slot);
}

std::string slotText(const FileItem& item) {
    switch (item.kind) {
    case FileItem::Kind::Number:
        return numtext::generalText(item.number, false);
    case FileItem::Kind::Text:
        return item.text;
    case FileItem::Kind::Empty:
        break;
    }
    return {};
}

} // namespace orvex::files
