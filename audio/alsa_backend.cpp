#include "audio/alsa_backend.h"

#include <alsa/asoundlib.h>

#include <cerrno>

#include "audio/alsa_device.h"
#include "audio/device_list.h"

namespace qvx::audio {

int AlsaWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                          WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    const std::string pcm = OutputDevicePcm(device);
    if (pcm.empty()) return -ENODEV;
    const int result = AlsaWaveDevice::Open(pcm, format, ring, callback, device_out);
    // A server's plug-in finds no server to talk to (no socket, or nobody at it).
    if ((result == -ENOENT || result == -ECONNREFUSED) && !MissingServerText(pcm).empty()) {
        missingServer_ = MissingServerText(pcm);
        return kSoundServerMissing;
    }
    return result;
}

std::string AlsaWaveBackend::ErrorText(int code) const {
    if (code == kSoundServerMissing) return missingServer_;
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    return snd_strerror(code);
}

}  // namespace qvx::audio