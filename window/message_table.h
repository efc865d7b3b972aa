#pragma once
// The window messages by which other programs and synchronised generators
// drive a generator window, in one table: qvx-send's names and usage, the
// window's dispatch and its guard during a WAVE export all read it.
// Standard C++ only, so that small clients link it without the window.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qvx::window {

inline constexpr int32_t kStartMessage = 1024;
inline constexpr int32_t kStopMessage = 1025;
inline constexpr int32_t kPauseMessage = 1026;
inline constexpr int32_t kSyncMessage = 1027;
inline constexpr int32_t kSweepMessage = 1030;
inline constexpr int32_t kFrequencyMessage = 1031;
inline constexpr int32_t kStartFrequencyMessage = 1032;
inline constexpr int32_t kEndFrequencyMessage = 1033;
inline constexpr int32_t kDurationMessage = 1034;
inline constexpr int32_t kLoopMessage = 1035;
inline constexpr int32_t kLogarithmicMessage = 1036;
inline constexpr int32_t kBidirectionalMessage = 1037;
inline constexpr int32_t kChannelsMessage = 1038;
inline constexpr int32_t kPhaseMessage = 1039;
inline constexpr int32_t kLevelMessage = 1040;
inline constexpr int32_t kModulationMessage = 1041;
inline constexpr int32_t kModPeriodMessage = 1042;
inline constexpr int32_t kModDepthMessage = 1043;
inline constexpr int32_t kModFunctionMessage = 1044;
inline constexpr int32_t kModPhaseMessage = 1045;
inline constexpr int32_t kWaveformMessage = 1046;
inline constexpr int32_t kDeviceMessage = 1047;
inline constexpr int32_t kMemoryMessage = 1048;
// Each channel's exact box: wParam the left, lParam the right flag.
inline constexpr int32_t kExactMessage = 1101;
// The soft start and stop: wParam its ramps in milliseconds (1 to 50), 0 off.
inline constexpr int32_t kSoftRampMessage = 1102;
// The first parameter of kMemoryMessage.
inline constexpr int32_t kRecallMemory = 0;
inline constexpr int32_t kStoreMemory = 1;
// The fill's responsiveness round trip: the window sends it to itself, it has no name.
inline constexpr int32_t kResponsiveMessage = 1100;

// One named message. Recall and store share one number: the name chooses the
// first parameter and the value goes in the second.
struct RemoteMessage {
    const char* name;
    int32_t number;
    int values;    // how many values follow the name
    double scale;  // the first value is sent times this (hertz × 100, seconds × 10)
    std::optional<int32_t> fixedWParam;
    bool changesSignal;  // a start or a changed control: refused while a WAVE file is written
    const char* help;    // the values' names, then what the message does
};

// Every named message, in number order.
std::span<const RemoteMessage> RemoteMessages();

// The message of that name, or nullptr.
const RemoteMessage* FindRemoteMessage(std::string_view name);

// Whether the message with this number starts the output or changes a control.
bool ChangesTheSignal(int32_t number);

// The factor a received first parameter is taken with (0.01 for hertz × 100).
double ReceivedScale(int32_t number);

}  // namespace qvx::window
