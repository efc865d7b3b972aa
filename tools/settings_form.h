#pragma once
// The output settings window: sampling rate, buffer size, buffer count and sample
// format of the generator, whether WAVE files past 4 GiB are written as RF64, and the
// soft start and stop. Its controls are the live store of these settings; the lists'
// entry numbers are kept in the settings store as "Fs", "BufferSize" and "Buffers",
// and, once used, "SampleFormat", the RF64 box as "RF64" and the soft start and stop
// as "SoftStartStop" and "SoftStartStopMs"; the level calibration of the output device
// in use as level_calibration.h says.

#include <algorithm>
#include <array>
#include <cstdint>

#include "forms/all.h"
#include "platform/settings_store.h"
#include "window/window_hooks.h"

namespace qvx::tools {

// The entries of the lists and the entry each starts with. Entries are only ever
// appended, so that stored entry numbers keep their meaning.
inline constexpr std::array<int32_t, 9> kSampleRates{8000,  11025, 22050,  44100, 48000,
                                                     96000, 88200, 176400, 192000};  // [Hz]
// The rates as the list shows them, rising; the store keeps entry numbers of kSampleRates.
inline constexpr std::array<int32_t, kSampleRates.size()> kListedSampleRates = [] {
    std::array<int32_t, kSampleRates.size()> rates = kSampleRates;
    std::sort(rates.begin(), rates.end());
    return rates;
}();
inline constexpr std::array<int32_t, 5> kBufferSizes{4096, 8192, 16384, 32768, 64536};  // [bytes]
inline constexpr std::array<int32_t, 3> kBufferCounts{2, 3, 4};
inline constexpr int kDefaultSampleRateEntry = 1;
inline constexpr int kDefaultBufferSizeEntry = 2;
inline constexpr int kDefaultBufferCountEntry = 2;
inline constexpr int32_t kMinSoftRamp = 1;       // [ms]
inline constexpr int32_t kMaxSoftRamp = 50;      // [ms]
inline constexpr int32_t kDefaultSoftRamp = 10;  // [ms]
// In the order of engine::SampleFormat.
inline constexpr std::array<const char*, engine::kSampleFormatCount> kSampleFormatCaptions{
    "16 bit", "16 bit, TPDF dither", "24 bit", "32 bit float"};

class TfrmSettings : public forms::Form, public window::OutputSettingsWindow {
public:
    TfrmSettings(window::GeneratorLink& generator, forms::Application& application,
                 platform::SettingsStore& store);

    forms::Label Label1;
    forms::ComboBox FsList;
    forms::Label Label2;
    forms::ComboBox BufferSize;
    forms::Label Label3;
    forms::ComboBox Buffers;
    forms::Label Label4;
    forms::ComboBox SampleFormatList;
    forms::CheckBox chkRF64;
    forms::CheckBox chkSoftStartStop;
    forms::Edit SoftStartStopEdit;
    forms::Label SoftStartStopUnit;
    forms::Label CalibrationLabel;
    forms::Edit CalibrationEdit;
    forms::Button HelpButton;
    forms::Button Button1;

    void FormCreate();
    void FormClose();
    void FsListChange();
    void BufferSizeChange();
    void BuffersChange();
    void SampleFormatListChange();
    void Button1Click() { close(); }

    // The number the list shows now.
    int32_t sampleRate() const;
    int32_t bufferCount() const;
    int32_t bufferSize() const;  // [bytes]
    void open() override;
    void applyBuffers(audio::TAudioIO& output) const override;
    engine::SampleFormat sampleFormat() const override;
    forms::Observable* sampleFormatChoice() override { return &SampleFormatList; }
    std::vector<forms::Observable*> rampAndCalibrationEntries() override {
        return {&chkSoftStartStop, &SoftStartStopEdit, &CalibrationEdit};
    }
    bool rf64Allowed() const override { return chkRF64.checked(); }
    int sampleRateEntry() const override;
    void chooseSampleRateEntry(int entry) override;
    void chooseSampleRate(int32_t rate) override;
    int32_t softRampMilliseconds() const override;
    void chooseSoftRamp(int32_t milliseconds) override;
    void SoftStartStopEditExit();
    double levelCalibration() const override;
    void chooseLevelCalibration(double volts) override;
    void CalibrationEditExit();
    void HelpButtonClick();

private:
    void layOut();
    void selectStoredEntries();
    void restoreSoftRamp();
    void storeSoftRamp();

    window::GeneratorLink& generator_;
    forms::Application& application_;
    platform::SettingsStore& store_;
};

}  // namespace qvx::tools