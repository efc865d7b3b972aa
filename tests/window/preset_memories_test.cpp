// The four preset memories: store, recall in its steps, the buttons, menu
// entries and shortcuts, renaming in place, and the start-up fill.

#include <cmath>
#include <string>
#include <vector>

#include "forms/keys.h"
#include "generator_fixture.h"
#include "tests/window/run_fixture.h"

namespace qvx::window::testing {
namespace {

using storage::PresetField;

class PresetMemoryTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        setSampleRate(44100);
        form->LoadSettings();
    }

    // Every setting a memory holds, as the controls show it.
    std::vector<std::string> snapshot() const {
        std::vector<std::string> s;
        auto add = [&](const forms::Control& c, const std::string& value) {
            s.push_back(c.name() + "=" + value);
        };
        for (const ChannelPanel* p : {&form->leftPanel, &form->rightPanel}) {
            for (const forms::Edit* e :
                 {&p->fInit, &p->fFinal, &p->level, &p->modPeriod, &p->modDepth, &p->modPhase})
                add(*e, e->text());
            for (const forms::ComboBox* b : {&p->waveForm, &p->modFunction})
                add(*b, std::to_string(b->itemIndex()));
            for (const forms::CheckBox* b : {&p->logarithmic, &p->bidirectional, &p->modOn, &p->tick})
                add(*b, b->checked() ? "1" : "0");
            add(p->constant, p->constant.checked() ? "1" : "0");
            add(p->sweep, p->sweep.checked() ? "1" : "0");
            add(p->levelBar, std::to_string(p->levelBar.position()));
        }
        add(form->Duration, form->Duration.text());
        add(form->Loop, form->Loop.checked() ? "1" : "0");
        add(form->cboChannels, std::to_string(form->cboChannels.itemIndex()));
        add(form->PhaseEdit, form->PhaseEdit.text());
        return s;
    }

    std::string name(int n) const { return form->presets.memories.memory(n).text(PresetField::name); }

    // A stereo setting that differs from the defaults in every control a memory holds.
    void setEverything() {
        ChannelPanel& l = form->leftPanel;
        ChannelPanel& r = form->rightPanel;
        form->cboChannels.userSelect(engine::STEREO);
        form->Loop.userClick();
        typeAndLeave(form->Duration, "3");
        l.sweep.userClick();
        typeAndLeave(l.fInit, "200");
        typeAndLeave(l.fFinal, "3000");
        l.logarithmic.userClick();
        l.bidirectional.userClick();
        typeAndLeave(l.level, "-12");
        l.waveForm.userSelect(engine::TRIANGULAR);
        l.modOn.userClick();
        typeAndLeave(l.modPeriod, "2");
        typeAndLeave(l.modDepth, "50");
        l.modFunction.userSelect(engine::MODSQUARE);
        typeAndLeave(l.modPhase, "45");
        typeAndLeave(r.fInit, "500");
        typeAndLeave(r.level, "-3");
        r.waveForm.userSelect(engine::SQUARE);
        r.modFunction.userSelect(engine::MODTRIANGLE);
        typeAndLeave(form->PhaseEdit, "30");
        r.tick.userClick();
    }
};

TEST_F(PresetMemoryTest, RecallBringsBackEveryStoredControlAndRunsItsEvents) {
    setEverything();
    const auto stored = snapshot();
    form->StoreMemory(2);
    form->rESETTOdEFAULT1Click();
    form->rightPanel.sweep.userClick();
    ASSERT_NE(snapshot(), stored);

    form->RecallMemory(2);
    EXPECT_EQ(snapshot(), stored);
    EXPECT_EQ(name(2), "Memory 2");
    // The writes raised their events: the engine follows the recalled settings.
    const engine::EngineState& e = form->engineState;
    EXPECT_EQ(e.runLength, 3 * 44100);
    EXPECT_FLOAT_EQ(e.left.endFreq, 3000.0f / 44100);
    EXPECT_FLOAT_EQ(e.left.amplitude, std::pow(10.0f, -12 * 0.05f));
    EXPECT_FLOAT_EQ(e.left.modDepth, 0.5f);
    EXPECT_FLOAT_EQ(e.right.startFreq, 500.0f / 44100);
    EXPECT_EQ(e.right.gate, 0);
    EXPECT_TRUE(form->leftPanel.modPeriod.enabled());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PresetMemoryTest, OnlyAStoredOneMeansMono) {
    const std::size_t monoOffset = storage::PresetFieldInfoOf(PresetField::mono).offset;
    for (auto [stored, mode] : {std::pair{0, engine::STEREO}, {1, engine::MONO}, {2, engine::STEREO}}) {
        SCOPED_TRACE(stored);
        form->presets.memories.memory(1).image()[monoOffset] = static_cast<std::uint8_t>(stored);
        form->RecallMemory(1);
        EXPECT_EQ(form->cboChannels.itemIndex(), mode);
        EXPECT_EQ(form->rightPanel.fInit.enabled(), mode == engine::STEREO);
    }
}

