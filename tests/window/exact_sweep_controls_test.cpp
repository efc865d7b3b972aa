// The exact box of each channel's sweep: what it does to the engine, and how it is kept
// in preset memories and files and in the settings store without changing what files that
// do not use it hold.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../storage/temp_dir.h"
#include "generator_fixture.h"
#include "engine/inverse_filter.h"
#include "storage/preset_file.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

using storage::test::FileBytes;
using storage::test::TempDir;

class ExactSweepTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        program->start();
        setSampleRate(48000);
    }

    void sweepExactly(ChannelPanel& panel) {
        panel.sweep.setChecked(true);
        panel.exact.setChecked(true);
    }

    TempDir dir;
};

TEST_F(ExactSweepTest, BoxDerivesTheClosedFormWhileSweeping) {
    ChannelPanel& p = form->leftPanel;
    p.fInit.setText("20");
    p.fFinal.setText("20000");
    EXPECT_FALSE(p.exact.visible()) << "a sweep setting";
    p.sweep.setChecked(true);
    EXPECT_TRUE(p.exact.visible());
    EXPECT_FALSE(form->engineState.left.exact.on);
    p.exact.setChecked(true);
    EXPECT_TRUE(form->engineState.left.exact.on);
    EXPECT_DOUBLE_EQ(form->engineState.left.exact.last, 20000.0 / 48000);
    p.exact.setChecked(false);
    EXPECT_FALSE(form->engineState.left.exact.on);
}

TEST_F(ExactSweepTest, MessageSetsBothChannelsBoxes) {
    EXPECT_TRUE(form->runMessage(1101, 1, 0));
    EXPECT_TRUE(form->leftPanel.exact.checked());
    EXPECT_FALSE(form->rightPanel.exact.checked());
    form->runMessage(1101, 0, 5);
    EXPECT_FALSE(form->leftPanel.exact.checked());
    EXPECT_TRUE(form->rightPanel.exact.checked());
}

// A memory keeps the box among its extras only when it is checked, so memories and files
// that do not use it stay as they were; a file that uses it loads it back.
TEST_F(ExactSweepTest, MemoriesAndFilesKeepTheBoxOnlyWhereItIsChecked) {
    form->StoreMemory(1);
    sweepExactly(form->rightPanel);
    form->StoreMemory(3);
    EXPECT_TRUE(form->presets.memories.memory(1).extras().empty());
    EXPECT_EQ(form->presets.memories.memory(3).extras(),
              (storage::PresetRecord::Extras{{"ExactRight", "1"}}));

    const auto path = (dir / "set.qvx").string();
    form->SavePresetFile(path);
    EXPECT_GT(FileBytes(path).size(), storage::kPresetFileSize);
    form->rightPanel.exact.setChecked(false);
    ASSERT_TRUE(form->LoadPresetFile(path));
    form->RecallMemory(3);
    EXPECT_TRUE(form->rightPanel.exact.checked());
    EXPECT_TRUE(form->engineState.right.exact.on);
    form->RecallMemory(1);
    EXPECT_FALSE(form->rightPanel.exact.checked());
}

// The shipped files, recalled and stored memory by memory and saved again, are the
// same bytes: the new box adds nothing to memories that do not use it.
TEST_F(ExactSweepTest, ShippedPresetsSaveByteForByteAfterRecallAndStore) {
    for (const char* name : {"Examples.qvx", "Compatibility Test.qvx"}) {
        SCOPED_TRACE(name);
        const std::string shipped = std::string(QVX_PROGRAM_FOLDER) + "/" + name;
        ASSERT_TRUE(form->LoadPresetFile(shipped));
        for (int n = 1; n <= 4; ++n) {
            form->RecallMemory(n);
            form->StoreMemory(n);
        }
        const auto path = (dir / name).string();
        form->SavePresetFile(path);
        EXPECT_EQ(FileBytes(path), FileBytes(shipped));
    }
}

// The inverse filter of the left exact sweep, as 32-bit floats at the end of the file;
// without an exact sweep the window says what is needed and writes nothing.
TEST_F(ExactSweepTest, InverseFilterIsWrittenAsFloatsForAnExactSweepOnly) {
    const auto path = (dir / "inverse.wav").string();
    EXPECT_FALSE(form->exportInverseFilter(path));
    EXPECT_EQ(dialogs.records().back().text, kInverseFilterNeedsExactSweep);
    EXPECT_FALSE(std::filesystem::exists(path));

    ChannelPanel& p = form->leftPanel;
    p.fInit.setText("20");
    p.fFinal.setText("20000");
    p.level.setText("-6");
    form->Duration.setText("0.5");
    sweepExactly(p);
    ASSERT_TRUE(form->exportInverseFilter(path));
    const std::vector<float> expected =
        engine::InverseFilter(form->engineState.left.exact, 24000, form->engineState.left.amplitude);
    const auto bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 24000u * 4);
    std::vector<float> written(24000);
    std::memcpy(written.data(), bytes.data() + bytes.size() - 24000 * 4, 24000 * 4);
    EXPECT_EQ(written, expected);
}

// The store keeps the box under its own names, written once they were used, and a store
// written before they existed restores as before.
TEST_F(ExactSweepTest, SettingsStoreKeepsTheBoxUnderItsOwnNames) {
    form->Exit1Click();
    EXPECT_EQ(storeText().find("Exact"), std::string::npos);
    create({{"Card A"}, true});
    program->start();
    sweepExactly(form->leftPanel);
    form->Exit1Click();
    EXPECT_NE(storeText().find("ExactLeft"), std::string::npos);
    EXPECT_EQ(storeText().find("ExactRight"), std::string::npos);
    create({{"Card A"}, true});
    program->start();
    EXPECT_TRUE(form->leftPanel.exact.checked());
    EXPECT_TRUE(form->engineState.left.exact.on);
    form->leftPanel.exact.setChecked(false);
    form->Exit1Click();
    EXPECT_NE(storeText().find("ExactLeft"), std::string::npos) << "written off once it was stored";
    create({{"Card A"}, true});
    program->start();
    EXPECT_FALSE(form->leftPanel.exact.checked());
}

}  // namespace
}  // namespace qvx::window::testing
