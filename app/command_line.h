#pragma once
// The command line of qvx: a normal start (optionally with a preset or script
// file), or one of the headless commands --render, --play, --help and --version.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvx::app {

inline constexpr const char* kUsage =
    "usage: qvx [FILE] | qvx --render OUT.wav|- [--preset FILE.qvx --memory N] [--rate HZ] "
    "[--exact left|right|both] [--soft-ramp MS] [--format s16|s16-dither|s24|f32] [--set NAME=VALUE]... | "
    "qvx --render-inverse OUT.wav [--preset FILE.qvx --memory N] [--rate HZ] [--set NAME=VALUE]... | "
    "qvx --play SCRIPT.qvs | qvx --help | qvx --version";

// The end of the message of a window start without a display.
inline constexpr const char* kNoDisplayHint = "`qvx --render` works without one";

struct RenderRequest {
    std::string output;                 // the WAVE file to write; "-" the standard output
    std::optional<std::string> preset;  // a preset file to load, given with `memory`
    int memory = 0;                     // 1 to 4; 0 when no preset is given
    std::optional<std::string> rate;    // [Hz] as typed; must be an entry of the rate list
    bool exactLeft = false;             // sweep the channel exactly (after the recall)
    bool exactRight = false;
    int softRamp = 0;           // [ms] soft start and stop, 1 to 50; 0 as stored
    std::optional<int> format;  // an entry of the sample format list
    // Settings by their property names with values of their type, in the order given.
    std::vector<std::pair<std::string, std::string>> settings;
    bool inverse = false;  // --render-inverse: the inverse filter of the left channel's exact sweep
};

enum class CommandKind { Window, Render, Play, Help, Version, Bad };

struct Command {
    CommandKind kind = CommandKind::Window;
    RenderRequest render;  // for Render
    std::string script;    // for Play: the script file to run
    std::string error;     // for Bad: what is wrong, without the usage line
};

// Checks the text of a --set, NAME=VALUE: "" when taken, otherwise what is wrong.
using SettingCheck = std::string (*)(const std::string& setting);

// `arguments` without the program name. Each --set goes through `checkSetting`;
// nullptr takes it as given, for the headless module to check when it reads
// the command line again with the generator's settings at hand.
Command ParseCommandLine(const std::vector<std::string>& arguments, SettingCheck checkSetting);

// Whether a command is answered without the program: --help, --version, a bad command line.
bool AnsweredAtOnce(CommandKind kind);
// Answers such a command: the usage or the version on standard output (status 0),
// what is wrong and the usage on standard error (status 2).
int Answer(const Command& command);

}  // namespace qvx::app