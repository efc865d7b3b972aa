#include "tools/settings_form.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/audio_out.h"
#include "engine/number_text.h"
#include "platform/help_pages.h"
#include "tools/level_calibration.h"
#include "window/commands.h"

namespace qvx::tools {

namespace {

template <size_t N>
std::vector<forms::ComboItem> Entries(const std::array<int32_t, N>& numbers) {
    std::vector<forms::ComboItem> items;
    for (int32_t n : numbers) items.push_back({std::to_string(n), {}});
    return items;
}

template <size_t N>
int32_t Entry(const std::array<int32_t, N>& numbers, const forms::ComboBox& list, int fallback) {
    const int index = list.itemIndex();
    return numbers[static_cast<size_t>(index >= 0 && index < static_cast<int>(N) ? index : fallback)];
}

// The index in `to` of the rate at `index` of `from`: from entry numbers to list
// positions and back. An index outside the lists is handed on unchanged.
template <size_t N>
int PositionIn(const std::array<int32_t, N>& to, const std::array<int32_t, N>& from, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return index;
    return static_cast<int>(std::find(to.begin(), to.end(), from[static_cast<size_t>(index)]) - to.begin());
}
int ListPosition(int entry) { return PositionIn(kListedSampleRates, kSampleRates, entry); }
int RateEntry(int position) { return PositionIn(kSampleRates, kListedSampleRates, position); }

// A caption with its list below it, at `at` (left, top, width) [design px].
void PlaceList(forms::Label& label, const char* caption, forms::ComboBox& list,
               std::vector<forms::ComboItem> items, forms::Rect at) {
    label.setBounds({at.left, at.top, at.width, 13});
    label.setCaption(caption);
    list.setBounds({at.left, at.top + 16, at.width, 21});
    list.setItems(std::move(items));
}

// The stored entry number of a list; a missing, foreign or out-of-list value gives the default.
int StoredEntry(const platform::SettingsStore& store, const char* name, int count, int fallback) {
    if (!store.valueExists(name)) return fallback;
    try {
        const int32_t entry = store.readInteger(name);
        return entry >= 0 && entry < count ? entry : fallback;
    } catch (const platform::SettingsError&) {
        return fallback;
    }
}

}  // namespace

TfrmSettings::TfrmSettings(window::GeneratorLink& generator, forms::Application& application,
                           platform::SettingsStore& store)
    : forms::Form("frmSettings"), Label1(*this, nullptr, "Label1"), FsList(*this, nullptr, "FsList"),
      Label2(*this, nullptr, "Label2"), BufferSize(*this, nullptr, "BufferSize"),
      Label3(*this, nullptr, "Label3"), Buffers(*this, nullptr, "Buffers"), Label4(*this, nullptr, "Label4"),
      SampleFormatList(*this, nullptr, "SampleFormatList"), chkRF64(*this, nullptr, "chkRF64"),
      chkSoftStartStop(*this, nullptr, "chkSoftStartStop"),
      SoftStartStopEdit(*this, nullptr, "SoftStartStopEdit"),
      SoftStartStopUnit(*this, nullptr, "SoftStartStopUnit"),
      CalibrationLabel(*this, nullptr, "CalibrationLabel"),
      CalibrationEdit(*this, nullptr, "CalibrationEdit"), HelpButton(*this, nullptr, "HelpButton"),
      Button1(*this, nullptr, "Button1"), generator_(generator), application_(application), store_(store) {
    layOut();
    FsList.onChange = [this] { FsListChange(); };
    BufferSize.onChange = [this] { BufferSizeChange(); };
    Buffers.onChange = [this] { BuffersChange(); };
    SampleFormatList.onChange = [this] { SampleFormatListChange(); };
    SoftStartStopEdit.onExit = [this] { SoftStartStopEditExit(); };
    CalibrationEdit.onExit = [this] { CalibrationEditExit(); };
    window::BindCommand(Button1, [this] { Button1Click(); });
    window::BindCommand(HelpButton, [this] { HelpButtonClick(); });
    onClose = [this] { FormClose(); };
    FormCreate();
}

void TfrmSettings::layOut() {
    // Designed at 120 pixels per inch as 255 x 176, then grown by the sample format,
    // RF64, soft start and calibration rows; these are the same at 96.
    setClientSize(204, 263);
    setCaption("Output settings");
    setHelpContext(platform::kOutputSettingsHelp);
    PlaceList(Label1, "Sampling frequency (fs) [Hz]", FsList, Entries(kListedSampleRates), {12, 10, 86, 0});
    Label1.setWidth(180);
    PlaceList(Label2, "Buffer size [bytes]", BufferSize, Entries(kBufferSizes), {12, 56, 86, 0});
    Label2.setWidth(110);
    PlaceList(Label3, "Buffers", Buffers, Entries(kBufferCounts), {126, 56, 66, 0});
    std::vector<forms::ComboItem> formats;
    for (const char* name : kSampleFormatCaptions) formats.push_back({name, {}});
    PlaceList(Label4, "Sample format", SampleFormatList, std::move(formats), {12, 102, 180, 0});
    chkRF64.setBounds({12, 146, 180, 17});
    chkRF64.setCaption("WAVE files over 4 GiB as RF64");
    chkSoftStartStop.setBounds({12, 172, 126, 17});
    chkSoftStartStop.setCaption("Soft start and stop");
    chkSoftStartStop.setHint("A raised-cosine fade at every start and end of a run");
    SoftStartStopEdit.setBounds({140, 170, 32, 21});
    SoftStartStopEdit.setText(std::to_string(kDefaultSoftRamp));
    SoftStartStopUnit.setBounds({176, 173, 20, 13});
    SoftStartStopUnit.setCaption("ms");
    CalibrationLabel.setBounds({12, 199, 120, 13});
    CalibrationLabel.setCaption("0 dBFS sine [V RMS]");
    CalibrationEdit.setBounds({132, 196, 60, 21});
    CalibrationEdit.setHint(
        "Level calibration of the output device in use, for levels in dBu, dBV and volts; "
        "empty for none");
    HelpButton.setBounds({12, 228, 75, 25});
    HelpButton.setCaption("Help");
    Button1.setBounds({117, 228, 75, 25});
    Button1.setCaption("Close");
    Button1.setDefault(true);
    // Escape closes the window as its Close button does.
    Button1.setCancel(true);
}

void TfrmSettings::FormCreate() {
    FsList.setItemIndex(ListPosition(kDefaultSampleRateEntry));
    Buffers.setItemIndex(kDefaultBufferCountEntry);
    BufferSize.setItemIndex(kDefaultBufferSizeEntry);
    SampleFormatList.setItemIndex(static_cast<int>(engine::SampleFormat::S16));
    chkRF64.setChecked(true);
    if (store_.keyExists() && store_.valueExists("Fs")) selectStoredEntries();
    restoreSoftRamp();
    generator_.applySampleRate(sampleRate());
}

void TfrmSettings::selectStoredEntries() {
    FsList.setItemIndex(ListPosition(StoredEntry(store_, "Fs", FsList.itemCount(), kDefaultSampleRateEntry)));
    Buffers.setItemIndex(StoredEntry(store_, "Buffers", Buffers.itemCount(), kDefaultBufferCountEntry));
    BufferSize.setItemIndex(
        StoredEntry(store_, "BufferSize", BufferSize.itemCount(), kDefaultBufferSizeEntry));
    SampleFormatList.setItemIndex(StoredEntry(store_, "SampleFormat", SampleFormatList.itemCount(),
                                              static_cast<int>(engine::SampleFormat::S16)));
    chkRF64.setChecked(StoredEntry(store_, "RF64", 2, 1) == 1);
}

int32_t TfrmSettings::sampleRate() const {
    return Entry(kListedSampleRates, FsList, ListPosition(kDefaultSampleRateEntry));
}

int TfrmSettings::sampleRateEntry() const { return RateEntry(FsList.itemIndex()); }
int32_t TfrmSettings::bufferCount() const { return Entry(kBufferCounts, Buffers, kDefaultBufferCountEntry); }
int32_t TfrmSettings::bufferSize() const { return Entry(kBufferSizes, BufferSize, kDefaultBufferSizeEntry); }

engine::SampleFormat TfrmSettings::sampleFormat() const {
    return engine::SampleFormatOfEntry(SampleFormatList.itemIndex());
}

void TfrmSettings::applyBuffers(audio::TAudioIO& output) const {
    output.SetNumBuffers(bufferCount());
    output.SetBufferSize(bufferSize());
}

void TfrmSettings::FsListChange() {
    generator_.switchOff();
    generator_.changeSampleRate(sampleRate());
}

void TfrmSettings::chooseSampleRateEntry(int entry) {
    FsList.setItemIndex(ListPosition(entry));
    FsListChange();
}

void TfrmSettings::chooseSampleRate(int32_t rate) {
    const auto* entry = std::find(kSampleRates.begin(), kSampleRates.end(), rate);
    if (entry != kSampleRates.end()) chooseSampleRateEntry(static_cast<int>(entry - kSampleRates.begin()));
}

int32_t TfrmSettings::softRampMilliseconds() const {
    if (!chkSoftStartStop.checked()) return 0;
    return engine::StrToInt(
        engine::ValidateEdit(SoftStartStopEdit.text(), kMinSoftRamp, kMaxSoftRamp, 0, kDefaultSoftRamp));
}

void TfrmSettings::chooseSoftRamp(int32_t milliseconds) {
    chkSoftStartStop.setChecked(milliseconds > 0);
    if (milliseconds > 0)
        SoftStartStopEdit.setText(std::to_string(std::clamp(milliseconds, kMinSoftRamp, kMaxSoftRamp)));
}

void TfrmSettings::SoftStartStopEditExit() {
    SoftStartStopEdit.setText(
        engine::ValidateEdit(SoftStartStopEdit.text(), kMinSoftRamp, kMaxSoftRamp, 0, kDefaultSoftRamp));
}

// A store without the values (one from before they existed) leaves them off.
void TfrmSettings::restoreSoftRamp() {
    try {
        if (store_.valueExists("SoftStartStopMs"))
            chooseSoftRamp(std::clamp(store_.readInteger("SoftStartStopMs"), kMinSoftRamp, kMaxSoftRamp));
        chkSoftStartStop.setChecked(store_.valueExists("SoftStartStop") && store_.readBool("SoftStartStop"));
    } catch (const platform::SettingsError&) {
        chkSoftStartStop.setChecked(false);
    }
}

// Written once used, so that a store that never used them stays as it was.
void TfrmSettings::storeSoftRamp() {
    SoftStartStopEditExit();
    const int32_t ms = engine::StrToInt(SoftStartStopEdit.text());
    if (chkSoftStartStop.checked() || store_.valueExists("SoftStartStop"))
        store_.writeBool("SoftStartStop", chkSoftStartStop.checked());
    if (ms != kDefaultSoftRamp || store_.valueExists("SoftStartStopMs"))
        store_.writeInteger("SoftStartStopMs", ms);
}

void TfrmSettings::open() {
    CalibrationEdit.setText(LevelCalibrationText(levelCalibration()));
    show();
}

double TfrmSettings::levelCalibration() const {
    return StoredLevelCalibration(store_, generator_.outputDeviceName());
}

void TfrmSettings::chooseLevelCalibration(double volts) {
    const double kept = volts > 0 ? std::min(volts, kMaxLevelCalibration) : 0;
    if (kept == levelCalibration()) return;  // a store that never had one stays as it was
    StoreLevelCalibration(store_, generator_.outputDeviceName(), kept);
    CalibrationEdit.setText(LevelCalibrationText(kept));
    generator_.levelCalibrationChanged();
}

// An entry that is neither empty nor a number of volts goes back to the calibration in use.
void TfrmSettings::CalibrationEditExit() {
    if (const std::optional<double> volts = ReadLevelCalibration(CalibrationEdit.text()))
        chooseLevelCalibration(*volts);
    CalibrationEdit.setText(LevelCalibrationText(levelCalibration()));
}

void TfrmSettings::HelpButtonClick() { application_.helpContext(platform::kOutputSettingsHelp); }

void TfrmSettings::BufferSizeChange() { generator_.switchOff(); }

void TfrmSettings::BuffersChange() { generator_.switchOff(); }

void TfrmSettings::SampleFormatListChange() { generator_.switchOff(); }

void TfrmSettings::FormClose() {
    try {
        store_.writeInteger("Fs", sampleRateEntry());
        store_.writeInteger("Buffers", Buffers.itemIndex());
        store_.writeInteger("BufferSize", BufferSize.itemIndex());
        storeSoftRamp();
        // Written once used, so that a store that never used them stays as it was.
        if (SampleFormatList.itemIndex() != 0 || store_.valueExists("SampleFormat"))
            store_.writeInteger("SampleFormat", SampleFormatList.itemIndex());
        if (!chkRF64.checked() || store_.valueExists("RF64")) store_.writeBool("RF64", chkRF64.checked());
        store_.save();
    } catch (const std::exception& error) {
        // The window still closes; the choice stays in effect for this run.
        application_.handleException(error);
    }
    generator_.outputSettingsClosed();
}

}  // namespace qvx::tools