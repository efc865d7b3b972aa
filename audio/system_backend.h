#pragma once
// The back end a start plays through. The system default goes to PipeWire when
// its module loads from the program folder and a daemon answers, every other
// device (and everything, without PipeWire) to ALSA.

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "audio/alsa_backend.h"

namespace qvx::audio {

class SystemWaveBackend : public WaveOutBackend {
public:
    // Loads the PipeWire module from `modules`; a module or library that cannot be
    // loaded is told in one line on `errors`. No daemon is no message: ALSA plays.
    SystemWaveBackend(const std::filesystem::path& modules, std::ostream& errors);
    ~SystemWaveBackend() override;

    bool PlaysThroughPipeWire() const { return pipeWire_ != nullptr; }

    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;

private:
    WaveOutBackend& RouteOf(int device);

    AlsaWaveBackend alsa_;
    std::unique_ptr<WaveOutBackend> pipeWire_;   // made by the module; null without PipeWire
    const WaveOutBackend* lastOpened_ = &alsa_;  // whose codes ErrorText explains
};

}  // namespace qvx::audio
