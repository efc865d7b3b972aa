#include "platform/settings_text.h"

#include <gtest/gtest.h>

using qvx::platform::FormatSettingsText;
using qvx::platform::ParseSettingsText;
using qvx::platform::SettingsTable;
using qvx::platform::SettingsValue;

namespace {

std::string Store(const std::string& lines) { return "Quenvox settings 1\n" + lines; }

// The value stored under `name`, or nothing.
std::optional<SettingsValue> ValueIn(const std::string& text, const QString& name) {
    const std::optional<SettingsTable> table = ParseSettingsText(text);
    if (!table) return std::nullopt;
    const auto* entry = table->find(name);
    return entry ? std::optional(entry->value) : std::nullopt;
}

struct LineCase {
    const char* line;
    std::optional<SettingsValue> value;  // of the name "k"; nothing when the line is skipped
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class SettingsLineTest : public testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(SettingsLineTest, ParsesOrSkipsTheLine) {
    EXPECT_EQ(ValueIn(Store(GetParam().line), "k"), GetParam().value) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineTest,
    testing::Values(LineCase{"s k=hello world", QString("hello world")}, LineCase{"s k=", QString()},
                    LineCase{"s k=a=b", QString("a=b")}, LineCase{"s k=x\r\n", QString("x")},
                    LineCase{"s k=line\\none\\r\\\\", QString("line\none\r\\")},
                    LineCase{"s k=\xc3\xa4\xe2\x82\xac", QString::fromUtf8("\xc3\xa4\xe2\x82\xac")},
                    LineCase{"s K=upper case name", QString("upper case name")},
                    LineCase{"i k=-2147483648", std::int32_t{-2147483647 - 1}},
                    LineCase{"i k=2147483647", std::int32_t{2147483647}},
                    LineCase{"i k=2147483648", std::nullopt}, LineCase{"i k=+1", std::nullopt},
                    LineCase{"i k= 1", std::nullopt}, LineCase{"i k=12x", std::nullopt},
                    LineCase{"i k=", std::nullopt}, LineCase{"s k=bad \\t escape", std::nullopt},
                    LineCase{"s k=ends in \\", std::nullopt}, LineCase{"s k=\xff\xfe", std::nullopt},
                    LineCase{"b k=1", std::nullopt}, LineCase{"s k", std::nullopt},
                    LineCase{"sk=1", std::nullopt}, LineCase{"", std::nullopt}));

TEST(SettingsTextTest, RecognisesOnlyStores) {
    for (const char* foreign : {"", "\n", "Quenvox settings 2\ni k=1\n", "[Settings]\nk=1\n", "i k=1\n",
                                "\x7f"
                                "ELF\x02\x01"})
        EXPECT_EQ(ParseSettingsText(foreign), std::nullopt) << foreign;
    EXPECT_NE(ParseSettingsText("Quenvox settings 1"), std::nullopt);
    EXPECT_NE(ParseSettingsText("Quenvox settings 1\r\n"), std::nullopt);
}

TEST(SettingsTextTest, DamagedLinesLeaveTheOthersAndLaterLinesWin) {
    const auto table = ParseSettingsText(
        Store("i Fs=3\ngarbage\x01\x02\ns Name=first\ni Buffers=99999999999\ns NAME=second\n"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->entries().size(), 2u);
    EXPECT_EQ(table->entries()[0].value, SettingsValue(std::int32_t{3}));
    EXPECT_EQ(table->entries()[1].name, "NAME");
    EXPECT_EQ(table->entries()[1].value, SettingsValue(QString("second")));
}

// A damaged line is kept for a later version only while its name has no value.
TEST(SettingsTextTest, ANameIsWrittenOnce) {
    std::optional<SettingsTable> table =
        ParseSettingsText(Store("i Loop=yes\ni loop=0\nx Future=1\ni Fs=abc\nno equals\n"));
    ASSERT_TRUE(table);
    table->set("Fs", std::int32_t{11025});
    EXPECT_EQ(FormatSettingsText(*table),
              "Quenvox settings 1\ni loop=0\ni Fs=11025\nx Future=1\nno equals\n");
}

TEST(SettingsTextTest, FormatsTheDocumentedLines) {
    SettingsTable table;
    table.set("fInitLeft", QString("1000"));
    table.set("FormX", std::int32_t{-12});
    table.set("txtRound", QString("a\\b\nc"));
    EXPECT_EQ(FormatSettingsText(table),
              "Quenvox settings 1\ns fInitLeft=1000\ni FormX=-12\ns txtRound=a\\\\b\\nc\n");
}

TEST(SettingsTextTest, EveryTextSurvivesTheRoundTrip) {
    SettingsTable table;
    table.set("plain", QString("1000.5"));
    table.set("empty", QString());
    table.set("breaks", QString("\r\n\n\\n\\\r"));
    table.set("unicode", QString::fromUtf8("\xef\xbb\xbf"
                                           "BOM first, \xf0\x9f\x8e\xb5 and \xc3\xa4"));
    table.set("nul", QString(QChar(u'\0')) + "after nul");
    table.set("Name With Spaces", std::int32_t{0});
    table.set("min", std::int32_t{-2147483647 - 1});
    EXPECT_EQ(ParseSettingsText(FormatSettingsText(table)), table);
}
