#pragma once
// The wave output devices a user would recognise: the sound servers and one entry
// per card output. Device number k is entry k of this list; −1 is ALSA's "default"
// and is not in it. An empty list means there is no sound server or card at all.

#include <functional>
#include <string>
#include <vector>

namespace qvx::audio {

constexpr int kMaxDeviceNameLength = 31;  // [characters]

struct OutputDevice {
    std::string name;  // shown to the user, at most kMaxDeviceNameLength characters
    std::string pcm;   // ALSA PCM name to open
};

// One entry of ALSA's PCM name hints.
struct PcmHint {
    std::string name;         // e.g. "plughw:CARD=PCH,DEV=0"
    std::string description;  // lines separated by '\n'
    std::string ioid;         // "Output", "Input" or empty for both
};

// The entries of `hints` that are real outputs, in the order given.
std::vector<OutputDevice> SelectOutputDevices(const std::vector<PcmHint>& hints);

std::vector<OutputDevice> OutputDevices();  // from the system's hints
// The names for the device list: a sound server that does not answer now is marked so.
std::vector<std::string> OutputDeviceNames();
std::vector<std::string> ShownDeviceNames(const std::vector<OutputDevice>& devices,
                                          const std::function<bool(const std::string& pcm)>& opens);
inline constexpr const char* kServerOffMark = " (off)";
// What is missing when a sound server's device cannot open ("no JACK server is
// running"); empty for a device that is no sound server.
std::string MissingServerText(const std::string& pcm);
int OutputDeviceCount();

// ALSA PCM name of device number `device` (−1: "default"); empty when there is none.
std::string OutputDevicePcm(int device);

// True when ALSA's default output can be opened now.
bool DefaultDeviceUsable();

}  // namespace qvx::audio