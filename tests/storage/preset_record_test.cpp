#include "storage/preset_record.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvx::storage {
namespace {

using F = PresetField;

TEST(PresetRecord, FieldsLieAtTheirStoredOffsets) {
    struct Case {
        F field;
        std::size_t offset;
        PresetFieldKind kind;
    };
    const Case cases[] = {
        {F::name, 0, PresetFieldKind::text},
        {F::AmplitudeRight, 1792, PresetFieldKind::text},
        {F::WaveFormRight, 2052, PresetFieldKind::index},
        {F::mono, 2057, PresetFieldKind::flag},
        {F::PhaseEdit, 2060, PresetFieldKind::text},
        {F::ModulationOnRight, 2323, PresetFieldKind::flag},
        {F::ModPeriodLeftEdit, 2324, PresetFieldKind::text},
        {F::ModFunctionRight, 3352, PresetFieldKind::index},
        {F::ModPhaseRightEdit, 3612, PresetFieldKind::text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetFieldInfoOf(c.field).offset, c.offset) << static_cast<int>(c.field);
        EXPECT_EQ(PresetFieldInfoOf(c.field).kind, c.kind) << static_cast<int>(c.field);
    }
}

TEST(PresetRecord, TextIsALengthByteAndWindows1252Characters) {
    PresetRecord r;
    r.setText(F::Duration, "caf\u00e9 \u20ac");
    const auto& image = r.image();
    EXPECT_EQ(image[1280], 6);
    EXPECT_EQ(image[1280 + 4], 0xE9);
    EXPECT_EQ(image[1280 + 6], 0x80);
    EXPECT_EQ(r.text(F::Duration), "caf\u00e9 \u20ac");
    EXPECT_EQ(r.rawText(F::Duration), "caf\xe9 \x80");
}

TEST(PresetRecord, CharactersOutsideWindows1252AreStoredAsQuestionMarks) {
    PresetRecord r;
    r.setText(F::name, "Sweep \u4e2d \u00e9");
    EXPECT_EQ(r.text(F::name), "Sweep ? \u00e9");
}

TEST(PresetRecord, LongTextKeepsItsFirst255Characters) {
    std::string name;
    for (int i = 0; i < 300; ++i) name += "\u00e9";  // two UTF-8 bytes, one stored character
    PresetRecord r;
    r.setText(F::name, name);
    EXPECT_EQ(r.image()[0], 255);
    EXPECT_EQ(r.text(F::name), name.substr(0, 2 * 255));
}

TEST(PresetRecord, ShorterTextClearsTheBytesAfterIt) {
    PresetRecord r;
    r.setText(F::fInitLeft, "12345");
    r.setText(F::fInitLeft, "7");
    EXPECT_EQ(r.image()[256 + 2], 0);
    EXPECT_EQ(r.text(F::fInitLeft), "7");
}

TEST(PresetRecord, IndexIsSigned32BitLittleEndian) {
    PresetRecord r;
    r.setIndex(F::WaveFormLeft, 0x01020304);
    r.setIndex(F::ModFunctionLeft, -2);
    const auto& image = r.image();
    EXPECT_EQ(image[2048], 0x04);
    EXPECT_EQ(image[2051], 0x01);
    EXPECT_EQ(image[3348], 0xFE);
    EXPECT_EQ(image[3351], 0xFF);
    EXPECT_EQ(r.index(F::WaveFormLeft), 0x01020304);
    EXPECT_EQ(r.index(F::ModFunctionLeft), -2);
}

TEST(PresetRecord, FlagReadsTheRawByteAndWritesZeroOrOne) {
    PresetRecord r;
    r.image()[2057] = 2;
    EXPECT_EQ(r.flag(F::mono), 2);
    r.setFlag(F::mono, true);
    EXPECT_EQ(r.image()[2057], 1);
    r.setFlag(F::mono, false);
    EXPECT_EQ(r.flag(F::mono), 0);
}

TEST(PresetRecord, AccessAsTheWrongKindIsRefused) {
    PresetRecord r;
    EXPECT_THROW(r.setIndex(F::name, 1), std::logic_error);
    EXPECT_THROW((void)r.text(F::mono), std::logic_error);
    EXPECT_THROW((void)r.flag(F::WaveFormLeft), std::logic_error);
}

TEST(PresetRecord, SignificantBytesIgnoreWhatFollowsATextsLength) {
    PresetRecord a;
    a.setText(F::PhaseEdit, "90");
    PresetRecord b = a;
    b.image()[2060 + 10] = 0x55;  // after the two characters
    EXPECT_NE(a, b);
    EXPECT_TRUE(SameSignificantBytes(a, b));
    b.image()[2060 + 2] = '1';  // within them
    EXPECT_FALSE(SameSignificantBytes(a, b));
}

TEST(PresetMemories, NumbersOneToFour) {
    PresetMemories m;
    m.memory(4).setText(F::name, "Four");
    EXPECT_EQ(m.memory(4).text(F::name), "Four");
    EXPECT_EQ(m.memory(1).text(F::name), "");
    EXPECT_THROW(m.memory(0), std::out_of_range);
    EXPECT_THROW(m.memory(5), std::out_of_range);
    EXPECT_FALSE(PresetMemories::isMemoryNumber(0));
    EXPECT_TRUE(PresetMemories::isMemoryNumber(4));
}

TEST(PresetRecord, FieldsAreFoundByTheirNames) {
    for (const PresetFieldInfo& info : PresetFields())
        EXPECT_EQ(PresetFieldNamed(info.name), &info) << info.name;
    EXPECT_EQ(PresetFieldNamed("ModPhaseRightEdit")->field, PresetField::ModPhaseRightEdit);
    EXPECT_EQ(PresetFieldNamed("Lefttick")->field, PresetField::Lefttick);
    EXPECT_EQ(PresetFieldNamed("loop"), nullptr);
    EXPECT_EQ(PresetFieldNamed(""), nullptr);
}

}  // namespace
}  // namespace qvx::storage
