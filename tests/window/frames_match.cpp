// Compares a raw 16-bit little-endian recording with a WAVE file of the same format:
// the file's frames must stand in the recording, every one of them and in order, and
// only silence may follow them. The recording's lead-in of silence is skipped.
//
//   frames_match RECORDING WAVE TAIL_FRAMES
//
// Prints what it found; exit status 0 when every frame matches, 1 when not, 2 on bad use.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Le32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The samples of the file's "data" chunk; the channel count goes to `channels`.
std::vector<int16_t> WaveSamples(const std::vector<char>& file, int& channels) {
    channels = 0;
    std::vector<int16_t> samples;
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = Le32(&file[at + 4]);
        const size_t body = at + 8;
        if (std::memcmp(&file[at], "fmt ", 4) == 0 && body + 4 <= file.size())
            channels = static_cast<uint8_t>(file[body + 2]);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            samples.resize(std::min<size_t>(size, file.size() - body) / 2);
            std::memcpy(samples.data(), &file[body], samples.size() * 2);
            return samples;
        }
        at = body + size + (size & 1);
    }
    return samples;
}

// Index of the first frame with a sample other than 0, or the frame count.
size_t FirstSounding(const std::vector<int16_t>& s, size_t channels) {
    size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i;
    return i / channels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frames_match RECORDING WAVE TAIL_FRAMES\n");
        return 2;
    }
    const std::vector<char> raw = ReadAll(argv[1]);
    std::vector<int16_t> heard(raw.size() / 2);
    std::memcpy(heard.data(), raw.data(), heard.size() * 2);
    int channelCount = 0;
    const std::vector<int16_t> wave = WaveSamples(ReadAll(argv[2]), channelCount);
    const size_t tail = std::strtoul(argv[3], nullptr, 10);
    if (channelCount < 1 || wave.empty()) {
        std::printf("no samples in %s\n", argv[2]);
        return 1;
    }
    const auto channels = static_cast<size_t>(channelCount);
    const size_t frames = wave.size() / channels;
    const size_t waveLead = FirstSounding(wave, channels);
    const size_t heardLead = FirstSounding(heard, channels);
    if (waveLead == frames || heardLead < waveLead) {
        std::printf("no signal to line up (file from frame %zu, recording from frame %zu)\n", waveLead,
                    heardLead);
        return 1;
    }
    const size_t start = (heardLead - waveLead) * channels;
    const size_t available = (heard.size() - start) / channels;
    size_t same = 0;
    while (same < std::min(frames, available) &&
           std::equal(wave.begin() + same * channels, wave.begin() + (same + 1) * channels,
                      heard.begin() + start + same * channels))
        ++same;
    std::printf("recording from frame %zu: %zu of %zu frames match\n", start / channels, same, frames);
    if (same < frames) return 1;
    const size_t tailEnd = std::min(heard.size(), start + (frames + tail) * channels);
    if (tailEnd < start + (frames + tail) * channels) {
        std::printf("only %zu frames recorded after the signal\n",
                    tailEnd / channels - start / channels - frames);
        return 1;
    }
    const auto loud = std::find_if(heard.begin() + start + frames * channels, heard.begin() + tailEnd,
                                   [](int16_t v) { return v != 0; });
    if (loud != heard.begin() + tailEnd) {
        std::printf("sound %zu frames after the signal\n",
                    static_cast<size_t>(loud - heard.begin() - start) / channels - frames);
        return 1;
    }
    std::printf("then %zu frames of silence\n", tail);
    return 0;
}
