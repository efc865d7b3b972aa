// A change of the signal is heard within the ring (or the 80 ms that ALSA is filled
// with at least), for every buffer setting at 44.1 kHz and a sample of the other
// rates: audio_latency_probe plays each into a null sink of its own and reads from
// the recording when the change from 1000 to 1500 Hz was heard.

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/settings_form.h"

namespace {

// [ms] beyond the ring: the null sink hands on its frames in blocks, and the
// recording of its monitor arrives in pieces of a few milliseconds.
constexpr double kSinkMarginMs = 20;
constexpr int kLeastFillMs = 80;

struct Setting {
    int rate, bytes, buffers;
};

std::vector<Setting> Settings() {
    std::vector<Setting> all;
    for (int bytes : qvx::tools::kBufferSizes)
        for (int buffers : qvx::tools::kBufferCounts) all.push_back({44100, bytes, buffers});
    // The smallest and the default ring at the lowest rates (the largest lasts up to
    // 8 s there), the smallest and the largest at the highest.
    const int smallest = qvx::tools::kBufferSizes.front(), largest = qvx::tools::kBufferSizes.back();
    for (const Setting& s :
         {Setting{8000, smallest, 2}, Setting{8000, 16384, 4}, Setting{11025, smallest, 2},
          Setting{11025, 16384, 4}, Setting{96000, smallest, 2}, Setting{96000, largest, 4}})
        all.push_back(s);
    return all;
}

TEST(Latency, AChangeIsHeardWithinTheRing) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    for (const Setting& s : Settings()) {
        const std::string name = std::to_string(s.rate) + " Hz, " + std::to_string(s.buffers) + " x " +
                                 std::to_string(s.bytes) + " bytes";
        QProcess probe;
        probe.start(QVX_LATENCY_PROBE,
                    {QString::number(s.rate), QString::number(s.bytes), QString::number(s.buffers)});
        ASSERT_TRUE(probe.waitForFinished(30000)) << name;
        ASSERT_EQ(probe.exitCode(), 0) << name << ": " << probe.readAllStandardError().toStdString();
        std::istringstream line(probe.readAllStandardOutput().toStdString());
        int rate = 0, bytes = 0, buffers = 0, ringMs = 0;
        double changeMs = 0, startMs = 0, stopMs = 0;
        ASSERT_TRUE(line >> rate >> bytes >> buffers >> ringMs >> changeMs >> startMs >> stopMs) << name;
        std::printf("%s: ring %d ms, change heard after %.1f ms, start %.1f ms, stop %.1f ms\n", name.c_str(),
                    ringMs, changeMs, startMs, stopMs);
        EXPECT_LE(changeMs, std::max(ringMs, kLeastFillMs) + kSinkMarginMs) << name;
    }
}

}  // namespace
