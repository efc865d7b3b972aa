#include "tools/settings_form.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/window/run_fixture.h"

namespace qvx::tools {
namespace {

using window::testing::RunTest;

// The generator and its output settings window over a store in a fresh folder.
class SettingsFormTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        openSettings();
    }

    const std::filesystem::path& storePath() const { return settingsFile; }

    // Builds the program as its start does, reading the store afresh.
    void openSettings() {
        create({{"Card A", "Card B", "Card C"}, true});
        frmSettings = &program->outputSettings();
    }

    void writeStore(const std::string& text) {
        std::ofstream(storePath(), std::ios::binary) << text;
        openSettings();
    }

    void expectEntries(int32_t rate, int32_t bytes, int32_t buffers,
                       engine::SampleFormat format = engine::SampleFormat::S16) {
        EXPECT_EQ(frmSettings->sampleRate(), rate);
        EXPECT_EQ(form->engineState.sampleRate, rate);
        EXPECT_EQ(frmSettings->bufferSize(), bytes);
        EXPECT_EQ(frmSettings->bufferCount(), buffers);
        EXPECT_EQ(frmSettings->sampleFormat(), format);
    }

    void playTone() {
        form->Loop.setChecked(true);
        form->btnON.click();
        deliver();
        ASSERT_TRUE(form->AudioOut1.Active());
    }

    TfrmSettings* frmSettings = nullptr;
};

TEST_F(SettingsFormTest, FirstStartUsesTheDefaults) {
    std::vector<std::string> rates;
    for (const forms::ComboItem& item : frmSettings->FsList.items()) rates.push_back(item.caption);
    EXPECT_EQ(rates, (std::vector<std::string>{"8000", "11025", "22050", "44100", "48000", "88200", "96000",
                                               "176400", "192000"}));
    EXPECT_EQ(frmSettings->BufferSize.items().back().caption, "64536");
    EXPECT_EQ(frmSettings->Buffers.text(), "4");
    EXPECT_EQ(frmSettings->SampleFormatList.text(), "16 bit");
    expectEntries(11025, 16384, 4);
}

// The Close button and the Escape key close the window alike.
TEST_F(SettingsFormTest, ClosingStoresTheEntriesForTheNextStart) {
    const std::vector<std::pair<const char*, std::function<void(TfrmSettings&)>>> ways{
        {"Close button", [](TfrmSettings& s) { s.Button1.click(); }},
        {"Escape", [](TfrmSettings& s) { EXPECT_TRUE(s.keyDown(forms::keys::Escape)); }},
    };
    for (const auto& [name, closeWindow] : ways) {
        SCOPED_TRACE(name);
        std::filesystem::remove(storePath());
        form->engineState.sampleRate = 11025;
        openSettings();
        frmSettings->show();
        frmSettings->FsList.userSelect(4);
        frmSettings->BufferSize.userSelect(0);
        frmSettings->Buffers.userSelect(1);
        frmSettings->SampleFormatList.userSelect(3);
        EXPECT_TRUE(frmSettings->chkRF64.checked());
        frmSettings->chkRF64.userClick();
        closeWindow(*frmSettings);
        EXPECT_FALSE(frmSettings->visible());

        const platform::SettingsStore written(storePath());
        EXPECT_EQ(written.readInteger("Fs"), 4);
        EXPECT_EQ(written.readInteger("BufferSize"), 0);
        EXPECT_EQ(written.readInteger("Buffers"), 1);
        EXPECT_EQ(written.readInteger("SampleFormat"), 3);
        EXPECT_EQ(written.readInteger("RF64"), 0);
        form->engineState.sampleRate = 11025;
        openSettings();
        expectEntries(48000, 4096, 3, engine::SampleFormat::F32);
        EXPECT_FALSE(frmSettings->chkRF64.checked());
    }
}

// The list shows the rates rising; the store keeps the numbers older builds gave them.
TEST_F(SettingsFormTest, RatesAreListedRisingAndStoredByTheirOldNumbers) {
    struct Case {
        std::string rate;
        int entry;
    };
    const Case cases[] = {{"88200", 6}, {"96000", 5}, {"176400", 7}, {"8000", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        frmSettings->show();
        const auto& items = frmSettings->FsList.items();
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&](const forms::ComboItem& item) { return item.caption == c.rate; });
        ASSERT_NE(at, items.end());
        frmSettings->FsList.userSelect(static_cast<int>(at - items.begin()));
        EXPECT_EQ(frmSettings->sampleRate(), std::stoi(c.rate));
        EXPECT_EQ(frmSettings->sampleRateEntry(), c.entry);
        frmSettings->Button1.click();
        EXPECT_EQ(platform::SettingsStore(storePath()).readInteger("Fs"), c.entry);
        writeStore("Quenvox settings 1\ni Fs=" + std::to_string(c.entry) + "\n");
        EXPECT_EQ(frmSettings->FsList.text(), c.rate);
        frmSettings->chooseSampleRateEntry(c.entry);
        EXPECT_EQ(frmSettings->FsList.text(), c.rate);
    }
}

