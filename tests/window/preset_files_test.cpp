// Preset files from the File menu: saving and loading the four memories with
// their names, the wrong-format message, and playback during a load.

#include <filesystem>
#include <string>

#include "../storage/temp_dir.h"
#include "generator_fixture.h"
#include "storage/preset_file.h"

namespace qvx::window::testing {
namespace {

using storage::PresetField;
using storage::test::FileBytes;
using storage::test::TempDir;
using storage::test::WriteBytes;

class PresetFileTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        setSampleRate(44100);
        form->LoadSettings();
    }

    storage::PresetMemories& memories() { return form->presets.memories; }

    std::vector<std::string> captions() const {
        const MemoryGroup& m = form->memories;
        return {m.Mem1.caption(), m.Mem2.caption(), m.Memory3.caption(), m.Memory4.caption()};
    }

    TempDir dir;
};

TEST_F(PresetFileTest, SavedMemoriesLoadBackWithTheirNamesOnTheButtons) {
    typeAndLeave(form->Duration, "7");
    form->StoreMemory(2);
    form->memories.Rename2.click();
    form->memories.Mem3Edit.setText(std::string(300, 'n'));
    form->setActiveControl(&form->chkSync);
    const storage::PresetMemories saved = memories();

    const auto path = dir / "set.qvx";
    dialogs.answerFile(path.string());
    form->menu.SaveSweepSettingsAs1.click();
    const forms::FileDialogOptions& options = dialogs.records().back().file;
    EXPECT_EQ(options.filter, "QVX presets|*.qvx");
    EXPECT_EQ(options.defaultExtension, "qvx");
    EXPECT_FALSE(options.overwritePrompt);
    EXPECT_EQ(FileBytes(path).size(), storage::kPresetFileSize);

    typeAndLeave(form->Duration, "9");
    form->presets.fillFromWindow();
    form->memories.Memory3.setCaption("changed");
    ASSERT_FALSE(storage::SameSignificantBytes(memories(), saved));

    dialogs.answerFile(path.string());
    form->menu.LoadSweepSettings1.click();
    EXPECT_EQ(dialogs.records().back().file.defaultExtension, "qvx");
    EXPECT_EQ(dialogs.records().back().file.filter, "Preset files (*.qvx)|*.qvx");
    EXPECT_TRUE(storage::SameSignificantBytes(memories(), saved));
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Memory 1", "Memory 2", std::string(255, 'n'), "Memory 4"}));
    // Loading leaves the window's settings alone.
    EXPECT_EQ(form->Duration.text(), "9");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PresetFileTest, WrongFormatIsReportedAndChangesNothing) {
    const std::string header = "QVX Preset File V3.6";
    for (const std::string& contents : {header + "\r\n" + std::string(15000, '\0'), std::string()}) {
        SCOPED_TRACE(contents.size());
        dialogs.clear();
        const auto path = dir / "wrong.qvx";
        WriteBytes(path, contents);
        memories().memory(1).setText(PresetField::name, "kept");
        const storage::PresetMemories before = memories();
        const auto captionsBefore = captions();
        EXPECT_FALSE(form->LoadPresetFile(path.string()));
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Wrong file format"});
        EXPECT_EQ(memories(), before);
        EXPECT_EQ(captions(), captionsBefore);
    }
}

TEST_F(PresetFileTest, LoadWhilePlayingKeepsPlayingButTheMenuStopsFirst) {
    const auto path = dir / "set.qvx";
    memories().memory(4).setText(PresetField::name, "Four");
    form->SavePresetFile(path.string());
    memories().memory(4).setText(PresetField::name, "other");

    StartSilentOutput(*form);
    EXPECT_TRUE(form->LoadPresetFile(path.string()));
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_EQ(form->memories.Memory4.caption(), "Four");

    dialogs.answerNoFile();
    form->menu.LoadSweepSettings1.click();
    EXPECT_FALSE(form->AudioOut1.Active());
}

TEST_F(PresetFileTest, FileErrorsFromTheMenuReachTheErrorBox) {
    const storage::PresetMemories before = memories();
    dialogs.answerFile((dir / "missing.qvx").string());
    fromOutside([&] { form->menu.LoadSweepSettings1.click(); });
    dialogs.answerFile((dir / "no-folder" / "set.qvx").string());
    fromOutside([&] { form->menu.SaveSweepSettingsAs1.click(); });
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_NE(dialogs.messages()[0].find("missing.qvx"), std::string::npos);
    EXPECT_NE(dialogs.messages()[1].find("no-folder"), std::string::npos);
    EXPECT_EQ(memories(), before);
}

}  // namespace
}  // namespace qvx::window::testing