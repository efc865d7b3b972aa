// The table of the generator's controls: every member of the settings resolves
// to a control of its kind, and writes go in as a user's changes do.

#include "window/control_table.h"

#include <stdexcept>

#include "engine/number_text.h"
#include "generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

using engine::Channel;

const engine::GeneratorSettings& S() { return engine::Settings(); }

TEST_F(GeneratorTest, EveryMemberResolvesToAControlOfItsKindInTheWindow) {
    const ControlTable& table = form->controlTable;
    EXPECT_EQ(table.rows().size(), 2 * engine::ChannelMembers().size() + engine::WindowMembers().size());
    for (const ControlTable::Row& row : table.rows()) {
        const std::string_view name = engine::ControlName(*row.member, row.channel);
        if (row.member->kind == engine::ControlKind::MenuCheck) {
            ASSERT_NE(row.menuCheck, nullptr) << name;
            EXPECT_EQ(row.menuCheck, form->menuItem(name));
        } else {
            ASSERT_NE(row.control, nullptr) << name;
            EXPECT_EQ(row.control, form->control(name));
        }
    }
    EXPECT_EQ(table.row(S().channel.startFrequency, Channel::Right).control, &form->rightPanel.fInit);
}

TEST(ControlTable, AFormWithoutAMembersControlIsRefused) {
    forms::Form form("frmGenerator");
    EXPECT_THROW(ControlTable table(form), std::logic_error);
}

TEST_F(GeneratorTest, WritesRaiseTheControlsOwnEventsAndListsWaitForTheirReaction) {
    const ControlTable& table = form->controlTable;
    setSampleRate(44100);

    table.write(S().channel.startFrequency, Channel::Left, "441");
    EXPECT_EQ(form->leftPanel.fInit.text(), "441");
    EXPECT_FLOAT_EQ(form->engineState.left.startFreq, 0.01f) << "the change event derived the channel";

    table.write(S().channel.constant, Channel::Right, "0");
    EXPECT_TRUE(form->rightPanel.sweep.checked());
    EXPECT_TRUE(form->rightPanel.fFinal.visible()) << "the sweep's click showed its controls";
    EXPECT_EQ(table.read(S().channel.constant, Channel::Right), "0");

    table.write(S().loop, "1");
    EXPECT_TRUE(form->leftPanel.bidirectional.enabled()) << "the loop's click ran";

    table.write(S().channel.waveform, Channel::Left, "4");
    EXPECT_EQ(form->leftPanel.waveForm.itemIndex(), engine::WHITE);
    EXPECT_TRUE(form->leftPanel.frequencyGroup.visible()) << "selecting an entry raises nothing";
    table.react(S().channel.waveform, Channel::Left);
    EXPECT_FALSE(form->leftPanel.frequencyGroup.visible());

    table.write(S().startOnRecall, "1");
    EXPECT_TRUE(form->menu.PresetRecallAutostart1.checked());
    table.write(S().channel.levelSlider, Channel::Left, "12");
    EXPECT_EQ(form->leftPanel.level.text(), "-12");
    table.write(S().channelMode, "");
    EXPECT_EQ(table.read(S().channelMode), "");
    EXPECT_THROW(table.write(S().outputDevice, "first"), engine::IntegerConversionError);
}

TEST_F(GeneratorTest, AnEntrysReactionIsItsCorrection) {
    const ControlTable& table = form->controlTable;
    setSampleRate(44100);
    table.write(S().channel.endFrequency, Channel::Right, "30000");
    EXPECT_EQ(form->rightPanel.fFinal.text(), "30000") << "a write alone corrects nothing";
    table.react(S().channel.endFrequency, Channel::Right);
    EXPECT_EQ(form->rightPanel.fFinal.text(), "22050");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kHalfSampleRateMessage});
}

}  // namespace
}  // namespace qvx::window::testing
