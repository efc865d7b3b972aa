#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace qvx::engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct FormatCase {
    double value;
    int digits;
    const char* text;
};

TEST(FormatGeneral, ExactDigitsHalfAwayFromZero) {
    const FormatCase cases[] = {
        {double(1059.46313476563f), 15, "1059.46313476563"},  // 1059.463134765625: a half
        {double(943.874328613281f), 15, "943.874328613281"},
        {1000.0999755859375, 15, "1000.09997558594"},
        {0.5, 15, "0.5"},
        {1000, 15, "1000"},
        {-2.5, 15, "-2.5"},
        {0, 15, "0"},
        {0.1, 15, "0.1"},
        {1e-5, 15, "0.00001"},
        {1e-6, 15, "1E-6"},
        {-1.5e-7, 15, "-1.5E-7"},
        {1e15, 15, "1E15"},
        {999999999999999.0, 15, "999999999999999"},
        {999999999999999.9, 15, "1E15"},  // rounding carries into the next power of ten
        {1.5e20, 15, "1.5E20"},
        {22000, 15, "22000"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {34.5, 7, "34.5"},
        {double(1059.46313476563f), 7, "1059.463"},
        {12345678, 7, "1.234568E7"},
        {9999999.5, 7, "1E7"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.digits), c.text) << c.value << " at " << c.digits;
    EXPECT_EQ(FormatGeneral(1059.463134765625), "1059.46313476563");
}

TEST(FormatGeneral, NonFiniteValuesHaveAText) {
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatGeneral(std::nan("")), "NAN");
}

TEST(StrToFloat, AcceptsTheStrictForm) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},      {"  12  ", 12}, {"+1.5", 1.5}, {"-.5", -0.5}, {"5.", 5},    {"1e3", 1000},
        {"1E-3", 0.001}, {"1e+3", 1000}, {"-0", 0},     {"1e-400", 0}, {"0.1", 0.1}, {"1E15", 1e15},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text), value) << text;
}

TEST(StrToFloat, RejectsEverythingElseWithTheMessage) {
    const char* cases[] = {"",     " ",    ".",   "-",   "1..2", "1,5", "e5",  "1e",    "1e+",
                           "1e5.", "0x10", "inf", "nan", "1 2",  "--1", "+-1", "1e400", "1.5f"};
    for (const char* text : cases) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(StrToInt, ReadsWholeNumbersInRange) {
    EXPECT_EQ(StrToInt("-6"), -6);
    EXPECT_EQ(StrToInt(" 7 "), 7);
    EXPECT_EQ(StrToInt("+3"), 3);
    EXPECT_EQ(StrToInt("2147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    for (const char* text : {"", "-", "+", "2.5", "1e3", "2147483648", "abc", "+-1", "1 2"})
        EXPECT_THROW(StrToInt(text), IntegerConversionError) << text;
    EXPECT_STREQ(IntegerConversionError("x").what(), "'x' is not a valid integer value");
}

TEST(ParseNumber, SinglePrecisionAndTheCommaRule) {
    EXPECT_EQ(ParseNumber("1000.1"), 1000.0999755859375f);
    EXPECT_EQ(double(ParseNumber("1000.1")), 1000.0999755859375);
    EXPECT_EQ(ParseNumber("1,5"), 1.5f);
    EXPECT_EQ(ParseNumber(" 2,5e1 "), 25.0f);
    EXPECT_THROW(ParseNumber("1.000,5"), ConversionError);  // becomes 1.000.5
    EXPECT_THROW(ParseNumber("1,,5"), ConversionError);
    EXPECT_THROW(ParseNumber("1e39"), OverflowError);
    EXPECT_EQ(ParseNumber("3.40282346638529E38"), FLT_MAX);  // rounds to the largest single
}

struct ValidateCase {
    const char* text;
    float minimum, maximum;
    int decimals;
    float fallback;
    const char* result;
};

TEST(ValidateEdit, FallbackClampRound) {
    const ValidateCase cases[] = {
        // run length
        {"1,5", 0.1f, kInf, 4, 1, "1.5"},
        {"1.5", 0.1f, kInf, 4, 1, "1.5"},
        {"0", 0.1f, kInf, 4, 1, "0.1"},
        {"", 0.1f, kInf, 4, 1, "1"},
        {"1.000,5", 0.1f, kInf, 4, 1, "1"},
        {"1e39", 0.1f, kInf, 4, 1, "1"},
        {"300000", 0.1f, kInf, 4, 1, "300000"},  // scaled beyond 32 bits
        {"1.23456", 0.1f, kInf, 4, 1, "1.2346"},
        // level
        {"-2.5", -100, 0, 0, 0, "-2"},
        {"-3.5", -100, 0, 0, 0, "-4"},
        {"5", -100, 0, 0, 0, "0"},
        {"-150", -100, 0, 0, 0, "-100"},
        {"loud", -100, 0, 0, 0, "0"},
        // frequency at 44100 and 48000 Hz
        {"1000.1", 0.1f, 22050, 5, 1000, "1000.09998"},
        {"440", 0.1f, 22050, 5, 1000, "440"},
        {"0.05", 0.1f, 22050, 5, 1000, "0.1"},
        {"30000", 0.1f, 22050, 5, 1000, "22050"},
        {"22000", 0.1f, 24000, 5, 1000, "22000"},
        {"x", 0.1f, 22050, 5, 1000, "1000"},
        // depth and modulation phase
        {"33.33333", 0, 100, 4, 100, "33.3333"},
        {"150", 0, 100, 4, 100, "100"},
        {"-10", 0, kInf, 4, 0, "0"},
        {"720", 0, kInf, 4, 0, "720"},
    };
    for (const ValidateCase& c : cases)
        EXPECT_EQ(ValidateEdit(c.text, c.minimum, c.maximum, c.decimals, c.fallback), c.result)
            << "'" << c.text << "'";
}

TEST(Round, HalfToEven) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},       {1.5, 2},
        {2.5, 2},       {-0.5, 0},
        {-1.5, -2},     {-2.5, -2},
        {2.4999, 2},    {2.5001, 3},
        {5512.5, 5512}, {2.2e9 + 0.5, 2.2e9},
        {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
    EXPECT_EQ(RoundToInt32(44100.5), 44100);
    EXPECT_EQ(RoundToInt32(-3.5), -4);
    EXPECT_EQ(RoundToInt32(3e10), INT32_MAX);
    EXPECT_EQ(RoundToInt32(-3e10), INT32_MIN);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

}  // namespace
}  // namespace qvx::engine