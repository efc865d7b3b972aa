// Finds where tones begin in a raw 16-bit little-endian recording.
//
//   onset_check FILE RATE CHANNELS FROM_S HZ...
//
// For each frequency prints the time [s] of the first 10 ms window after FROM_S
// in which the first channel carries that tone at -20 dBFS or more (a Goertzel
// filter), or "none". Exit status 0 when every tone was found, 1 when not,
// 2 on bad use.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace {

std::vector<double> FirstChannel(const char* path, int channels) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<double> samples;
    for (std::size_t at = 0; at + 2 * channels <= bytes.size(); at += 2 * channels) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        samples.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0);
    }
    return samples;
}

// Amplitude of the tone `hz` in samples [from, from + n) (1 for a full-scale sine).
double ToneAmplitude(const std::vector<double>& s, std::size_t from, std::size_t n, double hz, int rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: onset_check FILE RATE CHANNELS FROM_S HZ...\n");
        return 2;
    }
    const int rate = std::atoi(argv[2]);
    const std::vector<double> samples = FirstChannel(argv[1], std::atoi(argv[3]));
    const auto from = static_cast<std::size_t>(std::lround(std::atof(argv[4]) * rate));
    const std::size_t window = rate / 100;  // 10 ms: whole cycles of tones at multiples of 100 Hz
    const double threshold = std::pow(10.0, -20 / 20.0);
    int status = 0;
    for (int a = 5; a < argc; ++a) {
        const double hz = std::atof(argv[a]);
        double onset = -1;
        for (std::size_t at = from; at + window <= samples.size(); at += window / 4) {
            if (ToneAmplitude(samples, at, window, hz, rate) < threshold) continue;
            onset = static_cast<double>(at) / rate;
            break;
        }
        if (onset < 0) {
            std::printf("%g none\n", hz);
            status = 1;
        } else {
            std::printf("%g %.4f\n", hz, onset);
        }
    }
    return status;
}
