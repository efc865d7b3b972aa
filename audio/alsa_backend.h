#pragma once
// Wave output through ALSA. Device −1 is ALSA's "default"; device k is entry k of
// OutputDevices(). Error codes are ALSA's (negative errno values).

#include "audio/wave_backend.h"

namespace qvx::audio {

class AlsaWaveBackend : public WaveOutBackend {
public:
    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;

private:
    std::string missingServer_;  // what the last open of a sound server's device lacked
};

// A sound server's device could not open: its server is not running.
constexpr int kSoundServerMissing = 36;

}  // namespace qvx::audio