#include "engine/settings_model.h"

#include <gtest/gtest.h>

#include "engine/number_text.h"

namespace qvx::engine {
namespace {

TEST(Waveform, MarksPerItemAndSafeOutsideTheList) {
    struct Case {
        int waveform;
        bool frequency, phaseMark, nameMark;
    };
    const Case cases[] = {
        {SINE, true, false, false},     {SQUARE, true, false, false},   {TRIANGULAR, true, false, false},
        {SAWTOOTH, true, false, false}, {WHITE, false, true, true},     {PINK, false, true, true},
        {SILENCE, false, true, true},   {PULSEPOS, false, false, true}, {PULSENEG, false, false, true},
        {-1, false, false, false},      {9, false, false, false},       {INT32_MIN, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasFrequency(c.waveform), c.frequency) << c.waveform;
        EXPECT_EQ(HasPhaseMark(c.waveform), c.phaseMark) << c.waveform;
        EXPECT_EQ(HasNameMark(c.waveform), c.nameMark) << c.waveform;
    }
}

TEST(SettingsTable, InitialAndResetValues) {
    const GeneratorSettings& s = Settings();
    const ChannelSettings& c = s.channel;
    EXPECT_EQ(c.startFrequency.initial, "100");
    EXPECT_EQ(c.endFrequency.initial, "1000");
    EXPECT_EQ(s.runLength.initial, "5");
    EXPECT_EQ(c.modFunction.initial, "1");  // MODCOS
    EXPECT_EQ(c.startFrequency.reset, "1000");
    EXPECT_EQ(c.endFrequency.reset, "10000");
    EXPECT_EQ(s.runLength.reset, "10");
    EXPECT_EQ(c.logarithmic.reset, "1");
    EXPECT_EQ(c.modFunction.reset, "0");  // MODSINE
    EXPECT_EQ(s.channelMode.reset, "0");  // MONO
    EXPECT_FALSE(c.channelOn.reset.has_value());
    EXPECT_FALSE(s.synchronise.reset.has_value());
}

// Every corrected entry keeps its initial, reset and fallback values as they
// are, so the exit corrections never move a freshly set value.
TEST(SettingsTable, ValuesAreInsideTheirRanges) {
    std::vector<const Member*> members(ChannelMembers().begin(), ChannelMembers().end());
    members.insert(members.end(), WindowMembers().begin(), WindowMembers().end());
    int checked = 0;
    for (const Member* m : members) {
        if (!m->range || m->range->correction != Correction::Validate) continue;
        ++checked;
        EXPECT_EQ(ValidateMember(*m, m->initial, 44100), m->initial) << m->leftControl;
        EXPECT_EQ(ValidateMember(*m, *m->reset, 44100), *m->reset) << m->leftControl;
        EXPECT_EQ(ValidateMember(*m, "not a number", 44100), FormatGeneral(m->range->fallback))
            << m->leftControl;
    }
    EXPECT_EQ(checked, 6);
}

TEST(SettingsTable, FrequencyLimitIsHalfTheSamplingRate) {
    const Member& end = Settings().channel.endFrequency;
    EXPECT_EQ(ValidateMember(end, *end.reset, 8000), "4000");
    EXPECT_EQ(ValidateMember(end, "22000", 48000), "22000");
    EXPECT_EQ(RangeMaximum(*end.range, 44100), 22050.0f);
    EXPECT_EQ(ValidateMember(Settings().channel.level, "-3.5", 44100), "-4");
}

}  // namespace
}  // namespace qvx::engine