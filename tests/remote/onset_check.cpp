// Finds where tones begin in a raw 16-bit little-endian recording.
//
//   onset_check FILE RATE CHANNELS FROM_S HZ...
//
// For each frequency prints the time [s] after FROM_S at which the first channel's
// tone begins, or "none" when it never reaches -40 dBFS: its amplitude over 10 ms
// windows (a Goertzel filter) is followed sample by sample to where it first
// reaches half its greatest; the tone began half a window before that window's
// end. Exit status 0 when every tone was found, 1 when not, 2 on bad use.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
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
    const double least = std::pow(10.0, -40 / 20.0);
    int status = 0;
    for (int a = 5; a < argc; ++a) {
        const double hz = std::atof(argv[a]);
        const auto amplitude = [&](std::size_t at) { return ToneAmplitude(samples, at, window, hz, rate); };
        const std::size_t step = window / 4;
        double greatest = 0;
        for (std::size_t at = from; at + window <= samples.size(); at += step)
            greatest = std::max(greatest, amplitude(at));
        if (greatest < least) {
            std::printf("%g none\n", hz);
            status = 1;
            continue;
        }
        std::size_t coarse = from;
        while (amplitude(coarse) < greatest / 2) coarse += step;
        std::size_t fine = coarse > from + step ? coarse - step : from;
        while (fine < coarse && amplitude(fine) < greatest / 2) ++fine;
        std::printf("%g %.5f\n", hz, static_cast<double>(fine + window / 2) / rate);
    }
    return status;
}
