// Form behaviour: focus with exit events, keys to default/cancel buttons, lookup, window events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/all.h"

using namespace qvx::forms;

namespace {

struct Dialog : Form {
    Dialog() : Form("frmDialog") {}
    Edit first{*this, nullptr, "fInitLeft"};
    Edit second{*this, nullptr, "fFinalLeft"};
    Label unit{*this, nullptr, "Label6"};
    Button ok{*this, nullptr, "btnON"};
    Button cancel{*this, nullptr, "btnOFF"};
};

TEST(FocusTest, MovingTheFocusRunsExitThenEnter) {
    Dialog d;
    std::vector<std::string> log;
    for (Edit* e : {&d.first, &d.second}) {
        e->onEnter = [&](Control& c) { log.push_back("enter " + c.name()); };
        e->onExit = [&](Control& c) { log.push_back("exit " + c.name()); };
    }
    d.first.setFocus();
    d.second.setFocus();
    d.second.setFocus();
    d.setActiveControl(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"enter fInitLeft", "exit fInitLeft", "enter fFinalLeft",
                                             "exit fFinalLeft"}));
    EXPECT_EQ(d.activeControl(), nullptr);
}

TEST(FocusTest, FailingExitKeepsTheFocusAndPropagates) {
    Dialog d;
    d.first.setFocus();
    d.first.onExit = [] { throw std::invalid_argument("'abc' is not a valid floating point value"); };
    EXPECT_THROW(d.second.setFocus(), std::invalid_argument);
    EXPECT_TRUE(d.first.focused());
}

TEST(FocusTest, DestroyedControlLosesTheFocus) {
    Dialog d;
    {
        Edit temporary{d, nullptr, "Temporary"};
        temporary.setFocus();
    }
    EXPECT_EQ(d.activeControl(), nullptr);
    EXPECT_EQ(d.control("Temporary"), nullptr);
}

TEST(KeyTest, EnterAndEscapeReachDefaultAndCancelButtons) {
    Dialog d;
    d.ok.setDefault(true);
    d.cancel.setCancel(true);
    std::vector<std::string> clicks;
    for (Button* b : {&d.ok, &d.cancel}) b->onClick = [&](Control& c) { clicks.push_back(c.name()); };
    d.first.setFocus();
    EXPECT_TRUE(d.keyDown(keys::Return));
    EXPECT_TRUE(d.keyDown(keys::Escape));
    EXPECT_FALSE(d.keyDown('A'));
    d.ok.setEnabled(false);
    EXPECT_FALSE(d.keyDown(keys::Return)) << "a disabled default button is not pressed";
    d.cancel.setFocus();
    EXPECT_TRUE(d.keyDown(keys::Return)) << "Enter on a focused button clicks that one";
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnON", "btnOFF", "btnOFF"}));
}

TEST(KeyTest, ControlMayConsumeTheKeyFirst) {
    Dialog d;
    d.ok.setDefault(true);
    int clicks = 0;
    d.ok.onClick = [&] { ++clicks; };
    std::vector<int> keysSeen;
    d.first.onKeyDown = [&](Control&, int& key) {
        keysSeen.push_back(key);
        if (key == keys::Return) key = 0;
    };
    d.first.setFocus();
    EXPECT_TRUE(d.keyDown(keys::Return));
    EXPECT_EQ(clicks, 0);
    d.second.setFocus();
    d.keyDown(keys::Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keysSeen, (std::vector<int>{keys::Return}));
}

TEST(LookupTest, ByNameWithoutCaseAndByKind) {
    Dialog d;
    EXPECT_EQ(d.control("finitleft"), &d.first);
    EXPECT_EQ(d.find<Edit>("FINALLEFT"), nullptr);
    EXPECT_EQ(d.find<Edit>("fFinalLeft"), &d.second);
    EXPECT_EQ(d.find<Button>("fFinalLeft"), nullptr);
    EXPECT_EQ(d.children(nullptr).size(), 5u);
}

TEST(FormTest, ShowHideCloseAndResizeEvents) {
    Dialog d;
    std::vector<std::string> log;
    bool mayClose = false;
    d.onShow = [&] { log.push_back("show"); };
    d.onCloseQuery = [&](Form&, bool& ok) { ok = mayClose; };
    d.onClose = [&] { log.push_back("close"); };
    d.onResize = [&] { log.push_back("resize"); };
    d.onHide = [&] { log.push_back("hide"); };
    d.hide();
    d.show();
    d.show();
    d.setClientSize(466, 436);
    d.setClientSize(466, 436);
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.visible());
    mayClose = true;
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.visible());
    d.hide();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "resize", "close", "hide"}));
}

}  // namespace
