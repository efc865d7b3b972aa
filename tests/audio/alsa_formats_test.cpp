// The sample formats at the ALSA back end, on a device that takes integer samples
// only (ALSA's linear conversion in front of its null device): 16 and 24 bits open
// (24 bits packed in 3 bytes, as the device offers them), float is refused with
// a text that says so, and nothing is opened.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "audio/alsa_backend.h"
#include "audio/alsa_device.h"
#include "tests/audio/audio_test_support.h"
#include "tests/platform/scoped_env.h"
#include "tests/storage/temp_dir.h"

namespace {

using namespace qvx::audio;

class NoNotices : public WaveOutCallback {
protected:
    void WomOpen() override {}
    void WomDone(WaveHeader*) override {}
    void WomClose() override {}
};

WaveFormat Stereo48000(uint16_t tag, uint16_t bits) {
    const uint16_t block = static_cast<uint16_t>(2 * bits / 8);
    return {tag, 2, 48000, 48000u * block, block, bits};
}

class AlsaFormats : public ::testing::Test {
protected:
    void SetUp() override {
        audio_test::App();
        std::ofstream(folder / "asound.conf")
            << "</usr/share/alsa/alsa.conf>\n"
               "pcm.qvx_integers { type linear slave { pcm \"null\" format S16_LE } }\n";
    }
    int open(const WaveFormat& format) {
        device.reset();
        return AlsaWaveDevice::Open("qvx_integers", format, {8192, 4}, callback, device);
    }

    qvx::storage::test::TempDir folder;
    ScopedEnv config{"ALSA_CONFIG_PATH", (folder / "asound.conf").c_str()};
    NoNotices callback;
    std::unique_ptr<WaveOutDevice> device;
};

TEST_F(AlsaFormats, IntegersOpenAndFloatIsRefusedInWords) {
    ASSERT_EQ(open(Stereo48000(kFormatPcm, 16)), 0);
    ASSERT_EQ(open(Stereo48000(kFormatPcm, 24)), 0);
    EXPECT_FALSE(static_cast<AlsaWaveDevice&>(*device).StreamSettings().widened24);

    const int refused = open(Stereo48000(kFormatFloat, 32));
    EXPECT_EQ(refused, kWaveFloatRefused);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(AlsaWaveBackend().ErrorText(refused),
              "The wave output device does not play 32-bit float samples");
}

}  // namespace
