#include "storage/preset_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_error.h"
#include "temp_dir.h"

namespace qvx::storage {
namespace {

using F = PresetField;
using test::FileBytes;
using test::TempDir;
using test::WriteBytes;

constexpr std::size_t kRecordStart = 21;

// Memories with a distinct value in every field, and leftover bytes after each text.
PresetMemories FilledMemories() {
    PresetMemories m;
    for (int n = 1; n <= 4; ++n) {
        PresetRecord& r = m.memory(n);
        for (const PresetFieldInfo& info : PresetFields()) {
            const int v = n * 100 + static_cast<int>(info.field);
            switch (info.kind) {
            case PresetFieldKind::text:
                r.setText(info.field, "x" + std::to_string(v));
                r.image()[info.offset + 200] = 0xAA;
                break;
            case PresetFieldKind::index: r.setIndex(info.field, -v); break;
            case PresetFieldKind::flag: r.setFlag(info.field, v % 2 == 1); break;
            }
        }
    }
    return m;
}

PresetMemories Patterned(std::uint8_t value) {
    PresetMemories m;
    for (int n = 1; n <= 4; ++n) m.memory(n).image().fill(value);
    return m;
}

PresetReadResult Read(const std::string& bytes, PresetMemories& memories) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return ReadPresetFile({data, bytes.size()}, memories);
}

std::string Header() { return std::string("\x14QVX Preset File V3.6"); }

TEST(PresetFileBytes, HeaderThenFourRecordsWithUnusedTextBytesCleared) {
    const PresetMemories m = FilledMemories();
    const auto bytes = PresetFileBytes(m);
    ASSERT_EQ(bytes.size(), 15493u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 21), Header());
    for (int n = 1; n <= 4; ++n) {
        const std::size_t start = kRecordStart + (n - 1) * kPresetRecordSize;
        const PresetRecord cleared = m.memory(n).withUnusedBytesCleared();
        const auto& image = cleared.image();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + start)) << n;
        EXPECT_EQ(bytes[start + 200], 0) << n;  // leftover byte after the name
    }
    EXPECT_EQ(bytes[3889], 4);  // memory 2's name "x200"
}

TEST(PresetFile, SaveThenLoadGivesBackEverySignificantByte) {
    TempDir dir;
    const PresetMemories saved = FilledMemories();
    SavePresetFile(dir / "set.qvx", saved);
    EXPECT_EQ(FileBytes(dir / "set.qvx").size(), 15493u);

    PresetMemories loaded = Patterned(0x5A);
    LoadPresetFile(dir / "set.qvx", loaded);
    EXPECT_TRUE(SameSignificantBytes(loaded, saved));
    EXPECT_EQ(loaded.memory(3).text(F::name), "x300");
    EXPECT_EQ(loaded.memory(4).index(F::ModFunctionRight), -428);
}

TEST(PresetFile, ShortBinaryFileFillsOnlyAsFarAsItReaches) {
    std::string bytes = Header() + std::string(3000 - 21, '\x11');
    PresetMemories m = Patterned(0x22);
    ASSERT_TRUE(Read(bytes, m).ok());
    const auto& first = m.memory(1).image();
    EXPECT_TRUE(std::all_of(first.begin(), first.begin() + 2979, [](auto b) { return b == 0x11; }));
    EXPECT_TRUE(std::all_of(first.begin() + 2979, first.end(), [](auto b) { return b == 0x22; }));
    EXPECT_EQ(m.memory(2), Patterned(0x22).memory(2));
    EXPECT_EQ(m.memory(4), Patterned(0x22).memory(4));
}

TEST(PresetFile, BytesAfterTheFourRecordsAreIgnored) {
    const auto saved = PresetFileBytes(FilledMemories());
    std::string bytes(saved.begin(), saved.end());
    PresetMemories m;
    ASSERT_TRUE(Read(bytes + "trailing", m).ok());
    EXPECT_TRUE(SameSignificantBytes(m, FilledMemories()));
}

TEST(PresetFile, AnyOtherHeaderIsTheWrongFormatAndChangesNothing) {
    const std::string cases[] = {
        "",
        "QVX Preset File V3.6\r\n" + std::string(15000, ' '),  // the header as plain text
        "\x14QVX Preset File V3.5" + std::string(15472, '\0'),
        "\x13QVX Preset File V3.6" + std::string(15472, '\0'),
        Header().substr(0, 20),  // cut inside the header
        "QVX Preset File V3.1\r\n",
        std::string(1, '\0'),
    };
    for (const std::string& bytes : cases) {
        PresetMemories m = Patterned(0x33);
        const PresetReadResult result = Read(bytes, m);
        EXPECT_EQ(result.status, PresetReadStatus::wrongFormat) << bytes.size();
        EXPECT_EQ(result.message, "Wrong file format");
        EXPECT_EQ(m, Patterned(0x33)) << bytes.size();
    }
}

TEST(PresetFile, LoadReportsEachFailureAsItsOwnError) {
    TempDir dir;
    PresetMemories m;
    WriteBytes(dir / "empty.qvx", "");
    try {
        LoadPresetFile(dir / "empty.qvx", m);
        FAIL() << "an empty file loaded";
    } catch (const WrongPresetFormat& e) {
        EXPECT_STREQ(e.what(), "Wrong file format");
    }

    WriteBytes(dir / "bad.qvx", "QVX Preset File V3.2\r\nfirst\r\nname\r\n");
    EXPECT_THROW(LoadPresetFile(dir / "bad.qvx", m), PresetFileError);

    try {
        LoadPresetFile(dir / "missing.qvx", m);
        FAIL() << "a missing file loaded";
    } catch (const platform::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(PresetFile, SaveReplacesAnExistingFileAndReportsAnUnwritablePath) {
    TempDir dir;
    WriteBytes(dir / "set.qvx", std::string(20000, 'o'));
    SavePresetFile(dir / "set.qvx", FilledMemories());
    EXPECT_EQ(FileBytes(dir / "set.qvx"), PresetFileBytes(FilledMemories()));

    EXPECT_THROW(SavePresetFile(dir / "no such folder" / "set.qvx", FilledMemories()), platform::FileError);
}

}  // namespace
}  // namespace qvx::storage
