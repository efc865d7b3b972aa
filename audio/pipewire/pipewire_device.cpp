#include "audio/pipewire/pipewire_device.h"

#include <spa/param/audio/format-utils.h>
#include <spa/pod/builder.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace qvx::audio {
namespace {

// Graph cycles from the one that took the last frames of the queue to the one
// after they have left the sink.
constexpr uint32_t kCyclesToPlay = 2;

// The graph's name of a wave format, SPA_AUDIO_FORMAT_UNKNOWN for one it has none for.
spa_audio_format SampleFormat(const WaveFormat& format) {
    if (format.formatTag == kFormatFloat && format.bitsPerSample == 32) return SPA_AUDIO_FORMAT_F32_LE;
    if (format.formatTag != kFormatPcm) return SPA_AUDIO_FORMAT_UNKNOWN;
    switch (format.bitsPerSample) {
    case 8: return SPA_AUDIO_FORMAT_U8;
    case 16: return SPA_AUDIO_FORMAT_S16_LE;
    case 24: return SPA_AUDIO_FORMAT_S24_LE;
    case 32: return SPA_AUDIO_FORMAT_S32_LE;
    default: return SPA_AUDIO_FORMAT_UNKNOWN;
    }
}

spa_audio_info_raw RawInfo(const WaveFormat& format) {
    spa_audio_info_raw info{};
    info.format = SampleFormat(format);
    info.rate = format.samplesPerSec;
    info.channels = format.channels;
    if (format.channels == 1) {
        info.position[0] = SPA_AUDIO_CHANNEL_MONO;
    } else {
        info.position[0] = SPA_AUDIO_CHANNEL_FL;
        info.position[1] = SPA_AUDIO_CHANNEL_FR;
    }
    return info;
}

// The stream plays exactly what it is given: at its own rate, in its own channels.
pw_properties* StreamProperties(const StreamIdentity& identity, const WaveFormat& format,
                                const WaveRing& ring) {
    pw_properties* props = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Test",
        PW_KEY_NODE_NAME, identity.nodeName.c_str(), PW_KEY_NODE_DESCRIPTION, "Quenvox", PW_KEY_MEDIA_NAME,
        identity.mediaName.c_str(), PW_KEY_APP_NAME, "Quenvox", PW_KEY_APP_ICON_NAME, "org.vantrel.Quenvox",
        "resample.disable", "true", "channelmix.disable", "true", nullptr);
    pw_properties_setf(props, PW_KEY_NODE_RATE, "1/%u", format.samplesPerSec);
    // One buffer of the ring a cycle.
    pw_properties_setf(props, PW_KEY_NODE_LATENCY, "%u/%u",
                       std::max(ring.bufferBytes / format.blockAlign, 1u), format.samplesPerSec);
    if (!identity.target.empty()) pw_properties_set(props, PW_KEY_TARGET_OBJECT, identity.target.c_str());
    return props;
}

const pw_stream_events& StreamEvents(void (*process)(void*),
                                     void (*state)(void*, pw_stream_state, pw_stream_state, const char*)) {
    static const pw_stream_events events = [&] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.process = process;
        e.state_changed = state;
        return e;
    }();
    return events;
}

}  // namespace

int PipeWireWaveDevice::Open(std::shared_ptr<PipeWireLoop> loop, const StreamIdentity& identity,
                             const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
                             std::unique_ptr<WaveOutDevice>& device_out) {
    if (SampleFormat(format) == SPA_AUDIO_FORMAT_UNKNOWN || format.channels < 1 || format.channels > 2)
        return -EINVAL;
    auto device = std::make_unique<PipeWireWaveDevice>(std::move(loop), format, ring, callback);
    if (const int err = device->Connect(identity, ring)) return err;
    device_out = std::move(device);
    callback.PostOpen();
    return 0;
}

PipeWireWaveDevice::PipeWireWaveDevice(std::shared_ptr<PipeWireLoop> loop, const WaveFormat& format,
                                       const WaveRing& ring, WaveOutCallback& callback)
    : loop_(std::move(loop)), format_(format), callback_(callback),
      silence_(SampleFormat(format) == SPA_AUDIO_FORMAT_U8 ? 0x80 : 0) {
    queue_.reserve(std::max(ring.buffers, 1u));
}

