#include "audio/pipewire/pipewire_backend.h"

#include <spa/utils/result.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "audio/pipewire/pipewire_device.h"

namespace qvx::audio {
namespace {

constexpr const char* kStreamName = "quenvox";
constexpr int kAnswerSeconds = 2;  // [s] a daemon that takes longer counts as absent

// A connection to a daemon that answers, its sinks announced; none otherwise.
std::optional<PipeWireWaveBackend::Connection> Answering() {
    std::shared_ptr<PipeWireLoop> loop = PipeWireLoop::Connect();
    if (!loop) return std::nullopt;
    PipeWireWaveBackend::Connection connection{loop, std::make_unique<SinkRegistry>(*loop)};
    PipeWireLoop::Lock lock(*loop);
    if (!loop->Sync(kAnswerSeconds)) return std::nullopt;
    return connection;
}

}  // namespace

std::unique_ptr<PipeWireWaveBackend> PipeWireWaveBackend::Connect() {
    std::optional<Connection> connection = Answering();
    return connection ? std::make_unique<PipeWireWaveBackend>(std::move(*connection)) : nullptr;
}

PipeWireWaveBackend::PipeWireWaveBackend(Connection connection) : connection_(std::move(connection)) {}

void PipeWireWaveBackend::SetSinksChanged(std::function<void()> changed) {
    sinksChanged_ = changed;
    connection_.sinks->SetChanged(std::move(changed));
}

int PipeWireWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                              WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (device != -1) return -ENODEV;
    return OpenTarget({}, format, ring, callback, device_out);
}

int PipeWireWaveBackend::OpenTarget(const std::string& target, const WaveFormat& format, const WaveRing& ring,
                                    WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (const int err = Reconnect()) return err;
    const StreamIdentity identity{StreamName(), "Test signal", target};
    return PipeWireWaveDevice::Open(connection_.loop, identity, format, ring, callback, device_out);
}

// 0 while the connection holds; after its failure a new one, whose sinks the
// receiver of the changes is told of; the failure when the daemon still does not answer.
int PipeWireWaveBackend::Reconnect() {
    int failure = 0;
    {
        PipeWireLoop::Lock lock(*connection_.loop);
        failure = connection_.loop->Failure();
    }
    if (!failure) return 0;
    std::optional<Connection> fresh = Answering();
    if (!fresh) return failure;
    connection_.sinks.reset();  // before the loop it follows
    connection_ = std::move(*fresh);
    connection_.sinks->SetChanged(sinksChanged_);
    if (sinksChanged_) sinksChanged_();
    return 0;
}

// A further generator's stream carries its process id.
std::string PipeWireWaveBackend::StreamName() {
    if (!connection_.sinks->NodeNamed(kStreamName)) return kStreamName;
    return std::string(kStreamName) + "-" + std::to_string(getpid());
}

std::string PipeWireWaveBackend::ErrorText(int code) const {
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    if (code == -EPIPE || code == -ECONNRESET) return "the PipeWire daemon no longer answers";
    return spa_strerror(code);
}

}  // namespace qvx::audio
