#include "audio/pipewire/pipewire_backend.h"

#include <spa/utils/result.h>
#include <unistd.h>

#include <cerrno>

#include "audio/pipewire/pipewire_device.h"

namespace qvx::audio {
namespace {

constexpr const char* kStreamName = "quenvox";
constexpr int kAnswerSeconds = 2;  // [s] a daemon that takes longer counts as absent

}  // namespace

std::unique_ptr<PipeWireWaveBackend> PipeWireWaveBackend::Connect() {
    std::unique_ptr<PipeWireLoop> loop = PipeWireLoop::Connect();
    if (!loop) return nullptr;
    auto backend = std::make_unique<PipeWireWaveBackend>(std::move(loop));
    bool answered = false;
    {
        // The sinks there are now have been announced once the daemon answers.
        PipeWireLoop::Lock lock(*backend->loop_);
        answered = backend->loop_->Sync(kAnswerSeconds);
    }
    return answered ? std::move(backend) : nullptr;
}

PipeWireWaveBackend::PipeWireWaveBackend(std::unique_ptr<PipeWireLoop> loop)
    : loop_(std::move(loop)), sinks_(*loop_) {}

int PipeWireWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                              WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (device != -1) return -ENODEV;
    return OpenTarget({}, format, ring, callback, device_out);
}

int PipeWireWaveBackend::OpenTarget(const std::string& target, const WaveFormat& format, const WaveRing& ring,
                                    WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    const StreamIdentity identity{StreamName(), "Test signal", target};
    return PipeWireWaveDevice::Open(*loop_, identity, format, ring, callback, device_out);
}

// A further generator's stream carries its process id.
std::string PipeWireWaveBackend::StreamName() {
    if (!sinks_.NodeNamed(kStreamName)) return kStreamName;
    return std::string(kStreamName) + "-" + std::to_string(getpid());
}

std::string PipeWireWaveBackend::ErrorText(int code) const {
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    if (code == -EPIPE || code == -ECONNRESET) return "the PipeWire daemon no longer answers";
    return spa_strerror(code);
}

}  // namespace qvx::audio