TEST_F(PresetMemoryTest, StartUpFillNamesTheMemoriesAndHoldsTheStartSettings) {
    const auto start = snapshot();
    setEverything();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(name(n), "Memory " + std::to_string(n));
        form->RecallMemory(n);
        EXPECT_EQ(snapshot(), start);
        form->cboChannels.userSelect(engine::STEREO);
        form->rightPanel.sweep.userClick();
    }
}

TEST_F(PresetMemoryTest, ButtonsMenuEntriesAndShortcutsReachTheirMemory) {
    struct Case {
        int n;
        forms::Button& button;
        forms::MenuItem& popupStore;
        const char* recallKey;
        const char* storeKey;
    };
    MemoryGroup& m = form->memories;
    const Case cases[] = {{1, m.Mem1, m.Store, "F5", "Shift+F5"},
                          {2, m.Mem2, m.Store2, "F6", "Shift+F6"},
                          {3, m.Memory3, m.Store3, "F7", "Shift+F7"},
                          {4, m.Memory4, m.Store4, "F8", "Shift+F8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        typeAndLeave(form->Duration, std::to_string(20 + c.n));
        ASSERT_TRUE(form->dispatchShortcut(c.storeKey));
        typeAndLeave(form->Duration, "1");
        ASSERT_TRUE(form->dispatchShortcut(c.recallKey));
        EXPECT_EQ(form->Duration.text(), std::to_string(20 + c.n));

        typeAndLeave(form->Duration, std::to_string(30 + c.n));
        c.popupStore.click();
        typeAndLeave(form->Duration, "1");
        c.button.click();
        EXPECT_EQ(form->Duration.text(), std::to_string(30 + c.n));
    }
    // Each memory kept its own value.
    form->RecallMemory(2);
    EXPECT_EQ(form->Duration.text(), "32");
}

TEST_F(PresetMemoryTest, NumbersOutsideOneToFourDoNothing) {
    const auto before = snapshot();
    const storage::PresetMemories memories = form->presets.memories;
    StartSilentOutput(*form);
    for (int n : {0, 5, -1}) {
        form->StoreMemory(n);
        form->RecallMemory(n);
    }
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(form->presets.memories, memories);
}

TEST_F(PresetMemoryTest, RecallWhilePlayingStopsTheOutputWithoutAutostart) {
    StartSilentOutput(*form);
    form->RecallMemory(1);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_FALSE(form->menu.PresetRecallAutostart1.checked());
    form->menu.PresetRecallAutostart1.click();
    EXPECT_TRUE(form->menu.PresetRecallAutostart1.checked());
    form->menu.PresetRecallAutostart1.click();
    EXPECT_FALSE(form->menu.PresetRecallAutostart1.checked());
}

TEST_F(RunTest, RecallWithAutostartStopsAppliesTheMemoryAndStartsAgain) {
    setSampleRate(44100);
    form->LoadSettings();
    typeAndLeave(form->Duration, "3");
    form->StoreMemory(1);
    typeAndLeave(form->Duration, "1");
    form->menu.PresetRecallAutostart1.click();
    form->btnON.click();
    deliver();
    ASSERT_TRUE(showsPlaying());

    form->RecallMemory(1);
    EXPECT_EQ(backend.Closes(), 1);
    EXPECT_EQ(backend.Opens(), 2);
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_EQ(form->engineState.runLength, 3 * 44100);
    deliver();
    EXPECT_TRUE(showsPlaying());
}

TEST_F(PresetMemoryTest, RenameByEnterShowsTheWholeTextAndKeepsTwoHundredFiftyFiveCharacters) {
    MemoryGroup& m = form->memories;
    m.Rename2.click();
    EXPECT_TRUE(m.Mem3Edit.visible());
    EXPECT_TRUE(m.Mem3Edit.enabled());
    EXPECT_TRUE(m.Mem3Edit.focused());
    EXPECT_EQ(m.Mem3Edit.text(), "");
    EXPECT_EQ(m.Memory3.caption(), "");
    EXPECT_FALSE(form->btnON.isDefault());

    const std::string typed(300, 'x');
    m.Mem3Edit.setText(typed);
    EXPECT_TRUE(form->keyDown(forms::keys::Return));
    EXPECT_EQ(m.Memory3.caption(), typed);
    EXPECT_EQ(name(3), typed.substr(0, 255));
    EXPECT_TRUE(form->btnON.isDefault());
    EXPECT_FALSE(m.Mem3Edit.visible());
    EXPECT_FALSE(m.Mem3Edit.enabled());

    // Leaving the hidden edit afterwards changes nothing.
    m.Mem3Edit.setText("late");
    form->setActiveControl(&form->chkSync);
    EXPECT_EQ(m.Memory3.caption(), typed);
    EXPECT_EQ(name(3), typed.substr(0, 255));
}

TEST_F(PresetMemoryTest, RenameEndedByLeavingWithoutTypingLeavesAnEmptyName) {
    MemoryGroup& m = form->memories;
    m.Rename.click();
    form->setActiveControl(&form->chkSync);
    EXPECT_EQ(m.Mem1.caption(), "");
    EXPECT_EQ(name(1), "");
    EXPECT_FALSE(m.Mem1Edit.visible());
    EXPECT_TRUE(form->btnON.isDefault());
    EXPECT_EQ(name(2), "Memory 2");
}

}  // namespace
}  // namespace qvx::window::testing