// Reading the readable description of a preset file's four memories.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/read_file.h"
#include "storage/preset_description.h"

namespace qvx::storage {
namespace {

TEST(PresetDescription, SectionsFillAllMemoriesOrOne) {
    const PresetMemories m = ReadPresetDescription("# comment\r\n"
                                                   "[every memory]\r\n"
                                                   "Duration = 10\r\n"
                                                   "  AmplitudeLeft =  -20 \r\n"
                                                   "Loop = 1\r\n"
                                                   "\r\n"
                                                   "[memory 2]\r\n"
                                                   "name = Sweep 20 Hz-20 kHz = log \xC3\xBC\r\n"
                                                   "Loop = 0\r\n"
                                                   "WaveFormLeft = 5\r\n"
                                                   "ModFunctionRight = -1\r\n");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(m.memory(n).text(PresetField::Duration), "10");
        EXPECT_EQ(m.memory(n).text(PresetField::AmplitudeLeft), "-20");
    }
    EXPECT_EQ(m.memory(1).flag(PresetField::Loop), 1);
    EXPECT_EQ(m.memory(2).flag(PresetField::Loop), 0);
    EXPECT_EQ(m.memory(2).text(PresetField::name), "Sweep 20 Hz-20 kHz = log \xC3\xBC");
    EXPECT_EQ(m.memory(2).rawText(PresetField::name).back(), '\xFC');
    EXPECT_EQ(m.memory(2).index(PresetField::WaveFormLeft), 5);
    EXPECT_EQ(m.memory(2).index(PresetField::ModFunctionRight), -1);
    EXPECT_EQ(m.memory(3).index(PresetField::WaveFormLeft), 0);
}

TEST(PresetDescription, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"[memory 1]\nfInit = 1", "line 2: unknown field fInit"},
        {"[memory 1]\nLoop = 2", "line 2: a flag is 0 or 1, not 2"},
        {"[memory 1]\nWaveFormLeft = sine", "line 2: not a whole number: sine"},
        {"[memory 1]\nWaveFormLeft =", "line 2: not a whole number: "},
        {"[memory 5]", "line 1: a memory is numbered 1 to 4"},
        {"[memories]", "line 1: unknown section [memories]"},
        {"Loop = 1", "line 1: a value before the first section"},
        {"[memory 1]\n\nLoop 1", "line 3: expected \"field = value\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadPresetDescription(text);
            ADD_FAILURE() << "accepted";
        } catch (const PresetDescriptionError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(PresetDescription, ShippedExamplesHaveFourNamedMemories) {
    const auto text = platform::ReadRegularFile(QVX_EXAMPLES_DESCRIPTION, 1 << 20);
    ASSERT_TRUE(text);
    const PresetMemories m = ReadPresetDescription(*text);
    std::set<std::string> names;
    for (int n = 1; n <= 4; ++n) names.insert(m.memory(n).text(PresetField::name));
    EXPECT_EQ(names.size(), 4u);
    EXPECT_FALSE(names.contains(""));
}

}  // namespace
}  // namespace qvx::storage
