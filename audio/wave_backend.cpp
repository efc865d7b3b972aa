#include "audio/wave_backend.h"

namespace qvx::audio {

void WaveOutCallback::PostOpen() {
    QMetaObject::invokeMethod(
        this, [this] { WomOpen(); }, Qt::QueuedConnection);
}

void WaveOutCallback::PostDone(WaveHeader* header) {
    QMetaObject::invokeMethod(
        this,
        [this, header] {
            header->flags = (header->flags & ~kHeaderInQueue) | kHeaderDone;
            WomDone(header);
        },
        Qt::QueuedConnection);
}

void WaveOutCallback::PostClose() {
    QMetaObject::invokeMethod(
        this, [this] { WomClose(); }, Qt::QueuedConnection);
}

void WaveOutCallback::PostRate(uint32_t hz) {
    QMetaObject::invokeMethod(
        this, [this, hz] { WomRate(hz); }, Qt::QueuedConnection);
}

int CheckWritable(const WaveHeader& header) {
    if (!(header.flags & kHeaderPrepared)) return kWaveUnprepared;
    return (header.flags & kHeaderInQueue) ? kWaveStillPlaying : 0;
}

int MarkPrepared(WaveHeader& header) {
    header.flags |= kHeaderPrepared;
    return 0;
}

int MarkUnprepared(WaveHeader& header) {
    if (header.flags & kHeaderInQueue) return kWaveStillPlaying;
    header.flags &= ~kHeaderPrepared;
    return 0;
}

void MarkQueued(WaveHeader& header) { header.flags = (header.flags & ~kHeaderDone) | kHeaderInQueue; }

std::string CommonErrorText(int code) {
    switch (code) {
    case kWaveStillPlaying: return "Buffers are still queued on the wave output device";
    case kWaveUnprepared: return "The wave buffer was not prepared";
    case kWaveStalled: return "The wave output device stopped playing";
    case kWave24BitRefused: return "The wave output device does not play 24-bit samples";
    case kWaveFloatRefused: return "The wave output device does not play 32-bit float samples";
    default: return {};
    }
}

}  // namespace qvx::audio