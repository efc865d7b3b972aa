#include "remote/send_command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "window/message_table.h"

namespace qvx::remote {

namespace {

using window::RemoteMessage;

template <typename T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// A value sent with a factor: a decimal number with "." (hertz, seconds),
// rounded to the nearest whole multiple.
std::optional<int32_t> ScaledNumber(const std::string& text, double scale) {
    if (scale == 1) return WholeNumber<int32_t>(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    const double sent = std::round(value * scale);
    if (!(sent >= std::numeric_limits<int32_t>::min() && sent <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(sent);
}

SendCommand Bad(std::string error) {
    SendCommand command;
    command.error = std::move(error);
    return command;
}

// MESSAGE [WPARAM [LPARAM]] from `at` on.
SendCommand ParseMessage(SendCommand command, const std::vector<std::string>& args, std::size_t at) {
    const std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    if (const auto number = WholeNumber<int32_t>(args[at])) {
        if (values.size() > 2) return Bad("a message takes at most two values");
        int32_t* params[] = {&command.wParam, &command.lParam};
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto value = WholeNumber<int32_t>(values[i]);
            if (!value) return Bad("'" + values[i] + "' is not a whole number");
            *params[i] = *value;
        }
        command.message = *number;
        command.kind = SendKind::Send;
        return command;
    }
    const RemoteMessage* named = window::FindRemoteMessage(args[at]);
    if (!named) return Bad("unknown message '" + args[at] + "'");
    if (static_cast<int>(values.size()) != named->values)
        return Bad(std::string(named->name) + " takes " + std::to_string(named->values) + " value(s)");
    std::vector<int32_t> sent;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto value = ScaledNumber(values[i], i == 0 ? named->scale : 1);
        if (!value) return Bad("'" + values[i] + "' is not a valid value for " + named->name);
        sent.push_back(*value);
    }
    command.message = named->number;
    if (named->fixedWParam) {
        command.wParam = *named->fixedWParam;
        command.lParam = sent.empty() ? 0 : sent[0];
    } else {
        command.wParam = sent.size() > 0 ? sent[0] : 0;
        command.lParam = sent.size() > 1 ? sent[1] : 0;
    }
    command.kind = SendKind::Send;
    return command;
}

// get NAME, set NAME VALUE, watch: the typed interface's properties and signals.
std::optional<SendCommand> ParseProperty(SendCommand command, const std::vector<std::string>& args,
                                         std::size_t at) {
    const std::string& verb = args[at];
    const std::size_t values = args.size() - at - 1;
    if (verb == "get" || verb == "set") {
        const std::size_t needed = verb == "get" ? 1 : 2;
        if (values != needed) return Bad(verb + (verb == "get" ? " takes NAME" : " takes NAME VALUE"));
        command.kind = verb == "get" ? SendKind::Get : SendKind::Set;
        command.property = args[at + 1];
        if (needed == 2) command.value = args[at + 2];
        return command;
    }
    if (verb == "watch") {
        if (values != 0) return Bad("watch takes no values");
        command.kind = SendKind::Watch;
        return command;
    }
    return std::nullopt;
}

}  // namespace

SendCommand ParseSendCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Bad("no message given");
    if (args[0] == "--help" || args[0] == "-h") {
        SendCommand help;
        help.kind = SendKind::Help;
        return help;
    }
    if (args[0] == "list") {
        if (args.size() > 1) return Bad("list takes no values");
        SendCommand list;
        list.kind = SendKind::List;
        return list;
    }
    SendCommand command;
    std::size_t at = 0;
    if (args[0] == "--all") {
        command.target = SendTarget::All;
        at = 1;
    } else if (args[0] == "--to" || args[0] == "--pid") {
        if (args.size() < 2) return Bad(args[0] + " needs a value");
        if (args[0] == "--to") {
            command.target = SendTarget::Name;
            command.name = args[1];
        } else {
            const auto pid = WholeNumber<int64_t>(args[1]);
            if (!pid || *pid <= 0) return Bad("'" + args[1] + "' is not a process id");
            command.target = SendTarget::Pid;
            command.pid = *pid;
        }
        at = 2;
    }
    if (at >= args.size()) return Bad("no message given");
    if (args[at].starts_with("--")) return Bad("unknown option '" + args[at] + "'");
    if (auto property = ParseProperty(command, args, at)) return *property;
    return ParseMessage(command, args, at);
}

std::string SendUsage() {
    std::string usage =
        "usage: qvx-send list\n"
        "       qvx-send [--to NAME | --pid N | --all] MESSAGE [WPARAM [LPARAM]]\n"
        "       qvx-send [--to NAME | --pid N] get PROPERTY | set PROPERTY VALUE\n"
        "       qvx-send [--to NAME | --pid N | --all] watch\n"
        "\n"
        "Sends a message to a running generator over the D-Bus session bus.\n"
        "get and set read and write a property of org.vantrel.Quenvox.Generator2 (fInitLeft,\n"
        "WaveFormLeft, State, ...; a number, true or false, or a name such as sine); watch\n"
        "prints each change of a property as NAME=VALUE and each end of a run as RunEnded,\n"
        "one a line, until interrupted.\n"
        "Without --to, --pid or --all exactly one generator must be running.\n"
        "MESSAGE is a message number (WPARAM and LPARAM whole numbers, default 0)\n"
        "or one of these names:\n";
    for (const RemoteMessage& named : window::RemoteMessages()) {
        std::string line = "  " + std::string(named.name);
        line.resize(17, ' ');
        usage += line + std::to_string(named.number) + "  " + named.help + "\n";
    }
    usage += "\nExit status: 0 sent (or listed), 1 no such generator or no answer, 2 bad arguments.";
    return usage;
}

}  // namespace qvx::remote
