// Menus: shortcut texts, dispatch of a shortcut to the first live item, item lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "forms/all.h"
#include "forms/shortcut.h"

using namespace qvx::forms;

namespace {

TEST(ShortcutTest, NormalizesSpellings) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+N", "Ctrl+N"},
        {"ctrl+n", "Ctrl+N"},
        {"F5", "F5"},
        {"Shift+F5", "Shift+F5"},
        {"Ctrl+Ins", "Ctrl+Ins"},
        {"Ctrl+Insert", "Ctrl+Ins"},
        {"Shift+Ctrl+Del", "Ctrl+Shift+Del"},
        {" Alt + X ", "Alt+X"},
        {"Ctrl++", "Ctrl++"},
        {"F24", "F24"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(NormalizeShortcut(text), expected) << text;
}

TEST(ShortcutTest, RejectsWhatIsNoShortcut) {
    for (const char* text : {"Ctrl+", "Hyper+A", "F0", "F25", "Ctrl+Banana", "Ctrl+Shift"}) {
        EXPECT_THROW(NormalizeShortcut(text), std::invalid_argument) << text;
    }
}

struct Window : Form {
    Window() : Form("frmWindow") {}
    MainMenu menu{*this, "MainMenu1"};
    MenuItem file{menu, "File1", "&File"};
    MenuItem saveWave{file, "SaveWaveFile1", "Save &WAVE file...", "Ctrl+T"};
    MenuItem separator{file, "N1", "-"};
    MenuItem presets{menu, "Presets1", "&Presets"};
    MenuItem recall{presets, "Memory11", "Recall &1", "F5"};
    MenuItem tools{menu, "Recall1", "&Tools"};
    MenuItem test{tools, "CompatibilityTest1", "&Performance test", "Ctrl+T"};
    MenuItem toggle{tools, "ONOFF2", "On/Off", "Ctrl+Insert"};
    PopupMenu context{*this, "mnuCopyLtoR"};
    MenuItem copy{context, "CopySettingsfromleftChannel1", "Copy from left", "Ctrl+K"};
    std::vector<std::string> clicked;

    void record() {
        for (MenuItem* item : {&saveWave, &recall, &test, &toggle, &copy}) {
            item->onClick = [this](MenuItem& sender) { clicked.push_back(sender.name()); };
        }
    }
};

TEST(MenuTest, ShortcutReachesTheFirstEnabledItemInMenuOrder) {
    Window w;
    w.record();
    EXPECT_TRUE(w.dispatchShortcut("Ctrl+T"));
    w.saveWave.setEnabled(false);
    EXPECT_TRUE(w.dispatchShortcut("ctrl+t"));
    EXPECT_TRUE(w.dispatchShortcut("Ctrl+Ins"));
    EXPECT_EQ(w.clicked, (std::vector<std::string>{"SaveWaveFile1", "CompatibilityTest1", "ONOFF2"}));
}

TEST(MenuTest, DisabledParentMenuBlocksItsShortcuts) {
    Window w;
    w.record();
    w.presets.setEnabled(false);
    EXPECT_FALSE(w.dispatchShortcut("F5"));
    EXPECT_FALSE(w.dispatchShortcut("Ctrl+K")) << "context menus take no form shortcuts";
    EXPECT_FALSE(w.dispatchShortcut("F12"));
    EXPECT_TRUE(w.clicked.empty());
    EXPECT_FALSE(w.recall.isEffectivelyEnabled());
    EXPECT_TRUE(w.recall.enabled());
}

TEST(MenuTest, ItemsKeepMenuOrderAndLeaveWhenDestroyed) {
    Window w;
    EXPECT_TRUE(w.separator.isSeparator());
    EXPECT_EQ(w.menuItem("copysettingsfromleftchannel1"), &w.copy);
    EXPECT_EQ(&w.copy.menu(), &w.context);
    int itemsChanges = 0;
    auto subscription = w.file.observe([&](Property p) { itemsChanges += p == Property::Items; });
    {
        auto line = std::make_unique<MenuItem>(w.file, "Line1", "Line 1");
        EXPECT_EQ(w.file.items().back(), line.get());
    }
    EXPECT_EQ(w.file.items(), (std::vector<MenuItem*>{&w.saveWave, &w.separator}));
    EXPECT_EQ(itemsChanges, 2);
}

}  // namespace
