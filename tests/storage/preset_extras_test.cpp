#include "storage/preset_extras.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/preset_file.h"

namespace qvx::storage {
namespace {

PresetReadResult Read(const std::vector<std::uint8_t>& bytes, PresetMemories& memories) {
    return ReadPresetFile(bytes, memories);
}

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

PresetMemories WithExtras() {
    PresetMemories m;
    m.memory(1).setText(PresetField::name, "one");
    m.memory(2).extras()["ExactLeft"] = "1";
    m.memory(4).extras()["ExactRight"] = "1";
    m.memory(4).extras()["ExactLeft"] = "0";
    return m;
}

TEST(PresetExtras, MemoriesWithoutExtrasWriteThePlainForm) {
    PresetMemories m;
    m.memory(3).setText(PresetField::fInitLeft, "440");
    EXPECT_EQ(PresetFileBytes(m).size(), kPresetFileSize);
}

TEST(PresetExtras, BlockAfterTheRecordsRoundTrips) {
    const auto bytes = PresetFileBytes(WithExtras());
    ASSERT_GT(bytes.size(), kPresetFileSize);
    const std::string block(bytes.begin() + kPresetFileSize, bytes.end());
    EXPECT_EQ(block, std::string("\x14QVX Preset Extras V1") + std::string("\x2b\0\0\0", 4) +
                         "2 ExactLeft=1\n4 ExactLeft=0\n4 ExactRight=1\n");
    PresetMemories loaded;
    loaded.memory(3).extras()["ExactLeft"] = "1";  // replaced by the file's
    ASSERT_TRUE(Read(bytes, loaded).ok());
    EXPECT_EQ(loaded, WithExtras());
}

// The records of an extended file are the plain form's bytes: a reader that stops after
// them, as every earlier one does, reads the same memories without the extras.
TEST(PresetExtras, RecordsStayThoseOfThePlainForm) {
    PresetMemories plain = WithExtras();
    for (int n = 1; n <= 4; ++n) plain.memory(n).extras().clear();
    const auto extended = PresetFileBytes(WithExtras());
    const auto expected = PresetFileBytes(plain);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), extended.begin()));
}

// Files without a block, and blocks that are damaged, leave no extras; lines a writer
// never gives are left out.
TEST(PresetExtras, MissingOrDamagedBlocksGiveNoExtras) {
    const auto good = PresetFileBytes(WithExtras());
    const std::vector<std::uint8_t> plain(good.begin(), good.begin() + kPresetFileSize);
    const std::string header = std::string("\x14QVX Preset Extras V1");
    const auto withBlock = [&](const std::string& block) {
        std::vector<std::uint8_t> bytes = plain;
        bytes.insert(bytes.end(), block.begin(), block.end());
        return bytes;
    };
    const std::vector<std::uint8_t> cases[] = {
        plain,
        withBlock("trailing"),
        withBlock(header + std::string("\xff\0\0\0", 4) + "1 ExactLeft=1\n"),  // longer than the file
        withBlock(header.substr(0, 10)),
        BytesOf("QVX Preset File V3.2\r\n"),
    };
    for (const auto& bytes : cases) {
        PresetMemories m = WithExtras();
        Read(bytes, m);
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(m.memory(n).extras().empty()) << n;
    }
    const std::string lines =
        "5 ExactLeft=1\n1 Exact Left=1\n1 =1\n1ExactLeft=1\n3 ExactRight=1\r\n2 ExactLeft=1";
    PresetMemories m;
    ASSERT_TRUE(
        Read(withBlock(header + std::string(1, char(lines.size())) + std::string(3, '\0') + lines), m).ok());
    EXPECT_EQ(m.memory(2).extras(), (PresetRecord::Extras{{"ExactLeft", "1"}}));
    for (int n : {1, 3, 4}) EXPECT_TRUE(m.memory(n).extras().empty()) << n;
}

}  // namespace
}  // namespace qvx::storage
