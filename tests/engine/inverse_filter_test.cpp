#include "engine/inverse_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/derivation.h"
#include "engine/engine_state.h"

namespace qvx::engine {
namespace {

using Spectrum = std::vector<std::complex<double>>;

// In-place radix-2 FFT; the size is a power of two. `inverse` divides by the size.
void Fft(Spectrum& a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, (inverse ? 2 : -2) * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (auto& x : a) x /= double(n);
}

// The 10 s exact logarithmic sweep from 20 Hz to 20 kHz at 48 kHz convolved with
// its inverse filter: an impulse of peak 1.0 whose response is flat within 0.1 dB
// from 40 Hz to 16 kHz (in third octaves).
TEST(InverseFilter, DeconvolvesTheSweepIntoAnImpulse) {
    EngineState s;
    s.sampleRate = 48000;
    DeriveChannel(s, Channel::Left, {"20", "20000", "10", false, true, true});
    const int32_t n = s.runLength;
    ASSERT_EQ(n, 480000);
    const std::vector<double> x = ExactSweepSamples(s.left.exact, n, 1.0);
    const std::vector<float> h = InverseFilter(s.left.exact, n, 1.0);
    ASSERT_EQ(h.size(), x.size());

    const size_t size = 1 << 20;
    Spectrum a(size);
    Spectrum b(size);
    for (size_t i = 0; i < x.size(); ++i) {
        a[i] = x[i];
        b[i] = h[i];
    }
    Fft(a, false);
    Fft(b, false);
    Spectrum y(size);
    for (size_t i = 0; i < size; ++i) y[i] = a[i] * b[i];
    Spectrum response = y;
    Fft(y, true);

    const size_t peakAt = static_cast<size_t>(n - 1);
    EXPECT_NEAR(y[peakAt].real(), 1.0, 1e-3);
    // [dB] The largest value more than `ms` away from the peak, against the peak.
    const auto beyond = [&](double ms) {
        const size_t d = static_cast<size_t>(ms * 48);
        double largest = 0;
        for (size_t i = 0; i < size; ++i)
            if (i + d < peakAt || i > peakAt + d) largest = std::max(largest, std::abs(y[i].real()));
        return 20 * std::log10(largest / y[peakAt].real());
    };
    // The impulse is band-limited to the sweep's 20 Hz - 20 kHz: both edges ring as
    // 1 / (pi t Fs), -52 dB at 5 ms and -96 dB at 1 s; nothing else stands above that.
    EXPECT_LE(beyond(5), -50);
    EXPECT_LE(beyond(1000), -90);

    // The response in third octaves from 40 Hz to 16 kHz.
    double lowest = 1e9;
    double highest = -1e9;
    const double halfThird = std::pow(2.0, 1.0 / 6);
    for (double centre = 40 * halfThird; centre * halfThird <= 16000; centre *= halfThird * halfThird) {
        double energy = 0;
        int bins = 0;
        for (auto k = static_cast<size_t>(centre / halfThird * size / 48000);
             k * 48000.0 / size < centre * halfThird; ++k) {
            energy += std::norm(response[k]);
            ++bins;
        }
        const double db = 10 * std::log10(energy / bins);
        lowest = std::min(lowest, db);
        highest = std::max(highest, db);
    }
    EXPECT_LE(highest - lowest, 0.1) << "from " << lowest << " to " << highest << " dB";
}

}  // namespace
}  // namespace qvx::engine
