#include "audio/device_list.h"

#include <alsa/asoundlib.h>

#include <QString>

#include <array>
#include <string_view>

namespace qvx::audio {
namespace {

struct SoundServer {
    std::string_view pcm;
    std::string_view name;  // as its makers write it
};
constexpr std::array<SoundServer, 3> kSoundServers = {
    SoundServer{"pulse", "PulseAudio"}, SoundServer{"pipewire", "PipeWire"}, SoundServer{"jack", "JACK"}};

const SoundServer* ServerOf(std::string_view pcm) {
    for (const SoundServer& server : kSoundServers)
        if (pcm == server.pcm) return &server;
    return nullptr;
}
constexpr std::string_view kCardOutputPrefix = "plughw:";

bool IsRealOutput(const PcmHint& hint) {
    if (!hint.ioid.empty() && hint.ioid != "Output") return false;
    if (ServerOf(hint.name)) return true;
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

bool Opens(const std::string& pcm) {
    snd_pcm_t* handle = nullptr;
    if (snd_pcm_open(&handle, pcm.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    snd_pcm_close(handle);
    return true;
}

std::vector<std::string> ShownDeviceNames(const std::vector<OutputDevice>& devices,
                                          const std::function<bool(const std::string& pcm)>& opens) {
    const QString mark = kServerOffMark;
    std::vector<std::string> names;
    for (const OutputDevice& device : devices) {
        if (!ServerOf(device.pcm) || opens(device.pcm)) {
            names.push_back(device.name);
            continue;
        }
        const QString name = QString::fromStdString(device.name).left(kMaxDeviceNameLength - mark.size());
        names.push_back((name + mark).toStdString());
    }
    return names;
}

// Only the sound servers are tried: a card busy with another program now is still a card.
std::vector<std::string> OutputDeviceNames() { return ShownDeviceNames(OutputDevices(), Opens); }

std::string MissingServerText(const std::string& pcm) {
    const SoundServer* server = ServerOf(pcm);
    return server ? "no " + std::string(server->name) + " server is running" : std::string();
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