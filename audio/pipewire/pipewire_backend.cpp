#include "audio/pipewire/pipewire_backend.h"

#include <spa/utils/result.h>

#include <cerrno>

#include "audio/pipewire/pipewire_device.h"

namespace qvx::audio {

int PipeWireWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                              WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (device != -1) return -ENODEV;
    const StreamIdentity identity{"quenvox", "Test signal", {}};
    return PipeWireWaveDevice::Open(*loop_, identity, format, ring, callback, device_out);
}

std::string PipeWireWaveBackend::ErrorText(int code) const {
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    if (code == -EPIPE || code == -ECONNRESET) return "the PipeWire daemon no longer answers";
    return spa_strerror(code);
}

}  // namespace qvx::audio
