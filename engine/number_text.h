#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvx::engine {

// Raised when a text is not a number: "'TEXT' is not a valid floating point value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Raised when a whole-number text is not a 32-bit integer: "'TEXT' is not a valid integer value".
class IntegerConversionError : public std::runtime_error {
public:
    explicit IntegerConversionError(std::string_view text);
};

// Raised when a number is valid text but does not fit the target width.
class OverflowError : public std::runtime_error {
public:
    OverflowError();
};

// The strict conversion: optional blanks around an optional sign, digits with at
// most one point (at least one digit), an optional exponent E[sign]digits.
// Throws ConversionError on anything else and on a value beyond double range;
// a value too small for a double becomes 0.
double StrToFloat(std::string_view text);

// A whole number as the level entries are read: optional blanks around it, an
// optional sign, decimal digits, in 32-bit range. Throws IntegerConversionError.
int32_t StrToInt(std::string_view text);

// Reads a typed number that may use a comma as decimal mark, narrowed to single
// precision. Throws ConversionError, or OverflowError beyond single range.
float ParseNumber(std::string_view text);

// Corrects an entry: fallback on unreadable text, clamp to [minimum, maximum]
// (maximum may be +infinity), round half to even at `decimals` places, and give
// back the general text form.
std::string ValidateEdit(std::string_view text, float minimum, float maximum, int decimals, float fallback);

// The general text form: at most `significantDigits` significant digits taken
// from the exact decimal value, an exact half rounded away from zero, no trailing
// zeros, "." as decimal mark, scientific form ("1E-6", "1.5E20") below 0.00001
// or from 10^significantDigits upwards.
std::string FormatGeneral(double value, int significantDigits);
std::string FormatGeneral(double value);  // 15 significant digits

// Round to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double value);

// RoundHalfEven narrowed to 32 bits; values beyond the range saturate, NaN gives 0.
int32_t RoundToInt32(double value);

}  // namespace qvx::engine