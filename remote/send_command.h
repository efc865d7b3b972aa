#pragma once
// The command line of qvx-send: what to send to which generators.

#include <cstdint>
#include <string>
#include <vector>

namespace qvx::remote {

enum class SendKind { Help, List, Send, Get, Set, Watch, Bad };
enum class SendTarget { TheOnly, Name, Pid, All };

struct SendCommand {
    SendKind kind = SendKind::Bad;
    SendTarget target = SendTarget::TheOnly;
    std::string name;  // with SendTarget::Name
    int64_t pid = 0;   // with SendTarget::Pid
    int32_t message = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    std::string property;  // with Get and Set: a property of the typed interface
    std::string value;     // with Set: as typed, converted to the property's type by the client
    std::string error;     // with SendKind::Bad
};

// The arguments after the program name.
SendCommand ParseSendCommand(const std::vector<std::string>& args);

// The usage text with the table of message names.
std::string SendUsage();

}  // namespace qvx::remote
