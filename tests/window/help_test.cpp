// Help from the program's windows and menus: which help context each asks
// for, through a viewer that records the requests.

#include <filesystem>
#include <set>

#include "forms/recorded_help.h"
#include "platform/help_pages.h"
#include "tests/window/generator_fixture.h"

namespace qvx::window::testing {
namespace {

class HelpTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        application.setHelpViewer(&help);
    }
    // F1 in a window with the focus on `control`.
    std::vector<std::string> f1(forms::Control& control) {
        help.requests.clear();
        control.setFocus();
        application.contextHelp(forms::HelpContextOf(control.form()));
        return help.requests;
    }
    std::vector<std::string> f1(const forms::MenuItem& item) {
        help.requests.clear();
        application.contextHelp(forms::HelpContextOf(item));
        return help.requests;
    }
    static std::vector<std::string> page(int context) {
        return {"context /opt/quenvox/help/index.html " + std::to_string(context)};
    }

    forms::RecordedHelp help;
};

TEST_F(HelpTest, OutputSettingsWindowAndItsHelpButtonOpenContext2) {
    tools::TfrmSettings& settings = program->outputSettings();
    EXPECT_EQ(f1(settings.FsList), page(2));
    EXPECT_EQ(f1(settings.Buffers), page(2));
    help.requests.clear();
    ASSERT_TRUE(settings.HelpButton.isEffectivelyEnabled());
    settings.HelpButton.click();
    EXPECT_EQ(help.requests, page(2));
}

TEST_F(HelpTest, ScriptProgressWindowOpensContext4) {
    EXPECT_EQ(f1(program->scriptProgress().Button1), page(4));
}

TEST_F(HelpTest, GeneratorWindowAndItsMenus) {
    EXPECT_EQ(f1(form->leftPanel.fInit), page(1));
    EXPECT_EQ(f1(form->chkSync), page(1));
    EXPECT_EQ(f1(form->menu.SaveWaveFile1), page(5)) << "the File menu";
    EXPECT_EQ(f1(form->menu.RunScript1), page(4));
    EXPECT_EQ(f1(form->menu.Memory21), page(6)) << "the Presets menu";
    EXPECT_EQ(f1(form->menu.CompatibilityTest1), page(1)) << "the window as a whole";

    help.requests.clear();
    form->menu.Help1.click();
    form->menu.HelpContents1.click();
    EXPECT_EQ(help.requests, (std::vector<std::string>{page(1)[0], "topic /opt/quenvox/help/index.html"}));
}

// Windows without a context of their own open the contents.
TEST_F(HelpTest, WindowWithoutAContextOpensTheContents) {
    help.requests.clear();
    application.contextHelp(forms::HelpContextOf(program->frequencySlider()));
    EXPECT_EQ(help.requests, std::vector<std::string>{"topic /opt/quenvox/help/index.html"});
}

// Every help context of the program opens a page of its own that ships in the
// build's program folder.
TEST_F(HelpTest, EveryContextHasItsPageInTheProgramFolder) {
    programFolder = QVX_PROGRAM_FOLDER;
    create({{}, true});
    const std::string& helpFile = application.helpFile();
    EXPECT_TRUE(std::filesystem::is_regular_file(helpFile)) << helpFile;
    std::set<std::string> pages;
    for (int context : {platform::kGeneratorHelp, platform::kOutputSettingsHelp, platform::kScriptHelp,
                        platform::kFileMenuHelp, platform::kPresetsMenuHelp}) {
        const std::string page = platform::HelpPagePath(helpFile, context);
        EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
        pages.insert(page);
    }
    EXPECT_EQ(pages.size(), 5u) << "one page each";
    EXPECT_FALSE(pages.contains(helpFile));
    EXPECT_EQ(platform::HelpPagePath(helpFile, 3), helpFile) << "a number without a page: the contents";
}

}  // namespace
}  // namespace qvx::window::testing
