// Reading qvx's command line: a window start, or one of the headless commands.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "app/setting_check.h"
#include "engine/sample_format.h"
#include "window/typed_properties.h"

namespace qvx::app {
namespace {

using Args = std::vector<std::string>;

Command Parse(const Args& args) { return ParseCommandLine(args, CheckSetting); }

TEST(CommandLine, StartsTheWindowUnlessAnOptionComesFirst) {
    for (const Args& args : {Args{}, Args{"Examples.qvx"}, Args{"run.qvs", "--render"}})
        EXPECT_EQ(Parse(args).kind, CommandKind::Window) << args.size();
    EXPECT_EQ(Parse({"--help"}).kind, CommandKind::Help);
    EXPECT_EQ(Parse({"--version"}).kind, CommandKind::Version);
    const Command play = Parse({"--play", "my run.qvs"});
    EXPECT_EQ(play.kind, CommandKind::Play);
    EXPECT_EQ(play.script, "my run.qvs");
}

TEST(CommandLine, RenderTakesItsOptionsInAnyOrder) {
    const Command plain = Parse({"--render", "out.wav"});
    ASSERT_EQ(plain.kind, CommandKind::Render);
    EXPECT_EQ(plain.render.output, "out.wav");
    EXPECT_FALSE(plain.render.preset);
    EXPECT_FALSE(plain.render.rate);

    const Command full =
        Parse({"--render", "o.wav", "--rate", "48000", "--memory", "4", "--preset", "set.qvx"});
    ASSERT_EQ(full.kind, CommandKind::Render) << full.error;
    EXPECT_EQ(full.render.output, "o.wav");
    EXPECT_EQ(full.render.preset, "set.qvx");
    EXPECT_EQ(full.render.memory, 4);
    EXPECT_EQ(full.render.rate, "48000");
    EXPECT_FALSE(full.render.exactLeft || full.render.exactRight);
    EXPECT_EQ(full.render.softRamp, 0);
    EXPECT_EQ(Parse({"--render", "o.wav", "--soft-ramp", "5"}).render.softRamp, 5);
    EXPECT_FALSE(full.render.inverse);
    const Command inverse = Parse({"--render-inverse", "i.wav", "--rate", "48000"});
    ASSERT_EQ(inverse.kind, CommandKind::Render) << inverse.error;
    EXPECT_TRUE(inverse.render.inverse);
    EXPECT_EQ(inverse.render.output, "i.wav");

    for (const auto& [value, left, right] :
         {std::tuple{"left", true, false}, std::tuple{"right", false, true},
          std::tuple{"both", true, true}}) {
        const Command exact = Parse({"--render", "o.wav", "--exact", value});
        ASSERT_EQ(exact.kind, CommandKind::Render) << exact.error;
        EXPECT_EQ(exact.render.exactLeft, left) << value;
        EXPECT_EQ(exact.render.exactRight, right) << value;
    }
    EXPECT_FALSE(full.render.format);

    for (std::size_t entry = 0; entry < engine::kSampleFormatNames.size(); ++entry) {
        const std::string name(engine::kSampleFormatNames[entry]);
        const Command formatted = Parse({"--render", "-", "--format", name});
        ASSERT_EQ(formatted.kind, CommandKind::Render) << formatted.error;
        EXPECT_EQ(formatted.render.output, "-");
        EXPECT_EQ(formatted.render.format, static_cast<int>(entry)) << name;
    }

    const Command set = Parse({"--render", "o.wav", "--set", "fInitLeft=440", "--set", "Loop=on"});
    ASSERT_EQ(set.kind, CommandKind::Render) << set.error;
    using Setting = std::pair<std::string, std::string>;
    EXPECT_EQ(set.render.settings, (std::vector<Setting>{{"fInitLeft", "440"}, {"Loop", "on"}}));
}

TEST(CommandLine, RefusesWhatItCannotCarryOut) {
    const std::string kNames =
        "--set takes NAME=VALUE with one of the names " + window::SettingPropertyNames();
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--render"}, "--render needs the WAVE file to write"},
        {{"--render", "--rate", "8000"}, "--render needs the WAVE file to write"},
        {{"--render", "o.wav", "--preset", "p.qvx"}, "--preset and --memory go together"},
        {{"--render", "o.wav", "--memory", "2"}, "--preset and --memory go together"},
        {{"--render", "o.wav", "--preset", "p.qvx", "--memory", "5"},
         "--memory takes a number from 1 to 4, not 5"},
        {{"--render", "o.wav", "--preset", "p.qvx", "--memory", "2x"},
         "--memory takes a number from 1 to 4, not 2x"},
        {{"--render", "o.wav", "--rate"}, "--rate needs a value"},
        {{"--render-inverse"}, "--render-inverse needs the WAVE file to write"},
        {{"--render", "o.wav", "--exact", "all"}, "--exact takes left, right or both, not all"},
        {{"--render", "o.wav", "--soft-ramp", "51"}, "--soft-ramp takes milliseconds from 1 to 50, not 51"},
        {{"--render", "o.wav", "--soft-ramp", "0"}, "--soft-ramp takes milliseconds from 1 to 50, not 0"},
        {{"--render", "o.wav", "--format", "s32"}, "--format takes s16, s16-dither, s24 or f32, not s32"},
        {{"--render", "o.wav", "--format"}, "--format needs a value"},
        {{"--render", "o.wav", "extra"}, "unknown argument extra"},
        {{"--render", "o.wav", "--loop", "1"}, "unknown argument --loop"},
        {{"--render", "o.wav", "--set", "fInit=440"}, kNames + ", not fInit=440"},
        {{"--render", "o.wav", "--set", "fInitLeft"}, kNames + ", not fInitLeft"},
        {{"--render", "o.wav", "--set", "fInitLeft=4x"}, "--set: fInitLeft takes a number, not 4x"},
        {{"--render", "o.wav", "--set", "Loop=yes"}, "--set: Loop takes true or false, not yes"},
        {{"--render", "o.wav", "--set", "cboChannels=both"},
         "--set: cboChannels takes one of mono, stereo, not both"},
        {{"--renders"}, "unknown argument --renders"},
        {{"--help", "now"}, "unexpected argument now"},
        {{"--play"}, "--play needs the script file to run"},
        {{"--play", "a.qvs", "b.qvs"}, "unexpected argument b.qvs"},
    };
    for (const auto& c : cases) {
        const Command command = Parse(c.args);
        EXPECT_EQ(command.kind, CommandKind::Bad) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

// The executable reads the command line without the settings: each --set is
// taken as given, for the headless module to check; everything else is refused as before.
TEST(CommandLine, WithoutACheckTakesEverySettingAsGiven) {
    const Command set =
        ParseCommandLine({"--render", "o.wav", "--set", "nosuch=4x", "--set", "fInitLeft"}, nullptr);
    ASSERT_EQ(set.kind, CommandKind::Render) << set.error;
    using Setting = std::pair<std::string, std::string>;
    EXPECT_EQ(set.render.settings, (std::vector<Setting>{{"nosuch", "4x"}, {"fInitLeft", ""}}));
    const Command bad =
        ParseCommandLine({"--render", "o.wav", "--set", "Loop=yes", "--memory", "5"}, nullptr);
    EXPECT_EQ(bad.kind, CommandKind::Bad);
    EXPECT_EQ(bad.error, "--memory takes a number from 1 to 4, not 5");
}

}  // namespace
}  // namespace qvx::app