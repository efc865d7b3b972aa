#pragma once
// One PipeWire playback stream. Queued buffers stay where the owner filled them;
// the stream's process callback (on the loop's thread, loop lock held) copies from
// them into the graph's buffer once per cycle, so what plays is the ring plus one
// cycle late. A buffer is handed back (its done notice) once all of it has been
// copied and a later buffer is queued behind it; the last buffer of the queue is
// handed back once the graph has played it (two cycles later). A cycle with
// nothing queued plays silence. The graph's rate is posted whenever it changes.
// A failed stream or connection returns every buffer, and later writes return
// the failure.

#include <pipewire/pipewire.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/pipewire/pipewire_loop.h"
#include "audio/wave_backend.h"

namespace qvx::audio {

// What the stream tells the graph about itself.
struct StreamIdentity {
    std::string nodeName;   // unique among this program's streams
    std::string mediaName;  // what plays until Describe says otherwise
    std::string target;     // node name of the sink; empty: the session manager decides
};

class PipeWireWaveDevice : public WaveOutDevice, private ConnectionWatcher {
public:
    static int Open(std::shared_ptr<PipeWireLoop> loop, const StreamIdentity& identity,
                    const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
                    std::unique_ptr<WaveOutDevice>& device_out);
    PipeWireWaveDevice(std::shared_ptr<PipeWireLoop> loop, const WaveFormat& format, const WaveRing& ring,
                       WaveOutCallback& callback);
    ~PipeWireWaveDevice() override;

    void Describe(const std::string& what) override;
    int PrepareHeader(WaveHeader& header) override;
    int UnprepareHeader(WaveHeader& header) override;
    int Write(WaveHeader& header) override;
    int Pause() override;
    int Restart() override;
    int Reset() override;
    int Close() override;

private:
    struct Queued {
        WaveHeader* header;   // handed back in the done notice; its fields are not read here
        const uint8_t* data;  // the buffer's bytes
        uint32_t frames;      // [frames] length
        uint32_t copied;      // [frames] already in the graph
    };

    int Connect(const StreamIdentity& identity, const WaveRing& ring);
    void ConnectionFailed(int error) override { Fail(error); }
    static void Process(void* data);
    static void StateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* error);
    void Fill(uint8_t* out, uint32_t frames);
    void Fail(int error);
    void ReturnAll();
    void DestroyStream();

    // Set at open, then only read.
    const std::shared_ptr<PipeWireLoop> loop_;  // kept while the stream may use it
    const WaveFormat format_;
    WaveOutCallback& callback_;
    const uint8_t silence_;  // the byte that fills a silent frame

    // Under the loop lock.
    pw_stream* stream_ = nullptr;
    spa_hook listener_{};
    // Written by the main thread (Write), taken by the process callback. Room for
    // the ring is reserved at open, so playing allocates nothing.
    std::vector<Queued> queue_;
    int failure_ = 0;               // set when the stream failed for good
    uint32_t graphRate_ = 0;        // [Hz] the graph's rate in the last cycle, posted when it changes
    uint32_t cyclesSinceLast_ = 0;  // cycles since the last queued buffer went to the graph whole
};

}  // namespace qvx::audio
