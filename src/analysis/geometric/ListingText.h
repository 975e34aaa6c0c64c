#pragma once
#include <string>
#include <vector>

namespace orvex {

/// One text of a listing line and where it starts: at a column (counted from 1 in average character
/// widths; a cursor already past it starts the text at that column of the next line), or in a print
/// zone of 14 columns, reached by moving to the next zone once per zone from the previous item, so that
/// a long item pushes the next one a zone further.
struct ListingItem {
    enum class At { Column, Zone };
    At at = At::Column;
    int position = 1;
    std::string text;
};

/// One printed line; a line without items is a blank line.
struct ListingLine {
    std::vector<ListingItem> items;
    bool bold = false;
    bool underline = false;
    bool warning = false; // printed in light red
};

using Listing = std::vector<ListingLine>;

/// A listing and whether the command that built it failed; the lines are those printed before the
/// failure, and the status says what failed.
struct ListingResult {
    Listing lines;
    bool failed = false;
    std::string status;
};

inline ListingItem atColumn(int column, std::string text) {
    return {ListingItem::At::Column, column, std::move(text)};
}

inline ListingItem inZone(int zone, std::string text) {
    return {ListingItem::At::Zone, zone, std::move(text)};
}

/// A value printed as a number: the general number text with a blank for a plus sign and one
/// trailing blank.
std::string listedNumber(double value);

} // namespace orvex
