// Cutting script lines into command, argument and tail, and script text into lines.

#include <gtest/gtest.h>

#include <ostream>

#include "storage/script_file.h"

namespace qvx::storage {
namespace {

struct LineCase {
    const char* line;
    ScriptLine expected;
    // Printable ASCII as it is, other bytes as \xNN, so that test names stay plain text.
    friend void PrintTo(const LineCase& c, std::ostream* out) {
        for (const char* p = c.line; *p; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (byte >= 0x20 && byte < 0x7F)
                *out << *p;
            else
                *out << "\\x" << std::hex << int(byte) << std::dec;
        }
    }
};

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, CutsAtEverySpace) {
    EXPECT_EQ(ParseScriptLine(GetParam().line), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(LineCase{"PLAY 2 DIR/my presets/test set.qvx",
                               {"play", "2", "DIR/my presets/test set.qvx"}},
                      // As the editor writes it: the one trailing space goes, a second one stays.
                      LineCase{"play 1 a.qvx ", {"play", "1", "a.qvx"}},
                      LineCase{"play 1 a.qvx  ", {"play", "1", "a.qvx "}},
                      LineCase{"pause Turn the microphone", {"pause", "Turn", "the microphone"}},
                      LineCase{"pause", {"pause", "", ""}}, LineCase{"pause ", {"pause", "", ""}},
                      LineCase{"DeLaY 2.5", {"delay", "2.5", ""}}, LineCase{"", {"", "", ""}},
                      // A leading space gives an empty command; two spaces an empty token between them.
                      LineCase{" play 1 a.qvx", {"", "play", "1 a.qvx"}},
                      LineCase{"play  1 a", {"play", "", "1 a"}},
                      // Only code 32 separates: a tab is part of the token.
                      LineCase{"rem\tnote", {"rem\tnote", "", ""}},
                      // Letters beyond ASCII keep their case; the tail keeps its case.
                      LineCase{"PL\xC4Y 1 A.QVX", {"pl\xC4y", "1", "A.QVX"}},
                      // 30 tokens: the words beyond the 25th stay in the tail.
                      LineCase{"play 3 a b c d e f g h i j k l m n o p q r s t u v w x y z A B",
                               {"play", "3", "a b c d e f g h i j k l m n o p q r s t u v w x y z A B"}}));

TEST(ScriptLine, ShortLineAfterLongOneHoldsNothingOfIt) {
    ParseScriptLine("pause Turn the microphone");
    EXPECT_EQ(ParseScriptLine("pause"), (ScriptLine{"pause", "", ""}));
}

TEST(ScriptLines, EveryLineEndingCounts) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitScriptLines("rem a\r\ndelay 1\r\nend\r\n"), (Lines{"rem a", "delay 1", "end"}));
    EXPECT_EQ(SplitScriptLines("a\nb\rc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(SplitScriptLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitScriptLines("\n\r"), (Lines{"", ""}));
    EXPECT_EQ(SplitScriptLines(""), Lines{});
}

TEST(ScriptText, ShownAsUtf8OrWindows1252) {
    EXPECT_EQ(ScriptTextForDisplay("Mikrofon \xC3\xBC"), "Mikrofon \xC3\xBC");
    EXPECT_EQ(ScriptTextForDisplay("Mikrofon \xFC"), "Mikrofon \xC3\xBC");
}

}  // namespace
}  // namespace qvx::storage
