#include "storage/windows1252.h"

#include <gtest/gtest.h>

namespace qvx::storage {
namespace {

struct Case {
    const char* utf8;
    const char* windows1252;
};

TEST(Windows1252, ConvertsUtf8CharacterByCharacter) {
    const Case cases[] = {
        {"1000 Hz", "1000 Hz"},
        {"caf\u00e9", "caf\xe9"},
        {"\u20ac\u2122\u0178", "\x80\x99\x9f"},  // characters of the 0x80-0x9F range
        {"\u00ff\u00a0", "\xff\xa0"},
        {"\u4e2d\u6587", "??"},   // outside the code page
        {"a\U0001F600b", "a?b"},  // four-byte sequence
        {"\xc2\x80", "?"},        // a control character Windows-1252 has no byte for
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252) << c.utf8;
}

TEST(Windows1252, MalformedUtf8BecomesOneQuestionMarkPerByte) {
    const Case cases[] = {
        {"\xc3", "?"},                 // cut short
        {"\xe2\x82", "??"},            // cut short
        {"\xc3x", "?x"},               // continuation missing
        {"\xc0\xaf", "??"},            // overlong slash
        {"\xed\xa0\x80", "???"},       // surrogate
        {"\xf4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\x80", "?"},                 // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252) << c.utf8;
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "\u20ac");
    EXPECT_EQ(Windows1252ToUtf8("\xe9"), "\u00e9");
}

}  // namespace
}  // namespace qvx::storage
