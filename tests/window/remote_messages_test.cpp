// The messages by which other programs drive a generator window, handled in
// process (the bus only carries the three numbers).

#include <algorithm>

#include "tests/window/run_fixture.h"
#include "window/message_table.h"

namespace qvx::window::testing {
namespace {

class MessageTest : public RunTest {
protected:
    bool send(int32_t message, int32_t wParam = 0, int32_t lParam = 0) {
        return form->runMessage(message, wParam, lParam);
    }
};

TEST_F(MessageTest, NumbersReachTheEditsAsTextAndRunTheirChangeHandlers) {
    // The change handler derives the engine's frequency from the text.
    send(1031, 100000);
    EXPECT_FLOAT_EQ(form->engineState.left.startFreq, 1000.0f / form->engineState.sampleRate);
    struct Case {
        int32_t message, wParam;
        forms::Edit* edit;
        const char* text;
    };
    const Case cases[] = {
        {1031, 44100, &form->leftPanel.fInit, "441"}, {1031, 5, &form->leftPanel.fInit, "0.05"},
        {1032, 2050, &form->leftPanel.fInit, "20.5"}, {1033, 1234567, &form->leftPanel.fFinal, "12345.67"},
        {1034, 25, &form->Duration, "2.5"},           {1040, -20, &form->leftPanel.level, "-20"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(send(c.message, c.wParam));
        EXPECT_EQ(c.edit->text(), c.text) << c.message << " " << c.wParam;
    }
    send(1031, 999999999);
    EXPECT_EQ(form->leftPanel.fInit.text(), "9999999.99");
}

TEST_F(MessageTest, FlagsCheckAndUncheckAsAClickWould) {
    send(1027, -1);
    EXPECT_TRUE(form->chkSync.checked());
    send(1027, 0);
    EXPECT_FALSE(form->chkSync.checked());
    send(1035, 1);
    EXPECT_TRUE(form->Loop.checked());
    EXPECT_TRUE(form->leftPanel.bidirectional.enabled());  // the loop's click handler ran
    send(1035, -1);
    EXPECT_FALSE(form->Loop.checked());
    send(1030, 7);
    EXPECT_TRUE(form->leftPanel.sweep.checked());
    EXPECT_TRUE(form->leftPanel.fFinal.visible());  // the sweep's click handler ran
    send(1030, 0);
    EXPECT_TRUE(form->leftPanel.constant.checked());
    send(1036, 1);
    EXPECT_TRUE(form->leftPanel.logarithmic.checked());
    send(1041, 1);
    EXPECT_TRUE(form->leftPanel.modOn.checked());
    EXPECT_TRUE(form->leftPanel.modPeriod.enabled());
}

TEST_F(MessageTest, ChannelBitsChooseTheModeAndTheSwitches) {
    struct Case {
        int32_t bits;
        bool stereo, left, right;
    };
    for (const Case c : {Case{1, true, true, false}, Case{2, true, false, true}, Case{3, true, true, true},
                         Case{0, false, true, true}}) {
        send(1038, c.bits);
        EXPECT_EQ(form->stereo(), c.stereo) << c.bits;
        EXPECT_EQ(form->leftPanel.tick.checked(), c.left) << c.bits;
        EXPECT_EQ(form->rightPanel.tick.checked(), c.right) << c.bits;
    }
    EXPECT_FALSE(form->rightPanel.fInit.enabled());  // the mode change handler ran for mono
}

TEST_F(MessageTest, ThePhaseOffsetNeedsStereoWithBothChannels) {
    const std::string before = form->PhaseEdit.text();
    send(1039, 90);
    EXPECT_EQ(form->PhaseEdit.text(), before);  // mono
    send(1038, 1);
    send(1039, 90);
    EXPECT_EQ(form->PhaseEdit.text(), before);  // one channel off
    send(1038, 3);
    send(1039, 90);
    EXPECT_EQ(form->PhaseEdit.text(), "90");
}

TEST_F(MessageTest, PairsSetBothChannels) {
    send(1042, 3, 4);
    EXPECT_EQ(form->leftPanel.modPeriod.text(), "3");
    EXPECT_EQ(form->rightPanel.modPeriod.text(), "4");
    send(1043, 50, 25);
    EXPECT_EQ(form->leftPanel.modDepth.text(), "50");
    EXPECT_EQ(form->rightPanel.modDepth.text(), "25");
    send(1045, -90, 180);
    EXPECT_EQ(form->leftPanel.modPhase.text(), "-90");
    EXPECT_EQ(form->rightPanel.modPhase.text(), "180");
    send(1044, 1, 2);
    EXPECT_EQ(form->leftPanel.modFunction.itemIndex(), 1);
    EXPECT_EQ(form->rightPanel.modFunction.itemIndex(), 2);
}

TEST_F(MessageTest, IndexesOutsideTheirListLeaveTheSelection) {
    send(1046, 2);
    EXPECT_EQ(form->leftPanel.waveForm.itemIndex(), 2);
    for (const int32_t bad : {-1, form->leftPanel.waveForm.itemCount(), 1 << 30}) {
        send(1046, bad);
        EXPECT_EQ(form->leftPanel.waveForm.itemIndex(), 2) << bad;
    }
    send(1044, 1, 1);
    send(1044, 99, -5);
    EXPECT_EQ(form->leftPanel.modFunction.itemIndex(), 1);
    EXPECT_EQ(form->rightPanel.modFunction.itemIndex(), 1);
}

TEST_F(MessageTest, TheDeviceIsChosenForTheOutputAsAUserChoiceIs) {
    send(1047, 1);  // the second card: entry 2
    EXPECT_EQ(form->WaveDevice.itemIndex(), 2);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 1);
    send(1047, -1);
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
    send(1047, 17);
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
    send(1047, INT32_MAX);
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
}

TEST_F(MessageTest, MemoriesAreStoredAndRecalledOnlyForWParamZeroOrOne) {
    send(1031, 123400);
    send(1048, 1, 3);
    send(1031, 50000);
    send(1048, 2, 3);  // neither recall nor store
    EXPECT_EQ(form->leftPanel.fInit.text(), "500");
    send(1048, 0, 3);
    EXPECT_EQ(form->leftPanel.fInit.text(), "1234");
    send(1048, 0, 9);  // no such memory
    EXPECT_EQ(form->leftPanel.fInit.text(), "1234");
}

TEST_F(MessageTest, PauseWhileStoppedMakesTheNextStartBeginPaused) {
    send(1026);
    EXPECT_TRUE(form->btnPause.bold());
    EXPECT_TRUE(form->AudioOut1.Paused());
    send(1024);
    deliver();
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_TRUE(form->AudioOut1.Paused());
    send(1025);
    deliver();
    EXPECT_FALSE(form->AudioOut1.Active());
}

// A start or a changed control during a WAVE write would change the file.
TEST_F(MessageTest, WhileAWaveFileIsWrittenNothingChangesTheSignal) {
    const std::string frequency = form->leftPanel.fInit.text();
    form->writingWaveFile = true;
    EXPECT_TRUE(send(1031, 44100));
    EXPECT_TRUE(send(1038, 3));
    EXPECT_TRUE(send(1024));
    deliver();
    EXPECT_EQ(form->leftPanel.fInit.text(), frequency);
    EXPECT_FALSE(form->stereo());
    EXPECT_FALSE(form->AudioOut1.Active());
    send(1026);  // pause touches only the output
    EXPECT_TRUE(form->btnPause.bold());
    // Neither a recall nor a store: the memories and the window stay as they are.
    form->writingWaveFile = false;
    send(1031, 50000);
    send(1048, kStoreMemory, 1);
    send(1031, 70000);
    form->writingWaveFile = true;
    EXPECT_TRUE(send(1048, kRecallMemory, 1));
    EXPECT_EQ(form->leftPanel.fInit.text(), "700");
    EXPECT_TRUE(send(1048, kStoreMemory, 2));
    form->writingWaveFile = false;
    send(1048, kRecallMemory, 2);
    EXPECT_NE(form->leftPanel.fInit.text(), "700") << "memory 2 was not stored";
    send(1031, 44100);
    EXPECT_EQ(form->leftPanel.fInit.text(), "441");
}

// A number the window handles without a row would be missing from qvx-send and the docs.
TEST_F(MessageTest, TheWindowHandlesTheMessagesOfTheTableAndTheRoundTripOnly) {
    const auto messages = RemoteMessages();
    for (int32_t number = 1000; number <= 1200; ++number) {
        const bool inTable = std::ranges::any_of(messages, [&](const auto& m) { return m.number == number; });
        EXPECT_EQ(send(number), inTable || number == kResponsiveMessage) << number;
    }
}

TEST_F(MessageTest, OtherNumbersAreNotTheWindows) {
    for (const int32_t message : {0, 1023, 1028, 1029, 1049, 1099, 1103})
        EXPECT_FALSE(send(message, 1, 1)) << message;
    EXPECT_TRUE(send(1100));
    EXPECT_TRUE(form->engineState.responsive);
}

}  // namespace
}  // namespace qvx::window::testing
