// A script saved by the editor's window runs in the generator's interpreter as
// written, on the virtual device with the test clock.

#include <string>
#include <vector>

#include "editor/main_form.h"
#include "tests/storage/temp_dir.h"
#include "tests/window/run_fixture.h"

namespace qvx::window::testing {
namespace {

class RoundTripTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        clock.onSleep = [this] { play(); };
    }

    // The device plays for the time that passed; each start is noted with its frequency.
    void play() {
        const std::int64_t now = clock.milliseconds();
        if (playForClock()) starts.push_back({now, form->leftPanel.fInit.text()});
    }

    struct Start {
        std::int64_t at;        // [ms]
        std::string frequency;  // the left frequency entry at the start
    };
    storage::test::TempDir dir;
    std::vector<Start> starts;
};

TEST_F(RoundTripTest, AScriptSavedByTheEditorRunsAsWritten) {
    // Memory 1: 440 Hz, memory 2: 880 Hz, 1 s each, in a preset file whose path holds spaces.
    const std::string presets = (dir / "my presets/test set.qvx").string();
    std::filesystem::create_directory(dir / "my presets");
    for (const auto& [memory, hertz] : {std::pair{1, "440"}, std::pair{2, "880"}}) {
        form->leftPanel.fInit.setText(hertz);
        form->Duration.setText("1");
        form->StoreMemory(memory);
    }
    form->SavePresetFile(presets);
    form->leftPanel.fInit.setText("1000");

    editor::TMainForm editor(application, "/opt/quenvox");
    editor.Command.userSelect(editor::PlayCommand);
    editor.Preset.userSelect(1);
    editor.Filename.setText(presets);
    editor.AddLine1Click();
    editor.Command.userSelect(editor::DelayCommand);
    editor.Duration.setText("0.5");
    editor.AddLine1Click();
    editor.Command.userSelect(editor::PlayCommand);
    editor.Preset.userSelect(0);
    editor.Filename.setText(presets);
    editor.AddLine1Click();
    editor.Command.userSelect(editor::PauseCommand);
    dialogs.answerFile((dir / "round trip").string());
    editor.SaveScript1.click();

    EXPECT_EQ(form->RunScriptFile((dir / "round trip.qvs").string()), ScriptOutcome::Ended);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].frequency, "880");
    EXPECT_EQ(starts[1].frequency, "440");
    EXPECT_GE(starts[1].at - starts[0].at, 1500);  // the first tone's second, then the delay
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Pause in script. Press OK to continue"});
    EXPECT_EQ(program->scriptProgress().Label1.caption(), "Line 6: end");
}

}  // namespace
}  // namespace qvx::window::testing