TEST_F(SettingsFormTest, StoredValuesOutsideTheListsGiveTheDefaults) {
    using enum engine::SampleFormat;
    struct Case {
        const char* file;
        int32_t rate, bytes, buffers;
        engine::SampleFormat format;
    };
    const Case cases[] = {
        {"Quenvox settings 1\ni fs=3\ni BUFFERS=0\ni buffersize=4\ni sampleformat=2\n", 44100, 64536, 2, S24},
        {"Quenvox settings 1\ni Fs=9\ni Buffers=-1\ni BufferSize=1\ni SampleFormat=4\n", 11025, 8192, 4, S16},
        {"Quenvox settings 1\ni Fs=8\ns Buffers=2\ns SampleFormat=1\n", 192000, 16384, 4, S16},
        {"Quenvox settings 1\ni Fs=6\ni SampleFormat=1\n", 88200, 16384, 4, S16Dither},
        {"Quenvox settings 1\ni Buffers=0\ni BufferSize=0\ni SampleFormat=3\n", 11025, 16384, 4, S16},
        {"\x01\xff garbage\ni Fs=3\n", 11025, 16384, 4, S16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeStore(c.file);
        expectEntries(c.rate, c.bytes, c.buffers, c.format);
    }
}

TEST_F(SettingsFormTest, NewRateLowersFrequenciesAboveHalfOfIt) {
    TfrmFreqSlider& slider = program->frequencySlider();
    form->cboChannels.userSelect(engine::STEREO);
    form->leftPanel.fInit.setText("5000");
    form->leftPanel.fFinal.setText("3999.5");
    form->rightPanel.fInit.setText("4000");
    form->rightPanel.fFinal.setText("10000");

    frmSettings->FsList.userSelect(0);
    EXPECT_EQ(form->engineState.sampleRate, 8000);
    EXPECT_EQ(form->leftPanel.fInit.text(), "4000");
    EXPECT_EQ(form->leftPanel.fFinal.text(), "3999.5");
    EXPECT_EQ(form->rightPanel.fInit.text(), "4000");
    EXPECT_EQ(form->rightPanel.fFinal.text(), "4000");
    EXPECT_FLOAT_EQ(form->engineState.left.startFreq, 0.5f) << "derived again";

    frmSettings->FsList.userSelect(3);
    EXPECT_EQ(slider.FreqSliderLeft.max(), 4042);
    EXPECT_EQ(slider.MaxFreqEdit.text(), "22050");
}

TEST_F(SettingsFormTest, AFieldThatIsNoNumberStopsTheCheck) {
    form->leftPanel.fInit.setText("abc");
    form->rightPanel.fInit.setText("9000");
    application.guard([&] { frmSettings->FsList.userSelect(0); });
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'abc' is not a valid floating point value"});
    EXPECT_EQ(form->rightPanel.fInit.text(), "9000");
}

TEST_F(SettingsFormTest, ChangingAnyListStopsTheTone) {
    for (forms::ComboBox* list : {&frmSettings->FsList, &frmSettings->BufferSize, &frmSettings->Buffers}) {
        SCOPED_TRACE(list->name());
        playTone();
        list->userSelect(1);
        EXPECT_FALSE(form->AudioOut1.Active());
        deliver();
    }
}

TEST_F(SettingsFormTest, StartTakesTheChosenBuffers) {
    frmSettings->BufferSize.userSelect(1);
    frmSettings->Buffers.userSelect(0);
    playTone();
    EXPECT_EQ(form->AudioOut1.UsableBufferSize(), 8192);
    EXPECT_EQ(form->AudioOut1.NumBuffers(), 2);
    EXPECT_EQ(backend.LastFormat().samplesPerSec, 11025u);
}

TEST_F(SettingsFormTest, MenuAndRateLabelOpenTheWindowAndStopTheTone) {
    playTone();
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+C"));
    EXPECT_TRUE(frmSettings->visible());
    EXPECT_FALSE(form->AudioOut1.Active());
    frmSettings->hide();
    form->lblFS.click();
    EXPECT_TRUE(frmSettings->visible());
}

// The soft start and stop: off at first, kept under its own names once used, and its
// length corrected into 1 to 50 ms; the generator's fill takes the ramp in frames.
TEST_F(SettingsFormTest, SoftStartAndStopIsKeptOnceUsed) {
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 0);
    EXPECT_EQ(form->renderSettings().rampFrames, 0);
    frmSettings->show();
    frmSettings->Button1.click();
    EXPECT_FALSE(platform::SettingsStore(storePath()).valueExists("SoftStartStop"));
    EXPECT_FALSE(platform::SettingsStore(storePath()).valueExists("SoftStartStopMs"));

    frmSettings->show();
    frmSettings->chkSoftStartStop.setChecked(true);
    frmSettings->SoftStartStopEdit.setText("80");
    frmSettings->SoftStartStopEditExit();
    EXPECT_EQ(frmSettings->SoftStartStopEdit.text(), "50");
    EXPECT_EQ(form->renderSettings().rampFrames, 551) << "50 ms at 11025 Hz";
    frmSettings->Button1.click();
    openSettings();
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 50);

    frmSettings->chooseSoftRamp(0);
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 0);
    frmSettings->show();
    frmSettings->Button1.click();
    openSettings();
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 0) << "stored off";
    frmSettings->chooseSoftRamp(3);
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 3);
    EXPECT_TRUE(form->runMessage(1102, 0, 0));
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 0);
    form->runMessage(1102, 7, 0);
    EXPECT_EQ(frmSettings->softRampMilliseconds(), 7);
}

}  // namespace
}  // namespace qvx::tools