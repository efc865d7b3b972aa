#include <gtest/gtest.h>

#include "audio/device_list.h"

namespace {

using qvx::audio::PcmHint;

TEST(OutputDeviceList, KeepsSoundServersAndCardOutputsOnly) {
    const std::vector<PcmHint> hints = {
        {"null", "Discard all samples (playback) or generate zero samples (capture)", ""},
        {"lavrate", "Rate Converter Plugin Using Libav/FFmpeg Library", ""},
        {"samplerate", "Rate Converter Plugin Using Samplerate Library", ""},
        {"jack", "JACK Audio Connection Kit", ""},
        {"oss", "Open Sound System", ""},
        {"pulse", "PulseAudio Sound Server", ""},
        {"pipewire", "PipeWire Sound Server", ""},
        {"upmix", "Plugin for channel upmix (4,6,8)", ""},
        {"vdownmix", "Plugin for channel downmix (stereo) with a simple spacialization", ""},
        {"default", "Default ALSA Output (currently PulseAudio Sound Server)", ""},
        {"sysdefault:CARD=PCH", "HDA Intel PCH, ALC892 Analog\nDefault Audio Device", ""},
        {"front:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog\nFront output / input", ""},
        {"surround51:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog\n5.1 Surround output to Front", "Output"},
        {"dmix:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog\nDirect sample mixing device", "Output"},
        {"dsnoop:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog\nDirect sample snooping device", "Input"},
        {"hw:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog\nDirect hardware device without any conversions",
         ""},
        {"plughw:CARD=PCH,DEV=0",
         "HDA Intel PCH, ALC892 Analog\nHardware device with all software conversions", ""},
        {"plughw:CARD=Mic,DEV=0", "USB Microphone\nHardware device with all software conversions", "Input"},
        {"plughw:CARD=HDMI,DEV=3", "HDA Intel HDMI, HDMI 0 with a rather long name\nHardware device", ""},
        {"plughw:CARD=X,DEV=0", "", ""},
    };
    const std::vector<qvx::audio::OutputDevice> devices = qvx::audio::SelectOutputDevices(hints);
    std::vector<std::string> names, pcms;
    for (const auto& device : devices) {
        names.push_back(device.name);
        pcms.push_back(device.pcm);
    }
    EXPECT_EQ(pcms, (std::vector<std::string>{"jack", "pulse", "pipewire", "plughw:CARD=PCH,DEV=0",
                                              "plughw:CARD=HDMI,DEV=3", "plughw:CARD=X,DEV=0"}));
    EXPECT_EQ(names, (std::vector<std::string>{"JACK Audio Connection Kit", "PulseAudio Sound Server",
                                               "PipeWire Sound Server", "HDA Intel PCH, ALC892 Analog",
                                               "HDA Intel HDMI, HDMI 0 with a r", "plughw:CARD=X,DEV=0"}));
}

TEST(OutputDeviceList, NamesAreCutToThirtyOneCharactersNotBytes) {
    std::string long_name = "Ä";
    for (int i = 0; i < 40; ++i) long_name += "ä";
    const auto devices = qvx::audio::SelectOutputDevices({{"pulse", long_name, ""}});
    ASSERT_EQ(devices.size(), 1u);
    std::string expected = "Ä";
    for (int i = 0; i < 30; ++i) expected += "ä";
    EXPECT_EQ(devices[0].name, expected);
}

}  // namespace

namespace {

// A sound server that does not answer is marked in the list, and a failed open of
// its device says what is missing; cards are never tried.
TEST(OutputDeviceList, ServersThatDoNotAnswerAreMarkedAndNamed) {
    using qvx::audio::OutputDevice;
    const std::vector<OutputDevice> devices = {{"JACK Audio Connection Kit", "jack"},
                                               {"PulseAudio Sound Server", "pulse"},
                                               {"HDA Intel PCH, ALC892 Analog", "plughw:CARD=PCH,DEV=0"}};
    std::vector<std::string> tried;
    const auto names = qvx::audio::ShownDeviceNames(devices, [&](const std::string& pcm) {
        tried.push_back(pcm);
        return pcm == "pulse";
    });
    EXPECT_EQ(names, (std::vector<std::string>{"JACK Audio Connection Kit (off)", "PulseAudio Sound Server",
                                               "HDA Intel PCH, ALC892 Analog"}));
    EXPECT_EQ(tried, (std::vector<std::string>{"jack", "pulse"}));
    EXPECT_LE(qvx::audio::ShownDeviceNames({{std::string(31, 'x'), "pipewire"}}, [](auto&) { return false; })
                  .front()
                  .size(),
              31u);
    EXPECT_EQ(qvx::audio::MissingServerText("jack"), "no JACK server is running");
    EXPECT_EQ(qvx::audio::MissingServerText("pulse"), "no PulseAudio server is running");
    EXPECT_EQ(qvx::audio::MissingServerText("plughw:CARD=PCH,DEV=0"), "");
}

}  // namespace
