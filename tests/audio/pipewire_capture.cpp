// A small PipeWire capture client for the tests: records what reaches its input
// ports as raw frames of one sample format, and one line per graph cycle with
// its time. The test links its ports (no session manager runs).
//
//   pipewire_capture FORMAT CHANNELS RATE RAW TIMES [HOLD]
//
// FORMAT: u8, s16, s24, s32 or f32 (little-endian). With HOLD the stream asks
// the graph for RATE (as a second program holding the graph would); without it
// the stream takes the graph's rate. TIMES gets "nanoseconds frames graph-rate"
// a cycle. Runs until SIGTERM or SIGINT.

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

struct Capture {
    pw_main_loop* loop = nullptr;
    pw_stream* stream = nullptr;
    FILE* raw = nullptr;
    FILE* times = nullptr;
    uint32_t frameBytes = 0;
};

void Process(void* data) {
    auto* capture = static_cast<Capture*>(data);
    pw_buffer* buffer = pw_stream_dequeue_buffer(capture->stream);
    if (!buffer) return;
    const spa_data& in = buffer->buffer->datas[0];
    const uint32_t size = in.data ? std::min(in.chunk->size, in.maxsize - in.chunk->offset) : 0;
    std::fwrite(static_cast<const uint8_t*>(in.data) + in.chunk->offset, 1, size, capture->raw);
    std::fflush(capture->raw);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    pw_time time{};
    pw_stream_get_time_n(capture->stream, &time, sizeof time);
    std::fprintf(capture->times, "%lld %u %u\n",
                 static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec, size / capture->frameBytes,
                 time.rate.denom);
    std::fflush(capture->times);
    pw_stream_queue_buffer(capture->stream, buffer);
}

void Stop(void* data, int) { pw_main_loop_quit(static_cast<Capture*>(data)->loop); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: pipewire_capture FORMAT CHANNELS RATE RAW TIMES [HOLD]\n");
        return 2;
    }
    const std::map<std::string, std::pair<spa_audio_format, uint32_t>> formats = {
        {"u8", {SPA_AUDIO_FORMAT_U8, 1}},
        {"s16", {SPA_AUDIO_FORMAT_S16_LE, 2}},
        {"s24", {SPA_AUDIO_FORMAT_S24_LE, 3}},
        {"s32", {SPA_AUDIO_FORMAT_S32_LE, 4}},
        {"f32", {SPA_AUDIO_FORMAT_F32_LE, 4}}};
    const auto format = formats.find(argv[1]);
    if (format == formats.end()) return 2;
    const uint32_t channels = static_cast<uint32_t>(std::atoi(argv[2]));
    const uint32_t rate = static_cast<uint32_t>(std::atoi(argv[3]));
    const bool hold = argc > 6;

    pw_init(&argc, &argv);
    Capture capture;
    capture.loop = pw_main_loop_new(nullptr);
    capture.raw = std::fopen(argv[4], "wb");
    capture.times = std::fopen(argv[5], "w");
    capture.frameBytes = format->second.second * channels;
    if (!capture.raw || !capture.times) return 1;

    pw_properties* props =
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_NODE_NAME,
                          "qvx-capture", "resample.disable", "true", "channelmix.disable", "true", nullptr);
    if (hold) pw_properties_setf(props, PW_KEY_NODE_RATE, "1/%u", rate);
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.process = Process;
    capture.stream =
        pw_stream_new_simple(pw_main_loop_get_loop(capture.loop), "qvx-capture", props, &events, &capture);
    uint8_t pod[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(pod, sizeof pod);
    spa_audio_info_raw info{};
    info.format = format->second.first;
    info.channels = channels;
    info.rate = rate;
    info.position[0] = channels == 1 ? SPA_AUDIO_CHANNEL_MONO : SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    if (pw_stream_connect(capture.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
                          static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT |
                                                       PW_STREAM_FLAG_MAP_BUFFERS |
                                                       PW_STREAM_FLAG_RT_PROCESS),
                          params, 1) < 0)
        return 1;
    pw_loop_add_signal(pw_main_loop_get_loop(capture.loop), SIGTERM, Stop, &capture);
    pw_loop_add_signal(pw_main_loop_get_loop(capture.loop), SIGINT, Stop, &capture);
    pw_main_loop_run(capture.loop);
    pw_stream_destroy(capture.stream);
    pw_main_loop_destroy(capture.loop);
    std::fclose(capture.raw);
    std::fclose(capture.times);
    pw_deinit();
    return 0;
}
