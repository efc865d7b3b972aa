#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qvx::engine {

namespace {

std::string Quoted(std::string_view text, std::string_view tail) {
    std::string message = "'";
    message.append(text);
    message.append("' ");
    message.append(tail);
    return message;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The decimal magnitude of a valid unsigned number text, used only to tell an
// overflow from an underflow: positive means at least 1.
long long DecimalMagnitude(std::string_view number) {
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!seenNonZero && c == '0') {
            if (seenPoint) --magnitude;
        } else if (!seenNonZero) {
            seenNonZero = true;
            if (!seenPoint) ++magnitude;
        } else if (!seenPoint) {
            ++magnitude;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000LL);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent;
}

// Checks the strict grammar of an unsigned number: digits with at most one
// point, at least one digit, then an optional exponent.
bool IsStrictNumber(std::string_view number) {
    size_t i = 0;
    int digits = 0;
    bool point = false;
    for (; i < number.size(); ++i) {
        if (IsDigit(number[i])) {
            ++digits;
        } else if (number[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == number.size()) return true;
    if (number[i] != 'e' && number[i] != 'E') return false;
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    if (i == number.size()) return false;
    return std::all_of(number.begin() + static_cast<std::ptrdiff_t>(i), number.end(), IsDigit);
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(Quoted(text, "is not a valid floating point value")) {}

IntegerConversionError::IntegerConversionError(std::string_view text)
    : std::runtime_error(Quoted(text, "is not a valid integer value")) {}

OverflowError::OverflowError() : std::runtime_error("Floating point overflow") {}

double StrToFloat(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (!IsStrictNumber(number)) throw ConversionError(text);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (DecimalMagnitude(number) > 0) throw ConversionError(text);
        value = 0;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        throw ConversionError(text);
    }
    return negative ? -value : value;
}

int32_t StrToInt(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    const bool plus = !number.empty() && number.front() == '+';
    if (plus) number.remove_prefix(1);  // from_chars takes no plus sign
    const bool minus = !plus && !number.empty() && number.front() == '-';
    const std::string_view digits = minus ? number.substr(1) : number;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        throw IntegerConversionError(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) throw IntegerConversionError(text);
    return value;
}

float ParseNumber(std::string_view text) {
    double value = 0;
    if (text.find(',') == std::string_view::npos) {
        value = StrToFloat(text);
    } else {
        std::string pointed(text);
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        value = StrToFloat(pointed);
    }
    const float single = static_cast<float>(value);
    if (std::isinf(single)) throw OverflowError();
    return single;
}

std::string ValidateEdit(std::string_view text, float minimum, float maximum, int decimals, float fallback) {
    double value = fallback;
    try {
        value = ParseNumber(text);
    } catch (const std::runtime_error&) {
        value = fallback;
    }
    if (value > maximum) value = maximum;
    if (!(value >= minimum)) value = minimum;
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 15));
    return FormatGeneral(RoundHalfEven(value * scale) / scale);
}

std::string FormatGeneral(double value) { return FormatGeneral(value, 15); }

namespace {

struct DecimalDigits {
    std::string digits;  // significant digits, no trailing zeros
    int exponent;        // decimal exponent of the first digit
};

// The value's digits rounded to `count` significant digits, an exact half
// away from zero. The full expansion is exact: 800 digits exceed the longest
// finite double.
DecimalDigits RoundedDigits(double magnitude, int count) {
    std::array<char, 830> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, 800);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t e = text.find('e');
    std::string all;
    all.push_back(text[0]);
    all.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    std::string digits = all.substr(0, static_cast<size_t>(count));
    if (all[static_cast<size_t>(count)] >= '5') {
        int i = count - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

std::string ScientificText(const DecimalDigits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text.push_back('.');
        text.append(d.digits, 1);
    }
    text.push_back('E');
    text.append(std::to_string(d.exponent));
    return text;
}

std::string FixedText(const DecimalDigits& d) {
    if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    const size_t whole = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

}  // namespace

std::string FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    const int count = std::clamp(significantDigits, 1, 40);
    const DecimalDigits d = RoundedDigits(std::fabs(value), count);
    const bool scientific = d.exponent < -5 || d.exponent >= count;
    const std::string text = scientific ? ScientificText(d) : FixedText(d);
    return value < 0 ? "-" + text : text;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

}  // namespace qvx::engine