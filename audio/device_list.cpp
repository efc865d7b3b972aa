#include "audio/device_list.h"

#include <alsa/asoundlib.h>

#include <QString>

#include <array>
#include <string_view>

namespace qvx::audio {
namespace {

constexpr std::array<std::string_view, 3> kSoundServers = {"pulse", "pipewire", "jack"};
constexpr std::string_view kCardOutputPrefix = "plughw:";

bool IsRealOutput(const PcmHint& hint) {
    if (!hint.ioid.empty() && hint.ioid != "Output") return false;
    for (std::string_view server : kSoundServers)
        if (hint.name == server) return true;
    // plughw reaches each PCM device of each card and converts any format; the other
    // per-card entries (hw, sysdefault, front, surround*, dmix ...) repeat or mix it.
    return hint.name.starts_with(kCardOutputPrefix);
}

std::string ShortName(const PcmHint& hint) {
    std::string_view first = hint.description;
    first = first.substr(0, first.find('\n'));
    if (first.empty()) first = hint.name;
    return QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()))
        .left(kMaxDeviceNameLength)
        .toStdString();
}

std::string HintValue(void* hint, const char* id) {
    char* value = snd_device_name_get_hint(hint, id);
    if (!value) return {};
    std::string text = value;
    free(value);
    return text;
}

std::vector<PcmHint> SystemHints() {
    std::vector<PcmHint> hints;
    void** list = nullptr;
    if (snd_device_name_hint(-1, "pcm", &list) < 0) return hints;
    for (void** entry = list; *entry; ++entry)
        hints.push_back({HintValue(*entry, "NAME"), HintValue(*entry, "DESC"), HintValue(*entry, "IOID")});
    snd_device_name_free_hint(list);
    return hints;
}

}  // namespace

std::vector<OutputDevice> SelectOutputDevices(const std::vector<PcmHint>& hints) {
    std::vector<OutputDevice> devices;
    for (const PcmHint& hint : hints)
        if (IsRealOutput(hint)) devices.push_back({ShortName(hint), hint.name});
    return devices;
}

std::vector<OutputDevice> OutputDevices() { return SelectOutputDevices(SystemHints()); }

std::vector<std::string> OutputDeviceNames() {
    std::vector<std::string> names;
    for (OutputDevice& device : OutputDevices()) names.push_back(std::move(device.name));
    return names;
}

int OutputDeviceCount() { return static_cast<int>(OutputDevices().size()); }

std::string OutputDevicePcm(int device) {
    if (device == -1) return "default";
    const std::vector<OutputDevice> devices = OutputDevices();
    if (device < 0 || device >= static_cast<int>(devices.size())) return {};
    return devices[static_cast<size_t>(device)].pcm;
}

bool DefaultDeviceUsable() {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    snd_pcm_close(pcm);
    return true;
}

}  // namespace qvx::audio