// Event rules of the controls: what writing a control from code raises.
#include <gtest/gtest.h>

#include "forms/all.h"

using namespace qvx::forms;

namespace {

struct Panel : Form {
    Panel() : Form("frmPanel") {}
    GroupBox left{*this, nullptr, "GroupLeft"};
    RadioButton constantLeft{*this, &left, "chkConstantLeft"};
    RadioButton sweepLeft{*this, &left, "chkSweepLeft"};
    RadioButton constantRight{*this, nullptr, "chkConstantRight"};
    RadioButton sweepRight{*this, nullptr, "chkSweepRight"};
    Edit frequency{*this, &left, "fInitLeft"};
    CheckBox loop{*this, nullptr, "Loop"};
    ComboBox waveform{*this, &left, "WaveFormLeft"};
    TrackBar level{*this, &left, "barAmplitudeLeft"};
    TabControl tabs{*this, nullptr, "TabControl1"};
};

struct Counter {
    int calls = 0;
    void operator()() { ++calls; }
};

TEST(EditTest, ChangeOnlyOnRealChange) {
    Panel p;
    std::vector<std::string> seen;
    p.frequency.onChange = [&](Control& sender) { seen.push_back(static_cast<Edit&>(sender).text()); };
    p.frequency.setText("1000");
    p.frequency.setText("1000");
    p.frequency.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"1000", ""}));
}

TEST(EditTest, HandlerWritingItsOwnEditSettles) {
    Panel p;
    int calls = 0;
    p.frequency.onChange = [&] {
        ++calls;
        if (p.frequency.text() == "0") p.frequency.setText("1");
    };
    p.frequency.setText("0");
    EXPECT_EQ(p.frequency.text(), "1");
    EXPECT_EQ(calls, 2);
}

TEST(CheckBoxTest, ClickOnlyWhenStateChanges) {
    Panel p;
    Counter clicks;
    p.loop.onClick = std::ref(clicks);
    p.loop.setChecked(true);
    p.loop.setChecked(true);
    p.loop.userClick();
    EXPECT_FALSE(p.loop.checked());
    EXPECT_EQ(clicks.calls, 2);
}

TEST(RadioButtonTest, GroupsFollowTheParent) {
    Panel p;
    std::vector<std::string> clicked;
    for (RadioButton* r : {&p.constantLeft, &p.sweepLeft, &p.constantRight, &p.sweepRight}) {
        r->onClick = [&](Control& sender) { clicked.push_back(sender.name()); };
    }
    p.constantLeft.setChecked(true);
    p.constantRight.setChecked(true);
    p.sweepLeft.setChecked(true);

    EXPECT_FALSE(p.constantLeft.checked());
    EXPECT_TRUE(p.sweepLeft.checked());
    EXPECT_TRUE(p.constantRight.checked()) << "another parent is another group";
    EXPECT_EQ(clicked, (std::vector<std::string>{"chkConstantLeft", "chkConstantRight", "chkSweepLeft"}));
    EXPECT_EQ(p.sweepLeft.group(), (std::vector<RadioButton*>{&p.constantLeft, &p.sweepLeft}));
}

TEST(RadioButtonTest, CheckingAgainOrClearingRaisesNothing) {
    Panel p;
    p.sweepLeft.setChecked(true);
    Counter clicks;
    p.sweepLeft.onClick = std::ref(clicks);
    p.constantLeft.onClick = std::ref(clicks);
    p.sweepLeft.setChecked(true);
    p.sweepLeft.setChecked(false);
    EXPECT_EQ(clicks.calls, 0);
    EXPECT_FALSE(p.sweepLeft.checked());
    EXPECT_FALSE(p.constantLeft.checked()) << "clearing one does not check another";
}

TEST(ComboBoxTest, IndexIsSilentUserChoiceRaisesChange) {
    Panel p;
    p.waveform.setItems({{"sine", "SINE"}, {"square", "SQUARE"}});
    Counter changes;
    p.waveform.onChange = std::ref(changes);
    p.waveform.setItemIndex(1);
    EXPECT_EQ(changes.calls, 0);
    EXPECT_EQ(p.waveform.text(), "square");
    p.waveform.userSelect(0);
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(p.waveform.text(), "sine");
}

