// Creating the generator window: its lists, device list, lamp, caption and menu.

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

using Items = std::vector<forms::ComboItem>;

TEST_F(GeneratorTest, PictureListsHoldTheirItemsWithPicturesAndDrawingOffsets) {
    const Items waveforms{
        {"sine", "SINE"},         {"square", "SQUARE"},           {"triangle", "TRIANGULAR"},
        {"sawtooth", "SAWTOOTH"}, {"white noise", "WHITE"},       {"pink noise", "PINK"},
        {"silence", "SILENCE"},   {"pulse positive", "PULSEPOS"}, {"pulse negative", "PULSENEG"}};
    const Items functions{
        {"sine", "MODSINE"}, {"cosine", "MODCOS"}, {"square", "MODSQUARE"}, {"triangle", "MODTRIANGLE"}};
    struct Case {
        forms::ComboBox& box;
        const Items& items;
        int selected;
        int itemHeight;
        int pictureOffset;
    };
    const Items modes{{"mono", "MONO"}, {"stereo", "STEREO"}};
    const Case cases[] = {
        {form->cboChannels, modes, -1, 15, 1},
        {form->leftPanel.waveForm, waveforms, engine::SINE, 18, 1},
        {form->rightPanel.waveForm, waveforms, engine::SINE, 18, 2},
        {form->leftPanel.modFunction, functions, engine::MODCOS, 18, 2},
        {form->rightPanel.modFunction, functions, engine::MODCOS, 18, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.name());
        EXPECT_EQ(c.box.items(), c.items);
        EXPECT_EQ(c.box.itemIndex(), c.selected);
        EXPECT_EQ(c.box.itemHeight(), c.itemHeight);
        EXPECT_EQ(c.box.pictureOffset(), c.pictureOffset);
    }
}

TEST_F(GeneratorTest, DeviceListStartsWithTheDefaultAndHandsOnEntryMinusOne) {
    const Items expected{{kSystemDefaultDevice, ""}, {"Card A", ""}, {"Card B", ""}, {"Card C", ""}};
    EXPECT_EQ(form->WaveDevice.items(), expected);
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
    for (int entry : {3, 1, 0}) {
        form->WaveDevice.userSelect(entry);
        EXPECT_EQ(form->AudioOut1.WaveDevice(), entry - 1);
    }
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(GeneratorTest, WithoutAnyOutputTheUserIsToldAndOnStaysDisabled) {
    dialogs.clear();
    create({{}, false});
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kNoWaveDeviceMessage});
    EXPECT_EQ(form->WaveDevice.itemCount(), 1);
    EXPECT_FALSE(form->menu.Off1.enabled()) << "the on item";
    BindCommand(form->btnON, [] {});
    BindCommand(form->menu.Off1, [] {});
    form->LefttickClick();
    EXPECT_FALSE(form->btnON.enabled());
    EXPECT_FALSE(form->menu.Off1.enabled());
}

TEST_F(GeneratorTest, AnEmptyListWithAUsableDefaultStillPlays) {
    dialogs.clear();
    create({{}, true});
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(form->hasWaveDevice());
}

TEST_F(GeneratorTest, LampSitsBesideOnAndIsMaroon) {
    EXPECT_EQ(form->LED.bounds(), (forms::Rect{443, 391, 18, 29}));
    EXPECT_EQ(form->LED.kind(), forms::ShapeKind::Circle);
    EXPECT_EQ(form->LED.brushColor(), forms::Color::rgb(128, 0, 0));
    EXPECT_TRUE(form->btnON.isDefault());
}

TEST_F(GeneratorTest, ActivationShowsTheSamplingRateAndTheCaption) {
    const struct {
        int32_t rate;
        const char* label;
    } cases[] = {{11025, "fs = 11.025 kHz"}, {44100, "fs = 44.1 kHz"}, {96000, "fs = 96 kHz"}};
    for (const auto& c : cases) {
        setSampleRate(c.rate);
        form->setCaption("");
        form->activate();
        EXPECT_EQ(form->lblFS.caption(), c.label);
        EXPECT_EQ(form->caption(), "Quenvox 3.92");
    }
}

TEST_F(GeneratorTest, HelpFileLiesInTheProgramFolder) {
    EXPECT_EQ(application.helpFile(), "/opt/quenvox/help/index.html");
}

TEST_F(GeneratorTest, MenuCommandsWorkOnlyWhereTheyHaveAHandler) {
    // The output settings command is offered once the program has attached its window.
    EXPECT_TRUE(form->menuItem("Compatibilitysettings1")->enabled());
    form->show();
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+X"));
    EXPECT_FALSE(form->visible());
}

TEST_F(GeneratorTest, MenusCarryTheirSeparators) {
    auto layout = [](const forms::MenuItem& menu) {
        std::string text;
        for (const forms::MenuItem* item : menu.items()) text += item->isSeparator() ? "|" : "i";
        return text;
    };
    EXPECT_EQ(layout(form->menu.File1), "i|ii|ii|ii|i");  // WAVE file, inverse filter
    EXPECT_EQ(layout(form->menu.Presets1), "iiii|iiii|ii");
    EXPECT_EQ(layout(form->menu.Recall1), "i|i|iii|i");
    EXPECT_EQ(form->menu.SaveWaveFile1.shortcut(), form->menu.CompatibilityTest1.shortcut());
}

// A letter that two items of one menu share only moves the highlight between them.
TEST_F(GeneratorTest, EveryItemOfAMenuHasAnAccessKeyOfItsOwn) {
    auto expectOwnKeys = [](const forms::MenuItemList& menu, const std::string& name) {
        std::multiset<char> keys;
        for (const forms::MenuItem* item : menu.items()) {
            const std::string& caption = item->caption();
            const auto amp = caption.find('&');
            if (amp != std::string::npos && amp + 1 < caption.size())
                keys.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1]))));
        }
        for (char key : keys) EXPECT_EQ(keys.count(key), 1u) << name << ": key " << key;
    };
    const GeneratorMenu& menu = form->menu;
    expectOwnKeys(menu.MainMenu1, "menu bar");
    for (const forms::MenuItem* list :
         {&menu.File1, &menu.View1, &menu.Presets1, &menu.Recall1, &menu.About1})
        expectOwnKeys(*list, list->name());
}

}  // namespace
}  // namespace qvx::window::testing