/*
 * Converts between doubles and the program's number texts. For formatting, toDecimal has
 * std::to_chars round the magnitude to a fixed count of significant digits and splits the result
 * into a digit string and a decimal exponent. general, fixedText and scientificText then lay those
 * digits out, each with its own rounding and exponent rules. For parsing, blanks are removed,
 * numericPrefix finds the numeric start by hand, and std::from_chars reads it. roundTo chains
 * fixedText and readNumber, and labelText builds on roundTo and generalText.
 */
#include "base/NumberText.h"

#include "base/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace orvex::numtext {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A finite value as decimal digits d[0..n) and exponent e, value = d0.d1d2... x 10^e.
struct Decimal {
    bool negative = false;
    std::string digits; // significant digits, first one non-zero (or "0" for zero)
    // Power of ten of the first digit: 1234.5 has exponent 3.
    int exponent = 0;
};

// Infinity and NaN throw OverflowError. Zero gives the digits "0" with negative left false, so
// -0.0 formats like 0. Any other value goes through scientific to_chars with significant - 1
// decimals: 1234.5 at 15 digits gives "1.23450000000000e+03", split into the digits
// "123450000000000" and exponent 3.
Decimal toDecimal(double value, int significant) {
    if (!std::isfinite(value))
        throw OverflowError("Overflow");
    Decimal d;
    if (value == 0.0) {
        d.digits = "0";
        return d;
    }
    d.negative = value < 0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string s(buf, res.ptr);
    auto epos = s.find('e');
    std::string mant = s.substr(0, epos);
    d.exponent = std::atoi(s.c_str() + epos + 1);
    for (char c : mant)
        if (isDigit(c))
            d.digits.push_back(c);
    // Rounding the largest doubles up would give a text that reads back as too large for a double:
    // those few take the rounding toward zero instead.
    if (d.exponent == std::numeric_limits<double>::max_exponent10) {
        double back = 0;
        // The digits are read as an integer times 10^(exponent - significant + 1): for the largest
        // double at 15 digits this is "179769313486232e294", which overflows.
        const std::string text = d.digits + "e" + std::to_string(d.exponent - significant + 1);
        if (std::from_chars(text.data(), text.data() + text.size(), back).ec ==
            std::errc::result_out_of_range) {
            // Subtracts one from the last digit, borrowing through trailing zeros that become
            // nines: ...232 becomes ...231, and ...30 becomes ...29.
            std::size_t k = d.digits.size();
            while (k > 0 && d.digits[k - 1] == '0')
                d.digits[--k] = '9';
            --d.digits[k - 1];
        }
    }
    return d;
}

void stripTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

std::string general(double value, int significant, int maxExponent, bool signBlank) {
    Decimal d = toDecimal(value, significant);
    std::string out;
    if (d.negative)
        out = "-";
    else if (signBlank)
        out = " ";
    if (d.digits == "0")
        return out + "0";
    stripTrailingZeros(d.digits);
    const int e = d.exponent;
    // Exponent form applies outside 1E-4 up to below 10^maxExponent, and the exponent is padded to
    // two digits: 1e-5 gives "1E-05", and 1.5e15 at 15 digits gives "1.5E+15".
    if (e < -4 || e >= maxExponent) {
        out += d.digits[0];
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        out += e < 0 ? "E-" : "E+";
        std::string ex = std::to_string(std::abs(e));
        if (ex.size() < 2)
            ex = "0" + ex;
        return out + ex;
    }
    // Plain form puts the point after digit e: digits "12345" at exponent 1 give "12.345", and
    // "12" at exponent 3 is padded with zeros to "1200".
    if (e >= 0) {
        std::string intPart = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), e + 1));
        while (static_cast<int>(intPart.size()) < e + 1)
            intPart += '0';
        out += intPart;
        if (static_cast<int>(d.digits.size()) > e + 1)
            out += "." + d.digits.substr(e + 1);
        return out;
    }
    // Below 1 the integer zero is left out and -e - 1 zeros follow the point: 0.025 (digits "25",
    // exponent -2) gives ".025".
    return out + "." + std::string(-e - 1, '0') + d.digits;
}

std::string withoutBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isBlank(c))
            s.push_back(c);
    return s;
}

// The longest numeric prefix of blank-free text, in the form from_chars reads ("e" for the exponent),
// and where in the text it ends.
struct NumericPrefix {
    std::string num;
    std::size_t end = 0;
    bool anyDigit = false;
};

// Takes an optional sign, digits, then a point with digits, and needs at least one digit in all.
// An E, e, D or d is taken only when a digit follows its optional sign, and it is written as "e"
// for from_chars. Otherwise end stays before the letter, so "1E" ends after "1".
NumericPrefix numericPrefix(const std::string& s) {
    NumericPrefix p;
    std::string& num = p.num;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    while (i < s.size() && isDigit(s[i])) {
        num.push_back(s[i++]);
        p.anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            num.push_back(s[i++]);
            p.anyDigit = true;
        }
    }
    p.end = i;
    // With no mantissa digit ("-", ".") no exponent is looked for.
    if (!p.anyDigit)
        return p;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex.push_back(s[j++]);
        bool expDigit = false;
        while (j < s.size() && isDigit(s[j])) {
            ex.push_back(s[j++]);
            expDigit = true;
        }
        if (expDigit) {
            num += ex;
            p.end = j;
        }
    }
    return p;
}

} // namespace

