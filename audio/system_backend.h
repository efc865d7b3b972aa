#pragma once
// The back end a start plays through, and the devices it offers. When the
// PipeWire module loads from the program folder and a daemon answers, the system
// default and the daemon's sinks play through PipeWire and the ALSA devices
// follow them in the list; without PipeWire every device is ALSA's.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "audio/alsa_backend.h"
#include "audio/named_output.h"

namespace qvx::audio {

// An entry of the device list after the system default.
struct ListedDevice {
    std::string name;    // shown, at most kMaxDeviceNameLength characters
    std::string target;  // a PipeWire sink's node name; empty for an ALSA device
};

class SystemWaveBackend : public WaveOutBackend {
public:
    // Loads the PipeWire module from `modules`; a module or library that cannot be
    // loaded is told in one line on `errors`. No daemon is no message: ALSA plays.
    SystemWaveBackend(const std::filesystem::path& modules, std::ostream& errors);
    ~SystemWaveBackend() override;

    bool PlaysThroughPipeWire() const { return pipeWire_ != nullptr; }
    // The list now: device k of Open is entry k (until the next call).
    std::vector<ListedDevice> ListDevices();
    // `changed` runs on a thread of the back end when PipeWire's sinks change.
    void SetDevicesChanged(std::function<void()> changed);

    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;

private:
    AlsaWaveBackend alsa_;
    std::unique_ptr<NamedOutputBackend> pipeWire_;  // made by the module; null without PipeWire
    std::vector<NamedSink> listedSinks_;            // the sinks at the head of the last list
    const WaveOutBackend* lastOpened_ = &alsa_;     // whose codes ErrorText explains
};

}  // namespace qvx::audio
