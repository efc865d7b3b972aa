#include "platform/terminal_text.h"

#include <gtest/gtest.h>

using qvx::platform::EscapeControlCharacters;

TEST(TerminalText, ControlCharactersAreShownEscaped) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text, 1000 Hz", "plain text, 1000 Hz"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"cr\rback\bdel\x7f nul" + std::string(1, '\0'), "cr\\x0dback\\x08del\\x7f nul\\x00"},
        {"lines\n\tand tabs stay", "lines\n\tand tabs stay"},
        {"C1 \xc2\x9b"
         "2J and \xc2\x85",
         "C1 \\u009b2J and \\u0085"},
        {"\xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xc2\xa0",
         "\xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xb5 \xc2\xa0"},
        {"raw \x9b byte, cut \xe2\x82, overlong \xc0\xaf, surrogate \xed\xa0\x80",
         "raw \\x9b byte, cut \\xe2\\x82, overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.text;
}
