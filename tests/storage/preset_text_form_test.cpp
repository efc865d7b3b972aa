// The older line-oriented preset form, read through readPresetFile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/preset_file.h"

namespace qvx::storage {
namespace {

using F = PresetField;
using Lines = std::vector<std::string>;

// One block of 25 lines whose values tell the memory and the line apart.
Lines Block(int n) {
    const std::string k = std::to_string(n);
    return {"Memory " + k, "Name " + k, "10" + k, "100" + k, "44" + k, "5",  "-3",       "2", "1",
            "0",           "1",         "0",      "90",      "1",      "0",  "Constant", "1", "0.5",
            "0.25",        "50",        "25",     "1",       "3",      "10", "20"};
}

std::string Join(const Lines& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

Lines FileLines(Lines first = Block(1)) {
    Lines lines = {"QVX Preset File V3.2"};
    lines.insert(lines.end(), first.begin(), first.end());
    for (int n = 2; n <= 4; ++n) {
        const Lines b = Block(n);
        lines.insert(lines.end(), b.begin(), b.end());
    }
    return lines;
}

PresetReadResult Read(const std::string& text, PresetMemories& memories) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return ReadPresetFile({data, text.size()}, memories);
}

// Memories whose every text reads "old", to show which fields a read replaced.
PresetMemories OldMemories() {
    PresetMemories m;
    for (int n = 1; n <= 4; ++n)
        for (const PresetFieldInfo& info : PresetFields())
            if (info.kind == PresetFieldKind::text) m.memory(n).setText(info.field, "old");
    return m;
}

TEST(PresetTextForm, ConstantBlocksSetBothChannelsToTheConstantFrequency) {
    PresetMemories m;
    ASSERT_TRUE(Read(Join(FileLines()), m).ok());
    for (int n = 1; n <= 4; ++n) {
        const PresetRecord& r = m.memory(n);
        const std::string k = std::to_string(n);
        EXPECT_EQ(r.text(F::name), "Name " + k);
        EXPECT_EQ(r.text(F::fInitLeft), "44" + k);
        EXPECT_EQ(r.text(F::fInitRight), "44" + k);
        EXPECT_EQ(r.text(F::fFinalLeft), "100" + k);
        EXPECT_EQ(r.text(F::fFinalRight), "100" + k);
        EXPECT_EQ(r.flag(F::chkConstantLeft), 1);
        EXPECT_EQ(r.flag(F::chkConstantRight), 1);
    }
    const PresetRecord& r = m.memory(1);
    EXPECT_EQ(r.text(F::Duration), "5");
    EXPECT_EQ(r.text(F::AmplitudeLeft), "-3");
    EXPECT_EQ(r.text(F::AmplitudeRight), "-3");
    EXPECT_EQ(r.index(F::WaveFormLeft), 2);
    EXPECT_EQ(r.index(F::WaveFormRight), 2);
    EXPECT_EQ(r.flag(F::Loop), 1);
    EXPECT_EQ(r.flag(F::mono), 0);
    EXPECT_EQ(r.flag(F::Lefttick), 1);
    EXPECT_EQ(r.flag(F::RightTick), 0);
    EXPECT_EQ(r.text(F::PhaseEdit), "90");
    EXPECT_EQ(r.flag(F::LogarithmicLeft), 1);
    EXPECT_EQ(r.flag(F::LogarithmicRight), 1);
    EXPECT_EQ(r.flag(F::BidirectionalLeft), 0);
    EXPECT_EQ(r.flag(F::BidirectionalRight), 0);
    EXPECT_EQ(r.flag(F::ModulationOnLeft), 1);
    EXPECT_EQ(r.flag(F::ModulationOnRight), 1);
    EXPECT_EQ(r.text(F::ModPeriodLeftEdit), "0.5");
    EXPECT_EQ(r.text(F::ModPeriodRightEdit), "0.25");
    EXPECT_EQ(r.text(F::ModDepthLeftEdit), "50");
    EXPECT_EQ(r.text(F::ModDepthRightEdit), "25");
    EXPECT_EQ(r.index(F::ModFunctionLeft), 1);
    EXPECT_EQ(r.index(F::ModFunctionRight), 3);
    EXPECT_EQ(r.text(F::ModPhaseLeftEdit), "10");
    EXPECT_EQ(r.text(F::ModPhaseRightEdit), "20");
}

TEST(PresetTextForm, OtherModeTextMeansSweepFromLineThree) {
    for (const char* mode : {"Sweep", "constant", "Constant "}) {
        Lines first = Block(1);
        first[15] = mode;
        PresetMemories m;
        ASSERT_TRUE(Read(Join(FileLines(first)), m).ok()) << mode;
        EXPECT_EQ(m.memory(1).flag(F::chkConstantLeft), 0) << mode;
        EXPECT_EQ(m.memory(1).flag(F::chkConstantRight), 0) << mode;
        EXPECT_EQ(m.memory(1).text(F::fInitLeft), "101") << mode;
        EXPECT_EQ(m.memory(1).text(F::fInitRight), "101") << mode;
    }
}

TEST(PresetTextForm, LineEndsMayBeLfAloneAndTheLastMayBeMissing) {
    PresetMemories crlf;
    PresetMemories lf;
    PresetMemories unterminated;
    std::string text = Join(FileLines(), "\n");
    ASSERT_TRUE(Read(Join(FileLines()), crlf).ok());
    ASSERT_TRUE(Read(text, lf).ok());
    text.pop_back();
    ASSERT_TRUE(Read(text, unterminated).ok());
    EXPECT_EQ(crlf, lf);
    EXPECT_EQ(crlf, unterminated);
    EXPECT_EQ(lf.memory(4).text(F::ModPhaseRightEdit), "20");
}

TEST(PresetTextForm, HeaderIsTheFirstTwentyCharactersOfLineOne) {
    Lines lines = FileLines();
    lines[0] = "QVX Preset File V3.2 written long ago";
    PresetMemories m;
    EXPECT_TRUE(Read(Join(lines), m).ok());
    lines[0] = "qvx preset file v3.2";
    EXPECT_EQ(Read(Join(lines), m).status, PresetReadStatus::wrongFormat);
}

TEST(PresetTextForm, NumberLinesTakeADecimalIntegerAfterOptionalBlanks) {
    struct Case {
        const char* line;
        std::int32_t waveform;
    };
    const Case cases[] = {
        {"4", 4}, {"  12 and more", 12}, {"\t7", 7}, {"+3", 3}, {"-1", -1}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        Lines first = Block(1);
        first[7] = c.line;
        PresetMemories m;
        ASSERT_TRUE(Read(Join(FileLines(first)), m).ok()) << c.line;
        EXPECT_EQ(m.memory(1).index(F::WaveFormLeft), c.waveform) << c.line;
        EXPECT_EQ(m.memory(1).index(F::WaveFormRight), c.waveform) << c.line;
    }
}

TEST(PresetTextForm, FlagLinesAreTrueWhenNonZero) {
    for (const char* value : {"1", "5", "-1"}) {
        Lines first = Block(1);
        first[9] = value;  // mono
        PresetMemories m;
        ASSERT_TRUE(Read(Join(FileLines(first)), m).ok()) << value;
        EXPECT_EQ(m.memory(1).flag(F::mono), 1) << value;
    }
}

TEST(PresetTextForm, BadNumberStopsWithTheLineAndKeepsWhatWasRead) {
    for (const char* bad : {"", "12x", "abc", "+", "++1", "99999999999", "1.5"}) {
        Lines lines = FileLines();
        lines[1 + 25 + 21] = bad;  // ModFunctionLeft of memory 2
        PresetMemories m = OldMemories();
        const PresetReadResult result = Read(Join(lines), m);
        EXPECT_EQ(result.status, PresetReadStatus::badNumber) << bad;
        EXPECT_EQ(result.line, 48) << bad;
        EXPECT_NE(result.message.find("line 48"), std::string::npos) << result.message;
        EXPECT_EQ(m.memory(1).text(F::ModPhaseRightEdit), "20");
        EXPECT_EQ(m.memory(2).text(F::ModDepthRightEdit), "25");  // the line before
        EXPECT_EQ(m.memory(2).text(F::ModPhaseLeftEdit), "old");
        EXPECT_EQ(m.memory(3).text(F::name), "old");
    }
}

TEST(PresetTextForm, TruncatedFileIsReportedAndKeepsWhatWasRead) {
    Lines lines = FileLines();
    lines.resize(1 + 25 + 2);  // memory 2 has its name, nothing more
    PresetMemories m = OldMemories();
    const PresetReadResult result = Read(Join(lines), m);
    EXPECT_EQ(result.status, PresetReadStatus::truncated);
    EXPECT_EQ(result.line, 29);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(m.memory(1).text(F::name), "Name 1");
    EXPECT_EQ(m.memory(2).text(F::name), "Name 2");
    EXPECT_EQ(m.memory(2).text(F::fInitLeft), "old");
    EXPECT_EQ(m.memory(4).text(F::name), "old");
}

TEST(PresetTextForm, LongLinesAreCutTo255Characters) {
    Lines first = Block(1);
    first[1] = std::string(300, 'n');
    first[4] = std::string(299, '4');  // the constant frequency, kept whole until stored
    PresetMemories m;
    ASSERT_TRUE(Read(Join(FileLines(first)), m).ok());
    EXPECT_EQ(m.memory(1).text(F::name), std::string(255, 'n'));
    EXPECT_EQ(m.memory(1).text(F::fInitRight), std::string(255, '4'));
}

TEST(PresetTextForm, TextsKeepTheirWindows1252Bytes) {
    Lines first = Block(1);
    first[1] = "Caf\xe9 \x80";
    PresetMemories m;
    ASSERT_TRUE(Read(Join(FileLines(first)), m).ok());
    EXPECT_EQ(m.memory(1).text(F::name), "Caf\u00e9 \u20ac");
}

}  // namespace
}  // namespace qvx::storage
