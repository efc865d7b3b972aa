#pragma once
// Wave output through a PipeWire daemon. Device −1 is the system default: the
// stream names no target and the session manager places it. Error codes are
// negative errno values and the common refusals.

#include <memory>

#include "audio/pipewire/pipewire_loop.h"
#include "audio/wave_backend.h"

namespace qvx::audio {

class PipeWireWaveBackend : public WaveOutBackend {
public:
    explicit PipeWireWaveBackend(std::unique_ptr<PipeWireLoop> loop) : loop_(std::move(loop)) {}
    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;

private:
    std::unique_ptr<PipeWireLoop> loop_;
};

}  // namespace qvx::audio