bool isNumberText(std::string_view text) {
    const std::string s = withoutBlanks(text);
    const NumericPrefix p = numericPrefix(s);
    // The prefix must use up the whole blank-free text, so "12abc" and "1E" give false.
    return p.anyDigit && p.end == s.size();
}

double readNumber(std::string_view text) {
    const NumericPrefix prefix = numericPrefix(withoutBlanks(text));
    if (!prefix.anyDigit)
        return 0.0;
    const std::string& num = prefix.num;
    const char* first = num.c_str();
    bool negative = false;
    // from_chars does not accept a leading '+', so the sign is taken off here and put back on the
    // result.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    double v = 0.0;
    auto res = std::from_chars(first, num.c_str() + num.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; only a magnitude too large for a double is an error.
        const auto epos = num.find('e');
        // A minus after the exponent letter means the value is too small, and it reads as 0, as
        // "1e-400" does.
        if (epos != std::string::npos && num.find('-', epos) != std::string::npos)
            return 0.0;
        throw OverflowError("Overflow");
    }
    // Any other from_chars failure also reads as 0.
    if (res.ec != std::errc())
        return 0.0;
    return negative ? -v : v;
}

std::string generalText(double value, bool signBlank) {
    return general(value, 15, 15, signBlank);
}

// The float is widened and shown to 7 digits, which hides its binary error: 0.1f is
// 0.100000001490116... as a double and prints as " .1".
std::string generalTextSingle(float value, bool signBlank) {
    return general(static_cast<double>(value), 7, 7, signBlank);
}

std::string fixedText(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    Decimal d = toDecimal(value, 15);
    // Scaled integer N = round(|value| x 10^decimals), built from the significant digits.
    std::string n;
    if (d.digits != "0") {
        // For 2.675 with 2 decimals, the digits are "267500000000000" with exponent 0, so keep is
        // 3. n is "267", and the next digit '5' rounds it up to "268", which gives "2.68".
        const int keep = d.exponent + decimals + 1; // digits of weight >= 10^-decimals
        if (keep >= static_cast<int>(d.digits.size())) {
            // When all digits fit, zeros pad out the places down to 10^-decimals.
            n = d.digits + std::string(keep - d.digits.size(), '0');
        } else if (keep >= 0) {
            // With keep 0, n starts empty but may still round up: 0.006 with 2 decimals gives n
            // "1", so "0.01". A negative keep (0.0004 with 2) leaves n empty, which reads as 0.
            n = d.digits.substr(0, keep);
            if (d.digits[keep] >= '5') {
                int k = static_cast<int>(n.size()) - 1;
                // The carry runs through trailing nines: "999" becomes "000", then "1000" when the
                // carry runs off the front.
                while (k >= 0 && n[k] == '9')
                    n[k--] = '0';
                if (k < 0)
                    n = "1" + n;
                else
                    ++n[k];
            }
        }
    }
    if (n.empty())
        n = "0";
    // Leading zeros give at least one integer digit: n "1" with 2 decimals becomes "001", so
    // "0.01".
    while (static_cast<int>(n.size()) < decimals + 1)
        n = "0" + n;
    std::string intPart = n.substr(0, n.size() - decimals);
    std::string frac = n.substr(n.size() - decimals);
    // A value that rounds to all zeros drops its minus: -0.001 with 2 decimals gives "0.00".
    bool allZero = n.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !allZero) ? "-" : "";
    out += intPart;
    if (decimals > 0)
        out += "." + frac;
    return out;
}

std::string scientificText(double value) {
    // Three significant digits are laid out as d.dd: 0.0000123 gives "1.23E-05", and -0.0 gives
    // "0.00E+00".
    Decimal d = toDecimal(value, 3);
    if (d.digits == "0")
        return "0.00E+00";
    std::string digits = d.digits + std::string(3 - std::min<std::size_t>(3, d.digits.size()), '0');
    std::string exponent = std::to_string(std::abs(d.exponent));
    if (exponent.size() < 2)
        exponent.insert(0, "0");
    return std::string(d.negative ? "-" : "") + digits[0] + "." + digits.substr(1, 2) + "E" +
           (d.exponent < 0 ? "-" : "+") + exponent;
}

double roundTo(double value, int decimals) {
    return readNumber(fixedText(value, decimals));
}

std::string labelText(double value, int decimals) {
    return generalText(roundTo(value, decimals), true);
}

long roundHalfEven(double value) {
    // Infinite values, NaN and magnitudes above 9.2e18, just below 2^63, throw OverflowError
    // before the cast.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18)
        throw OverflowError("Overflow");
    double r = std::floor(value);
    double diff = value - r;
    // An exact half goes up only from an odd floor: 2.5 has floor 2 and stays 2, and 3.5 goes to
    // 4. -2.5 has floor -3, which is odd (fmod gives -1), so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    return static_cast<long>(r);
}

} // namespace orvex::numtext
