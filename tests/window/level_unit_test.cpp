// View › Level unit: the level entries in RMS dBFS, dBu, dBV and volts beside the
// stored peak dBFS, the output settings' per-device calibration, and the store.

#include "generator_fixture.h"
#include "tools/level_calibration.h"
#include "tools/settings_form.h"

namespace qvx::window::testing {
namespace {

class LevelUnitTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        program->start();
    }

    void calibrate(const std::string& volts) {
        tools::TfrmSettings& settings = program->outputSettings();
        settings.open();
        settings.CalibrationEdit.setText(volts);
        settings.CalibrationEdit.onExit(settings.CalibrationEdit);
        settings.close();
    }

    // What the level group shows: the entry in view and the unit beside it.
    std::string shown(const ChannelPanel& p) const {
        EXPECT_NE(p.level.visible(), p.levelShown.visible());
        return (p.levelShown.visible() ? p.levelShown.text() : p.level.text()) + " " + p.levelUnit.caption();
    }
};

TEST_F(LevelUnitTest, EntriesShowAndTakeTheChosenUnitWhileThePeakLevelIsStored) {
    ChannelPanel& left = form->leftPanel;
    EXPECT_TRUE(form->menu.LevelPeak1.checked());
    EXPECT_EQ(shown(left), "0 dBFS");
    form->menu.LevelRms1.click();
    EXPECT_TRUE(form->menu.LevelRms1.checked());
    EXPECT_FALSE(form->menu.LevelPeak1.checked());
    EXPECT_EQ(shown(left), "-3.01 dBFS RMS");
    EXPECT_EQ(shown(form->rightPanel), "-3.01 dBFS RMS");

    // -20 dBFS RMS pink noise: the nearest whole peak level, -4 dBFS.
    left.waveForm.setItemIndex(engine::PINK);
    left.waveForm.onChange(left.waveForm);
    typeAndLeave(left.levelShown, "-20");
    EXPECT_EQ(left.level.text(), "-4");
    EXPECT_EQ(left.levelBar.position(), 4);
    EXPECT_EQ(shown(left), "-19.91 dBFS RMS");
    left.levelBar.setPosition(10);
    EXPECT_EQ(shown(left), "-25.91 dBFS RMS");
    typeAndLeave(left.levelShown, "loud");
    EXPECT_EQ(shown(left), "-25.91 dBFS RMS") << "unreadable text leaves the level";
    typeAndLeave(left.levelShown, "+30");
    EXPECT_EQ(left.level.text(), "0") << "corrected as the peak entry is";

    // Single pulses have no RMS level: their peak level is shown.
    left.waveForm.setItemIndex(engine::PULSEPOS);
    left.waveForm.onChange(left.waveForm);
    EXPECT_EQ(shown(left), "0 dBFS");
}

// dBu, dBV and volts need the calibration of the device in use; a 1 V calibration gives
// 1 V RMS for a 0 dBV sine.
TEST_F(LevelUnitTest, VoltsFollowTheCalibrationOfTheDeviceInUse) {
    ChannelPanel& left = form->leftPanel;
    form->menu.LevelDbv1.click();
    EXPECT_EQ(shown(left), "0 dBFS") << "no calibration yet";
    left.level.setText("-6");
    calibrate("1");
    EXPECT_EQ(shown(left), "-6.00 dBV");
    typeAndLeave(left.levelShown, "0");
    EXPECT_EQ(left.level.text(), "0");
    form->menu.LevelVolts1.click();
    EXPECT_EQ(shown(left), "1 V RMS");
    form->menu.LevelDbu1.click();
    EXPECT_EQ(shown(left), "2.22 dBu");
    calibrate("2.5");
    EXPECT_EQ(shown(left), "10.18 dBu");
    calibrate("-1");
    EXPECT_EQ(program->outputSettings().CalibrationEdit.text(), "2.5") << "refused, kept";

    // Another device has its own calibration (none yet); the first keeps its own.
    form->WaveDevice.setItemIndex(form->WaveDevice.itemIndex() + 1);
    form->WaveDevice.onChange(form->WaveDevice);
    EXPECT_EQ(shown(left), "0 dBFS");
    form->WaveDevice.setItemIndex(form->WaveDevice.itemIndex() - 1);
    form->WaveDevice.onChange(form->WaveDevice);
    EXPECT_EQ(shown(left), "10.18 dBu");
    calibrate("");
    EXPECT_EQ(shown(left), "0 dBFS") << "an empty entry removes it";
}

// The unit and the calibrations are kept under their own names once used; a store that
// never used them is written without them.
TEST_F(LevelUnitTest, StoreKeepsTheUnitAndTheCalibrationOnceUsed) {
    form->Exit1Click();
    EXPECT_EQ(storeText().find("Level"), std::string::npos);
    create({{"Card A", "Card B", "Card C"}, true});
    program->start();
    form->menu.LevelVolts1.click();
    calibrate("0.775");
    form->Exit1Click();
    EXPECT_NE(storeText().find("LevelUnit"), std::string::npos);
    EXPECT_NE(storeText().find("LevelCalibration "), std::string::npos);
    create({{"Card A", "Card B", "Card C"}, true});
    program->start();
    EXPECT_TRUE(form->menu.LevelVolts1.checked());
    EXPECT_EQ(form->levelUnit(), engine::LevelUnit::VoltsRms);
    EXPECT_DOUBLE_EQ(form->levelCalibration(), 0.775);
}

TEST(LevelCalibration, EachDeviceNameHasItsOwnValue) {
    storage::test::TempDir folder;
    platform::SettingsStore store(folder / "Quenvox.reg");
    tools::StoreLevelCalibration(store, "hw:CARD=PCH,DEV=0", 1.25);
    tools::StoreLevelCalibration(store, "hw:CARD%3DPCH,DEV%3D0", 2.0);
    EXPECT_DOUBLE_EQ(tools::StoredLevelCalibration(store, "hw:CARD=PCH,DEV=0"), 1.25);
    EXPECT_DOUBLE_EQ(tools::StoredLevelCalibration(store, "hw:CARD%3DPCH,DEV%3D0"), 2.0);
    EXPECT_EQ(tools::StoredLevelCalibration(store, "default"), 0);
    tools::StoreLevelCalibration(store, "default", 0);
    EXPECT_EQ(tools::StoredLevelCalibration(store, "default"), 0);
    for (const auto& [text, volts] : {std::pair{"", 0.0}, {" ", 0.0}, {"0,5", 0.5}, {"1000", 1000.0}})
        EXPECT_EQ(tools::ReadLevelCalibration(text), volts) << text;
    for (const char* text : {"0", "-1", "1001", "x"}) EXPECT_FALSE(tools::ReadLevelCalibration(text)) << text;
}

}  // namespace
}  // namespace qvx::window::testing