int PipeWireWaveDevice::Connect(const StreamIdentity& identity, const WaveRing& ring) {
    PipeWireLoop::Lock lock(*loop_);
    if (loop_->Failure()) return loop_->Failure();
    stream_ = pw_stream_new(loop_->Core(), "Quenvox", StreamProperties(identity, format_, ring));
    if (!stream_) return -errno;
    pw_stream_add_listener(stream_, &listener_, &StreamEvents(Process, StateChanged), this);
    uint8_t pod[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(pod, sizeof pod);
    spa_audio_info_raw info = RawInfo(format_);
    const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const int err = pw_stream_connect(
        stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    if (err < 0) {
        DestroyStream();
        return err;
    }
    loop_->Watch(*this);
    return 0;
}

PipeWireWaveDevice::~PipeWireWaveDevice() {
    PipeWireLoop::Lock lock(*loop_);
    DestroyStream();
}

void PipeWireWaveDevice::DestroyStream() {
    if (!stream_) return;
    loop_->Unwatch(*this);
    spa_hook_remove(&listener_);
    pw_stream_destroy(stream_);
    stream_ = nullptr;
}

// The node's media.name, which the desktop's sound settings and pw-dump show.
void PipeWireWaveDevice::Describe(const std::string& what) {
    const spa_dict_item item = SPA_DICT_ITEM_INIT(PW_KEY_MEDIA_NAME, what.c_str());
    const spa_dict dict = SPA_DICT_INIT(&item, 1);
    PipeWireLoop::Lock lock(*loop_);
    if (stream_ && !failure_) pw_stream_update_properties(stream_, &dict);
}

int PipeWireWaveDevice::PrepareHeader(WaveHeader& header) { return MarkPrepared(header); }

int PipeWireWaveDevice::UnprepareHeader(WaveHeader& header) { return MarkUnprepared(header); }

int PipeWireWaveDevice::Write(WaveHeader& header) {
    if (int code = CheckWritable(header)) return code;
    PipeWireLoop::Lock lock(*loop_);
    if (failure_) return failure_;
    MarkQueued(header);
    queue_.push_back({&header, header.data, header.bufferLength / format_.blockAlign, 0});
    return 0;
}

int PipeWireWaveDevice::Pause() {
    PipeWireLoop::Lock lock(*loop_);
    if (stream_ && !failure_) pw_stream_set_active(stream_, false);
    return 0;
}

int PipeWireWaveDevice::Restart() {
    PipeWireLoop::Lock lock(*loop_);
    if (stream_ && !failure_) pw_stream_set_active(stream_, true);
    return 0;
}

int PipeWireWaveDevice::Reset() {
    PipeWireLoop::Lock lock(*loop_);
    ReturnAll();
    if (stream_ && !failure_) pw_stream_flush(stream_, false);
    return 0;
}

// The last buffer comes back only once it has gone to the graph a cycle ago, so
// with the queue empty nothing is left to drain.
int PipeWireWaveDevice::Close() {
    {
        PipeWireLoop::Lock lock(*loop_);
        if (!queue_.empty()) return kWaveStillPlaying;
        DestroyStream();
    }
    callback_.PostClose();
    return 0;
}

void PipeWireWaveDevice::Process(void* data) {
    auto* device = static_cast<PipeWireWaveDevice*>(data);
    pw_buffer* buffer = pw_stream_dequeue_buffer(device->stream_);
    if (!buffer) return;
    spa_data& out = buffer->buffer->datas[0];
    const uint32_t stride = device->format_.blockAlign;
    uint32_t frames = out.data ? out.maxsize / stride : 0;
    if (buffer->requested) frames = std::min(frames, static_cast<uint32_t>(buffer->requested));
    if (frames) device->Fill(static_cast<uint8_t*>(out.data), frames);
    out.chunk->offset = 0;
    out.chunk->stride = static_cast<int32_t>(stride);
    out.chunk->size = frames * stride;
    pw_stream_queue_buffer(device->stream_, buffer);
    pw_time time{};
    if (pw_stream_get_time_n(device->stream_, &time, sizeof time) == 0 && time.rate.num == 1 &&
        time.rate.denom != device->graphRate_) {
        device->graphRate_ = time.rate.denom;
        device->callback_.PostRate(device->graphRate_);
    }
}

// Copies `frames` frames of the queue into `out`, silence after its end. A last
// buffer copied whole goes back once the graph has played it: after
// kCyclesToPlay more cycles (or at once when a later one follows it).
void PipeWireWaveDevice::Fill(uint8_t* out, uint32_t frames) {
    const uint32_t stride = format_.blockAlign;
    if (!queue_.empty() && queue_.front().copied == queue_.front().frames &&
        (queue_.size() > 1 || ++cyclesSinceLast_ >= kCyclesToPlay)) {
        callback_.PostDone(queue_.front().header);
        queue_.erase(queue_.begin());
    }
    if (queue_.empty() || queue_.front().copied < queue_.front().frames) cyclesSinceLast_ = 0;
    uint32_t done = 0;
    while (done < frames && !queue_.empty()) {
        Queued& entry = queue_.front();
        const uint32_t count = std::min(frames - done, entry.frames - entry.copied);
        std::memcpy(out + size_t{done} * stride, entry.data + size_t{entry.copied} * stride,
                    size_t{count} * stride);
        entry.copied += count;
        done += count;
        if (entry.copied < entry.frames || queue_.size() == 1) break;
        callback_.PostDone(entry.header);
        queue_.erase(queue_.begin());
    }
    std::memset(out + size_t{done} * stride, silence_, size_t{frames - done} * stride);
}

void PipeWireWaveDevice::StateChanged(void* data, pw_stream_state, pw_stream_state state, const char*) {
    auto* device = static_cast<PipeWireWaveDevice*>(data);
    if (state == PW_STREAM_STATE_ERROR) device->Fail(-EIO);
}

void PipeWireWaveDevice::Fail(int error) {
    if (failure_) return;
    failure_ = error;
    ReturnAll();
}

void PipeWireWaveDevice::ReturnAll() {
    for (const Queued& entry : queue_) callback_.PostDone(entry.header);
    queue_.clear();
}

}  // namespace qvx::audio
