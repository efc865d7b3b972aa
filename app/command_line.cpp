#include "app/command_line.h"

#include <charconv>
#include <iostream>

#include "engine/sample_format.h"
#include "platform/terminal_text.h"
#include "window/program_name.h"

namespace qvx::app {

namespace {

Command Bad(std::string error) { return {CommandKind::Bad, {}, {}, std::move(error)}; }

bool ParseNumber(const std::string& text, int lowest, int highest, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number >= lowest && number <= highest;
}

// NAME=VALUE, checked by `check` unless it is nullptr; the error text, or "" when taken.
std::string ParseSetting(const std::string& text, SettingCheck check,
                         std::vector<std::pair<std::string, std::string>>& settings) {
    if (check)
        if (std::string error = check(text); !error.empty()) return error;
    const std::size_t equals = text.find('=');
    settings.emplace_back(text.substr(0, equals), equals == std::string::npos ? "" : text.substr(equals + 1));
    return {};
}

std::optional<int> FormatEntry(const std::string& name) {
    for (std::size_t i = 0; i < engine::kSampleFormatNames.size(); ++i)
        if (name == engine::kSampleFormatNames[i]) return static_cast<int>(i);
    return std::nullopt;
}

Command ParseRender(const std::vector<std::string>& a, SettingCheck checkSetting) {
    if (a.size() < 2 || a[1].starts_with("--")) return Bad(a[0] + " needs the WAVE file to write");
    Command c{
        CommandKind::Render, {a[1], {}, 0, {}, false, false, 0, {}, {}, a[0] == "--render-inverse"}, {}, {}};
    RenderRequest& r = c.render;
    bool memoryGiven = false;
    for (std::size_t i = 2; i < a.size(); i += 2) {
        const std::string& option = a[i];
        if (option != "--preset" && option != "--memory" && option != "--rate" && option != "--exact" &&
            option != "--soft-ramp" && option != "--set" && option != "--format")
            return Bad("unknown argument " + option);
        if (i + 1 >= a.size()) return Bad(option + " needs a value");
        const std::string& value = a[i + 1];
        if (option == "--preset") {
            r.preset = value;
        } else if (option == "--memory") {
            if (!ParseNumber(value, 1, 4, r.memory))
                return Bad("--memory takes a number from 1 to 4, not " + value);
            memoryGiven = true;
        } else if (option == "--soft-ramp") {
            if (!ParseNumber(value, 1, 50, r.softRamp))
                return Bad("--soft-ramp takes milliseconds from 1 to 50, not " + value);
        } else if (option == "--exact") {
            if (value != "left" && value != "right" && value != "both")
                return Bad("--exact takes left, right or both, not " + value);
            r.exactLeft = value != "right";
            r.exactRight = value != "left";
        } else if (option == "--set") {
            if (std::string error = ParseSetting(value, checkSetting, r.settings); !error.empty())
                return Bad(error);
        } else if (option == "--format") {
            r.format = FormatEntry(value);
            if (!r.format) return Bad("--format takes s16, s16-dither, s24 or f32, not " + value);
        } else {
            r.rate = value;
        }
    }
    if (r.preset.has_value() != memoryGiven) return Bad("--preset and --memory go together");
    return c;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& a, SettingCheck checkSetting) {
    if (a.empty() || !a[0].starts_with("--")) return {};
    if (a[0] == "--render" || a[0] == "--render-inverse") return ParseRender(a, checkSetting);
    if (a[0] == "--play") {
        if (a.size() < 2) return Bad("--play needs the script file to run");
        if (a.size() > 2) return Bad("unexpected argument " + a[2]);
        return {CommandKind::Play, {}, a[1], {}};
    }
    if (a.size() > 1) return Bad("unexpected argument " + a[1]);
    if (a[0] == "--help") return {CommandKind::Help, {}, {}, {}};
    if (a[0] == "--version") return {CommandKind::Version, {}, {}, {}};
    return Bad("unknown argument " + a[0]);
}

bool AnsweredAtOnce(CommandKind kind) {
    return kind == CommandKind::Help || kind == CommandKind::Version || kind == CommandKind::Bad;
}

int Answer(const Command& command) {
    switch (command.kind) {
    case CommandKind::Help: std::cout << kUsage << "\n"; return 0;
    case CommandKind::Version: std::cout << window::GeneratorCaption() << "\n"; return 0;
    default: break;
    }
    std::cerr << "qvx: " << platform::EscapeControlCharacters(command.error) << "\n" << kUsage << "\n";
    return 2;
}

}  // namespace qvx::app