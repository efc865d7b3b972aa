#pragma once
// A back end whose outputs have names of their own (a sound server's sinks),
// besides its system default. The PipeWire module's back end is one.

#include <functional>
#include <string>
#include <vector>

#include "audio/wave_backend.h"

namespace qvx::audio {

struct NamedSink {
    std::string target;       // the server's name of the sink, kept across restarts
    std::string description;  // what the desktop shows
};

class NamedOutputBackend : public WaveOutBackend {
public:
    // The sinks now, sorted by description (then by target).
    virtual std::vector<NamedSink> Sinks() = 0;
    // `changed` is called on a thread of the back end whenever a sink comes or goes,
    // and within an open that had to connect afresh; empty for none. Set before the
    // first change matters, and cleared before the receiver goes.
    virtual void SetSinksChanged(std::function<void()> changed) = 0;
    // Opens the sink named `target` as Open opens a device (the default: Open(−1)).
    virtual int OpenTarget(const std::string& target, const WaveFormat& format, const WaveRing& ring,
                           WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) = 0;
};

}  // namespace qvx::audio
