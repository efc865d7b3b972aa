// Checks a stretch of a raw 16-bit little-endian recording for a tone.
//
//   tone_check FILE RATE CHANNELS FROM_S TO_S tone HZ   frequency within 1 %, peak near full scale
//   tone_check FILE RATE CHANNELS FROM_S TO_S silence   every sample of the first channel near 0
//
// Prints what it measured; exit status 0 when the check holds, 1 when not, 2 on bad use.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kFullScale = 32767;
constexpr double kMinPeak = 0.9 * kFullScale;  // about -0.9 dBFS
constexpr double kSilencePeak = 64;

std::vector<int16_t> FirstChannel(const std::string& path, int channels, long from, long to) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> samples;
    const long frames = static_cast<long>(bytes.size()) / (2 * channels);
    for (long f = from; f < to && f < frames; ++f) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + f * 2 * channels;
        samples.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)));
    }
    return samples;
}

// Frequency from the rising zero crossings, interpolated between samples.
double FrequencyOf(const std::vector<int16_t>& s, int rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double at = (i - 1) + double(-s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * rate / (last - first);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: tone_check FILE RATE CHANNELS FROM_S TO_S tone HZ | silence\n");
        return 2;
    }
    const int rate = std::atoi(argv[2]);
    const int channels = std::atoi(argv[3]);
    const long from = std::lround(std::atof(argv[4]) * rate);
    const long to = std::lround(std::atof(argv[5]) * rate);
    const std::string kind = argv[6];
    const std::vector<int16_t> s = FirstChannel(argv[1], channels, from, to);
    if (s.size() < static_cast<size_t>(to - from)) {
        std::printf("only %zu of %ld frames recorded\n", s.size(), to - from);
        return 1;
    }
    double peak = 0;
    for (int16_t v : s) peak = std::fmax(peak, std::fabs(double(v)));
    if (kind == "silence") {
        std::printf("peak %.0f\n", peak);
        return peak <= kSilencePeak ? 0 : 1;
    }
    if (kind != "tone" || argc < 8) return 2;
    const double expected = std::atof(argv[7]);
    const double hz = FrequencyOf(s, rate);
    std::printf("frequency %.2f Hz, peak %.0f (%.2f dBFS)\n", hz, peak, 20 * std::log10(peak / kFullScale));
    return std::fabs(hz - expected) <= expected * 0.01 && peak >= kMinPeak ? 0 : 1;
}
