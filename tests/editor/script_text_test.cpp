// Script text as the editor reads and writes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/script_text.h"

using namespace qvx::editor;

namespace {

ReadItem Play(int32_t number, std::string file) { return ReadLine{PlayCommand, number, std::move(file), {}}; }
ReadItem Delay(std::string seconds) { return ReadLine{DelayCommand, 0, {}, std::move(seconds)}; }
ReadItem Only(ScriptCommand command) { return ReadLine{command, 0, {}, {}}; }
ReadItem Invalid(int line) { return InvalidLine{line}; }

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<ReadItem> items;
    // Names the case in test lists and failures, the same in every build.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }
};

class ReadScriptTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadScriptTest, GivesTheLinesUpToWhereReadingStops) {
    const ScriptReading reading = ReadScript(GetParam().text);
    EXPECT_EQ(reading.items, GetParam().items);
    EXPECT_FALSE(reading.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadScriptTest,
    ::testing::Values(
        ReadCase{"as written",
                 "rem QVX Script File for Version 3.6\r\nplay 2 /t/Tones/sweep a.qvx \r\ndelay 2.5\r\n"
                 "pause \r\nend\r\nplay 1 after end\r\n",
                 {Play(2, "/t/Tones/sweep a.qvx"), Delay("2.5"), Only(PauseCommand), Only(EndCommand)}},
        ReadCase{"comments are dropped, commands taken without case, pause text dropped",
                 "PLAY 1 a\r\nrem between\r\nPause Turn the microphone\r\nRepeat\r\ndelay 1\r\n",
                 {Play(1, "a"), Only(PauseCommand), Only(RepeatCommand)}},
        ReadCase{"unknown command: a message with the file line, reading goes on",
                 "rem header\r\ndelay 1\r\nstop\r\nend\r\n",
                 {Delay("1"), Invalid(3), Only(EndCommand)}},
        ReadCase{"no end: the line after the last is empty",
                 "delay 1\r\npause\r\n",
                 {Delay("1"), Only(PauseCommand), Invalid(3)}},
        ReadCase{
            "an empty line stops the reading", "delay 1\r\n\r\ndelay 2\r\nend\r\n", {Delay("1"), Invalid(2)}},
        ReadCase{"a leading space gives the empty command", " delay 1\r\nend\r\n", {Invalid(1)}},
        ReadCase{"empty file", "", {Invalid(1)}},
        ReadCase{"LF, lone CR and a last line without an ending",
                 "delay 1\ndelay 2\rend",
                 {Delay("1"), Delay("2"), Only(EndCommand)}},
        ReadCase{"file name of tokens 2 to 7 only",
                 "play 1 a b c d e f g h\r\nend",
                 {Play(1, "a b c d e f"), Only(EndCommand)}},
        ReadCase{"double spaces kept inside, trailing blanks and control characters trimmed",
                 "play 3 a  b \t \x01\r\nend",
                 {Play(3, "a  b"), Only(EndCommand)}},
        ReadCase{"more than 25 tokens",
                 "play 4" + std::string(60, ' ') + "x y\r\nend",
                 {Play(4, ""), Only(EndCommand)}},
        ReadCase{"memory numbers outside 1 to 4 are read as written",
                 "play -2 a\r\nplay +7 b\r\nend",
                 {Play(-2, "a"), Play(7, "b"), Only(EndCommand)}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ReadScriptErrors, AMemoryNumberThatIsNoIntegerStopsAtItsLine) {
    for (const std::string number : {"x", "", "1.5", "+-1", "2147483648", "1x"}) {
        const ScriptReading reading =
            ReadScript("delay 1\r\nplay " + number + " a.qvx\r\ndelay 2\r\nend\r\n");
        EXPECT_EQ(reading.items, std::vector<ReadItem>{Delay("1")}) << number;
        EXPECT_EQ(reading.error, "'" + number + "' is not a valid integer value");
    }
}

MemoryRecord Record(ScriptCommand command, int32_t preset = 0, std::string file = {},
                    std::string duration = "3") {
    return {command, std::move(file), preset, std::move(duration)};
}

TEST(WriteScript, WritesTheHeaderEachLineAndTheClosingEnd) {
    const std::vector<MemoryRecord> lines{Record(PlayCommand, 1, "/d/Tones/sweep a.qvx"),
                                          Record(DelayCommand, 0, "", "2.5"), Record(PauseCommand)};
    EXPECT_EQ(WriteScript(lines), "rem QVX Script File for Version 3.6\r\nplay 2 /d/Tones/sweep a.qvx \r\n"
                                  "delay 2.5\r\npause \r\nend\r\n");
}

TEST(WriteScript, ClosingEndOnlyWhenTheLastLineIsNoEnd) {
    const std::string header = "rem QVX Script File for Version 3.6\r\n";
    EXPECT_EQ(WriteScript(std::vector{Record(RepeatCommand), Record(EndCommand)}),
              header + "repeat \r\nend\r\n");
    EXPECT_EQ(WriteScript(std::vector{Record(EndCommand), Record(RepeatCommand)}),
              header + "end\r\nrepeat \r\nend\r\n");
    EXPECT_EQ(WriteScript(std::vector{Record(NoCommand)}), header + "\r\nend\r\n");
    EXPECT_EQ(WriteScript({}), header + "end\r\n");
}

TEST(WriteScript, WhatItWritesReadsBackAsTheSameLines) {
    const std::vector<MemoryRecord> lines{Record(PlayCommand, 3, "/x/my  presets/b.qvx"),
                                          Record(DelayCommand, 0, "", "0.5"), Record(RepeatCommand)};
    EXPECT_EQ(ReadScript(WriteScript(lines)).items,
              (std::vector{Play(4, "/x/my  presets/b.qvx"), Delay("0.5"), Only(RepeatCommand)}));
}

}  // namespace
