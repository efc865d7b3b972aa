#include "window/message_table.h"

#include <algorithm>

namespace qvx::window {

namespace {

constexpr RemoteMessage kMessages[] = {
    {"start", kStartMessage, 0, 1, {}, true, "start the output"},
    {"stop", kStopMessage, 0, 1, {}, false, "stop the output at once"},
    {"pause", kPauseMessage, 0, 1, {}, false, "toggle pause"},
    {"sync", kSyncMessage, 1, 1, {}, false, "FLAG: synchronise all generators off (0) or on"},
    {"sweep", kSweepMessage, 1, 1, {}, true, "FLAG: left channel constant frequency (0) or sweep"},
    {"freq", kFrequencyMessage, 1, 100, {}, true, "HZ: left constant frequency"},
    {"start-freq", kStartFrequencyMessage, 1, 100, {}, true, "HZ: left sweep start frequency"},
    {"end-freq", kEndFrequencyMessage, 1, 100, {}, true, "HZ: left sweep end frequency"},
    {"duration", kDurationMessage, 1, 10, {}, true, "SECONDS: run length"},
    {"loop", kLoopMessage, 1, 1, {}, true, "FLAG: loop on when > 0"},
    {"log", kLogarithmicMessage, 1, 1, {}, true, "FLAG: left logarithmic sweep when > 0"},
    {"bidirectional", kBidirectionalMessage, 1, 1, {}, true, "FLAG: left bidirectional sweep when > 0"},
    {"channels", kChannelsMessage, 1, 1, {}, true, "BITS: 0 mono; stereo with 1 left, 2 right, 3 both"},
    {"phase", kPhaseMessage, 1, 1, {}, true, "DEGREES: stereo phase offset"},
    {"level", kLevelMessage, 1, 1, {}, true, "DBFS: left level"},
    {"modulation", kModulationMessage, 1, 1, {}, true, "FLAG: left modulation on when > 0"},
    {"mod-period", kModPeriodMessage, 2, 1, {}, true, "LEFT RIGHT: modulation periods"},
    {"mod-depth", kModDepthMessage, 2, 1, {}, true, "LEFT RIGHT: modulation depths"},
    {"mod-function", kModFunctionMessage, 2, 1, {}, true, "LEFT RIGHT: modulation function indexes"},
    {"mod-phase", kModPhaseMessage, 2, 1, {}, true, "LEFT RIGHT: modulation phases"},
    {"waveform", kWaveformMessage, 1, 1, {}, true, "INDEX: left waveform"},
    {"device", kDeviceMessage, 1, 1, {}, true, "NUMBER: output device (-1 the system default)"},
    {"recall", kMemoryMessage, 1, 1, kRecallMemory, true, "MEMORY: recall preset memory 1 to 4"},
    {"store", kMemoryMessage, 1, 1, kStoreMemory, true, "MEMORY: store into preset memory 1 to 4"},
    {"exact", kExactMessage, 2, 1, {}, true, "LEFT RIGHT: flags, each channel's sweep exact when > 0"},
    {"soft-ramp",
     kSoftRampMessage,
     1,
     1,
     {},
     true,
     "MS: soft start and stop with ramps of 1 to 50 ms, 0 off"},
};

const RemoteMessage* FindNumber(int32_t number) {
    const auto found = std::ranges::find(kMessages, number, &RemoteMessage::number);
    return found == std::end(kMessages) ? nullptr : found;
}

}  // namespace

std::span<const RemoteMessage> RemoteMessages() { return kMessages; }

const RemoteMessage* FindRemoteMessage(std::string_view name) {
    for (const RemoteMessage& message : kMessages)
        if (name == message.name) return &message;
    return nullptr;
}

bool ChangesTheSignal(int32_t number) {
    const RemoteMessage* message = FindNumber(number);
    return message && message->changesSignal;
}

double ReceivedScale(int32_t number) {
    const RemoteMessage* message = FindNumber(number);
    return message ? 1 / message->scale : 1;
}

}  // namespace qvx::window
