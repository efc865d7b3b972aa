#pragma once
// Wave output through a PipeWire daemon. Device −1 is the system default: the
// stream names no target and the session manager places it; a sink is opened by
// its node name. Error codes are negative errno values and the common refusals.

#include <memory>

#include "audio/named_output.h"
#include "audio/pipewire/pipewire_loop.h"
#include "audio/pipewire/sink_registry.h"

namespace qvx::audio {

class PipeWireWaveBackend : public NamedOutputBackend {
public:
    // Null when the daemon does not answer.
    static std::unique_ptr<PipeWireWaveBackend> Connect();
    explicit PipeWireWaveBackend(std::unique_ptr<PipeWireLoop> loop);

    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    int OpenTarget(const std::string& target, const WaveFormat& format, const WaveRing& ring,
                   WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;
    std::vector<NamedSink> Sinks() override { return sinks_.Sinks(); }
    void SetSinksChanged(std::function<void()> changed) override { sinks_.SetChanged(std::move(changed)); }

private:
    std::string StreamName();

    std::unique_ptr<PipeWireLoop> loop_;
    SinkRegistry sinks_;
};

}  // namespace qvx::audio
