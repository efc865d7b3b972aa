// Checks a stretch of a raw 16-bit little-endian recording for a tone.
//
//   tone_check FILE RATE CHANNELS FROM_S TO_S tone HZ   frequency within 1 %, peak near full scale
//   tone_check FILE RATE CHANNELS FROM_S TO_S silence   every sample of the first channel near 0
//   tone_check FILE RATE CHANNELS classes STEP_S HZ=LETTER...
//       reads the recording once and prints one letter per whole stretch of STEP_S
//       seconds but the last: the letter of the first tone that holds there, "-" for
//       silence, "?" for anything else
//
// Prints what it measured; exit status 0 when the check holds, 1 when not, 2 on bad use.

#include <algorithm>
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

// The first channel of the whole recording.
std::vector<int16_t> FirstChannel(const std::string& path, int channels) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> samples;
    const long frames = static_cast<long>(bytes.size()) / (2 * channels);
    for (long f = 0; f < frames; ++f) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + f * 2 * channels;
        samples.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)));
    }
    return samples;
}

std::vector<int16_t> Stretch(const std::vector<int16_t>& all, long from, long to) {
    const long end = std::min(to, static_cast<long>(all.size()));
    return from < end ? std::vector<int16_t>(all.begin() + from, all.begin() + end) : std::vector<int16_t>();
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

double PeakOf(const std::vector<int16_t>& s) {
    double peak = 0;
    for (int16_t v : s) peak = std::fmax(peak, std::fabs(double(v)));
    return peak;
}

bool IsSilence(const std::vector<int16_t>& s) { return PeakOf(s) <= kSilencePeak; }

bool IsTone(const std::vector<int16_t>& s, int rate, double expected) {
    return std::fabs(FrequencyOf(s, rate) - expected) <= expected * 0.01 && PeakOf(s) >= kMinPeak;
}

// A time [s] as the bounds of a stretch, to the millisecond.
long FrameAt(double seconds, int rate) { return std::lround(std::round(seconds * 1000) / 1000 * rate); }

int Classes(const std::vector<int16_t>& all, int rate, double step, int argc, char** argv) {
    struct Tone {
        double hz;
        char letter;
    };
    std::vector<Tone> tones;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        if (equals == std::string::npos || equals + 2 != arg.size()) return 2;
        tones.push_back({std::atof(arg.substr(0, equals).c_str()), arg.back()});
    }
    const long stretches = static_cast<long>(static_cast<double>(all.size()) / rate / step);
    std::string classes;
    for (long i = 0; i + 1 < stretches; ++i) {
        const std::vector<int16_t> s = Stretch(all, FrameAt(i * step, rate), FrameAt((i + 1) * step, rate));
        char letter = IsSilence(s) ? '-' : '?';
        for (const Tone& tone : tones) {
            if (!IsTone(s, rate, tone.hz)) continue;
            letter = tone.letter;
            break;
        }
        classes += letter;
    }
    std::printf("%s\n", classes.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: tone_check FILE RATE CHANNELS FROM_S TO_S tone HZ | silence\n"
                             "       tone_check FILE RATE CHANNELS classes STEP_S HZ=LETTER...\n");
        return 2;
    }
    const int rate = std::atoi(argv[2]);
    const int channels = std::atoi(argv[3]);
    const std::vector<int16_t> all = FirstChannel(argv[1], channels);
    if (std::string(argv[4]) == "classes") return Classes(all, rate, std::atof(argv[5]), argc - 6, argv + 6);
    if (argc < 7) return 2;
    const long from = std::lround(std::atof(argv[4]) * rate);
    const long to = std::lround(std::atof(argv[5]) * rate);
    const std::string kind = argv[6];
    const std::vector<int16_t> s = Stretch(all, from, to);
    if (s.size() < static_cast<size_t>(to - from)) {
        std::printf("only %zu of %ld frames recorded\n", s.size(), to - from);
        return 1;
    }
    const double peak = PeakOf(s);
    if (kind == "silence") {
        std::printf("peak %.0f\n", peak);
        return IsSilence(s) ? 0 : 1;
    }
    if (kind != "tone" || argc < 8) return 2;
    const double expected = std::atof(argv[7]);
    std::printf("frequency %.2f Hz, peak %.0f (%.2f dBFS)\n", FrequencyOf(s, rate), peak,
                20 * std::log10(peak / kFullScale));
    return IsTone(s, rate, expected) ? 0 : 1;
}