TEST(ComboBoxTest, IndexOutsideTheListSelectsNothing) {
    Panel p;
    p.waveform.addItem("sine", "SINE");
    for (int index : {-5, 1, 99}) {
        p.waveform.setItemIndex(0);
        p.waveform.setItemIndex(index);
        EXPECT_EQ(p.waveform.itemIndex(), -1) << index;
        EXPECT_EQ(p.waveform.text(), "") << index;
    }
    p.waveform.setItemIndex(0);
    p.waveform.setItems({{"a", ""}});
    EXPECT_EQ(p.waveform.itemIndex(), -1) << "new items clear the selection";
}

TEST(TrackBarTest, PositionChangesRaiseChangeSilentSetterDoesNot) {
    Panel p;
    p.level.setRange(0, 100);
    std::vector<int> seen;
    p.level.onChange = [&] { seen.push_back(p.level.position()); };
    p.level.setPosition(20);
    p.level.setPosition(20);
    p.level.setPosition(250);
    p.level.setPositionSilently(5);
    EXPECT_EQ(seen, (std::vector<int>{20, 100}));
    EXPECT_EQ(p.level.position(), 5);
}

TEST(TrackBarTest, NarrowingTheRangeMovesThePositionSilently) {
    Panel p;
    p.level.setRange(0, 100);
    p.level.setPositionSilently(80);
    Counter changes;
    p.level.onChange = std::ref(changes);
    p.level.setRange(0, 50);
    EXPECT_EQ(p.level.position(), 50);
    p.level.setRange(60, 10);
    EXPECT_EQ(p.level.max(), 60) << "a maximum below the minimum is raised to it";
    EXPECT_EQ(p.level.position(), 60);
    EXPECT_EQ(changes.calls, 0);
}

TEST(TabControlTest, ChangingMayRefuseTheUsersChoice) {
    Panel p;
    p.tabs.setTabs({"Line 1", "Line 2", "Line 3"});
    bool allow = false;
    std::vector<std::string> log;
    p.tabs.onChanging = [&](Control&, bool& ok) {
        log.push_back("changing " + std::to_string(p.tabs.tabIndex()));
        ok = allow;
    };
    p.tabs.onChange = [&] { log.push_back("change " + std::to_string(p.tabs.tabIndex())); };
    p.tabs.userSelect(2);
    allow = true;
    p.tabs.userSelect(2);
    p.tabs.setTabIndex(1);
    EXPECT_EQ(log, (std::vector<std::string>{"changing 0", "changing 0", "change 2"}));
    p.tabs.removeTab(2);
    p.tabs.removeTab(1);
    EXPECT_EQ(p.tabs.tabIndex(), 0) << "removing the selected last tab selects the new last one";
}

TEST(ControlTest, EffectiveStateFollowsTheParents) {
    Panel p;
    p.left.setEnabled(false);
    p.left.setVisible(false);
    EXPECT_TRUE(p.frequency.enabled());
    EXPECT_FALSE(p.frequency.isEffectivelyEnabled());
    EXPECT_TRUE(p.frequency.visible());
    EXPECT_FALSE(p.frequency.isShowing());
    EXPECT_TRUE(p.loop.isShowing());
    p.left.setVisible(true);
    p.left.setEnabled(true);
    EXPECT_TRUE(p.frequency.isEffectivelyEnabled());
    EXPECT_TRUE(p.frequency.isShowing());
}

TEST(ControlTest, ObserversHearOnlyRealChanges) {
    Panel p;
    std::vector<Property> heard;
    auto subscription = p.frequency.observe([&](Property property) { heard.push_back(property); });
    p.frequency.setText("5");
    p.frequency.setText("5");
    p.frequency.setEnabled(true);
    p.frequency.setEnabled(false);
    p.frequency.setBold(true);
    p.frequency.setTextColor(Color::grey());
    p.frequency.setTextColor(Color::grey());
    p.frequency.setBounds({8, 33, 137, 21});
    subscription.reset();
    p.frequency.setText("6");
    EXPECT_EQ(heard, (std::vector<Property>{Property::Text, Property::Enabled, Property::Font,
                                            Property::TextColor, Property::Bounds}));
}

TEST(ControlTest, SubscriptionMayOutliveTheControl) {
    Subscription subscription;
    {
        Panel p;
        subscription = p.loop.observe([](Property) {});
    }
    subscription.reset();
    SUCCEED() << "no use after free under the sanitizers";
}

}  // namespace
