#pragma once
#include <string>
#include <string_view>

// Every rule for numbers in text lives here: nothing else in ORVEX parses or formats a number that
// a user sees or a file holds. None of it depends on the process locale: "." always, no grouping.
namespace orvex::numtext {

/// Reads a number by the program's rule: blanks, tabs and line breaks anywhere are ignored, then the
/// longest numeric prefix with "." as decimal point and an optional exponent ("E" or "D"); text with
/// no numeric prefix reads 0 ("- 1" -> -1, "12abc" -> 12, "1E-3" -> 0.001, "" -> 0).
/// Throws OverflowError when the value does not fit a double.
double readNumber(std::string_view text);

/// True when the whole text, blanks ignored, is one number as readNumber reads it ("12", " -.5",
/// "1E-3"); false for empty text, "abc", "12abc" or "1E".
bool isNumberText(std::string_view text);

/// The general number text of a Double: shortest form of at most 15 significant digits, no trailing
/// zeros, no zero before the point of a magnitude below 1, exponent form ("1E-05", "1.5E+15") below
/// 0.0001 and from 1E+15. With signBlank a non-negative value starts with one blank (" .25").
std::string generalText(double value, bool signBlank = true);

/// The general number text of a Single: as generalText with 7 significant digits and exponent form
/// from 1E+07.
std::string generalTextSingle(float value, bool signBlank = true);

/// Fixed decimals, halves rounded away from zero, zero before the point kept ("0.250", "-1.500").
/// The value is first taken to 15 significant digits, so 2.675 rounds to 2.68 as the user typed it.
std::string fixedText(double value, int decimals);

/// Scientific form with two decimals and at least two exponent digits ("1.23E-05", "-4.50E+12",
/// "0.00E+00").
std::string scientificText(double value);

/// Rounds through text: fixedText read back, so the result is the double nearest the decimal number.
double roundTo(double value, int decimals);

/// The result-label form: the value rounded to `decimals`, then the general text with the sign blank
/// (0.25 -> " .25", 100 -> " 100", -500 -> "-500").
std::string labelText(double value, int decimals);

/// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long roundHalfEven(double value);

/// The value as a 32-bit float holds it.
inline float toSingle(double value) {
    return static_cast<float>(value);
}

} // namespace orvex::numtext
