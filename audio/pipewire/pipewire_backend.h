#pragma once
// Wave output through a PipeWire daemon. Device −1 is the system default: the
// stream names no target and the session manager places it; a sink is opened by
// its node name. Error codes are negative errno values and the common refusals.
// A connection that failed (the daemon went away) is made afresh at the next
// open, so that a restarted daemon plays again.

#include <functional>
#include <memory>

#include "audio/named_output.h"
#include "audio/pipewire/pipewire_loop.h"
#include "audio/pipewire/sink_registry.h"

namespace qvx::audio {

class PipeWireWaveBackend : public NamedOutputBackend {
public:
    // The daemon's loop and the registry followed on it (destroyed before it).
    struct Connection {
        std::shared_ptr<PipeWireLoop> loop;  // shared with the streams opened on it
        std::unique_ptr<SinkRegistry> sinks;
    };

    // Null when the daemon does not answer.
    static std::unique_ptr<PipeWireWaveBackend> Connect();
    explicit PipeWireWaveBackend(Connection connection);

    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    int OpenTarget(const std::string& target, const WaveFormat& format, const WaveRing& ring,
                   WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;
    std::vector<NamedSink> Sinks() override { return connection_.sinks->Sinks(); }
    void SetSinksChanged(std::function<void()> changed) override;

private:
    int Reconnect();
    std::string StreamName();

    Connection connection_;
    std::function<void()> sinksChanged_;  // given to every connection's registry
};

}  // namespace qvx::audio
