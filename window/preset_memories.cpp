// Storing the window's settings into a memory, recalling them in the order
// the controls depend on each other, and renaming a memory in place.

#include "window/preset_memories.h"

#include <string>

#include "forms/keys.h"
#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {

using storage::PresetField;
using storage::PresetRecord;

// The record fields of one channel's controls.
struct ChannelFields {
    PresetField fInit, fFinal, level, waveForm, logarithmic, bidirectional, constant, modOn;
    PresetField modPeriod, modDepth, modFunction, modPhase, tick;
};

constexpr ChannelFields kLeftFields{
    PresetField::fInitLeft,        PresetField::fFinalLeft,       PresetField::AmplitudeLeft,
    PresetField::WaveFormLeft,     PresetField::LogarithmicLeft,  PresetField::BidirectionalLeft,
    PresetField::chkConstantLeft,  PresetField::ModulationOnLeft, PresetField::ModPeriodLeftEdit,
    PresetField::ModDepthLeftEdit, PresetField::ModFunctionLeft,  PresetField::ModPhaseLeftEdit,
    PresetField::Lefttick};

constexpr ChannelFields kRightFields{
    PresetField::fInitRight,        PresetField::fFinalRight,       PresetField::AmplitudeRight,
    PresetField::WaveFormRight,     PresetField::LogarithmicRight,  PresetField::BidirectionalRight,
    PresetField::chkConstantRight,  PresetField::ModulationOnRight, PresetField::ModPeriodRightEdit,
    PresetField::ModDepthRightEdit, PresetField::ModFunctionRight,  PresetField::ModPhaseRightEdit,
    PresetField::RightTick};

const ChannelFields& FieldsOf(const ChannelControls& c) {
    return c.channel == engine::Channel::Left ? kLeftFields : kRightFields;
}

void StoreChannel(PresetRecord& r, const ChannelPanel& ui, const ChannelFields& f) {
    for (auto [field, edit] : {std::pair{f.fInit, &ui.fInit},
                               {f.fFinal, &ui.fFinal},
                               {f.level, &ui.level},
                               {f.modPeriod, &ui.modPeriod},
                               {f.modDepth, &ui.modDepth},
                               {f.modPhase, &ui.modPhase}})
        r.setText(field, edit->text());
    r.setIndex(f.waveForm, ui.waveForm.itemIndex());
    r.setIndex(f.modFunction, ui.modFunction.itemIndex());
    for (auto [field, box] : {std::pair{f.logarithmic, &ui.logarithmic},
                              {f.bidirectional, &ui.bidirectional},
                              {f.modOn, &ui.modOn},
                              {f.tick, &ui.tick}})
        r.setFlag(field, box->checked());
    r.setFlag(f.constant, ui.constant.checked());
}

bool IsSet(const PresetRecord& r, PresetField field) { return r.flag(field) != 0; }

// Recall steps of one channel: constant or sweep, level, waveform and switches.
void RecallChannelSwitches(ChannelControls& c, const PresetRecord& r) {
    const ChannelFields& f = FieldsOf(c);
    ChannelPanel& ui = c.ui;
    (IsSet(r, f.constant) ? ui.constant : ui.sweep).setChecked(true);
    c.constantClick();
    ui.level.setText(r.text(f.level));
    ui.waveForm.setItemIndex(r.index(f.waveForm));
    c.waveFormChange();
    ui.logarithmic.setChecked(IsSet(r, f.logarithmic));
    ui.bidirectional.setChecked(IsSet(r, f.bidirectional));
    ui.modOn.setChecked(IsSet(r, f.modOn));
}

void RecallFrequencies(ChannelControls& c, const PresetRecord& r) {
    const ChannelFields& f = FieldsOf(c);
    c.ui.fInit.setText(r.text(f.fInit));
    c.ui.fFinal.setText(r.text(f.fFinal));
    c.derive();
}

}  // namespace

PresetMemoryControls::PresetMemoryControls(TfrmGenerator& form)
    : form_(form), slots_{Slot{form.memories.Mem1, form.memories.Mem1Edit, form.memories.Store,
                               form.memories.Rename, form.menu.Memory11, form.menu.StoreMemory11},
                          Slot{form.memories.Mem2, form.memories.Mem2Edit, form.memories.Store2,
                               form.memories.Rename1, form.menu.Memory21, form.menu.StoreMemory2},
                          Slot{form.memories.Memory3, form.memories.Mem3Edit, form.memories.Store3,
                               form.memories.Rename2, form.menu.Memory31, form.menu.StoreMemory31},
                          Slot{form.memories.Memory4, form.memories.Mem4Edit, form.memories.Store4,
                               form.memories.Rename3, form.menu.Memory41, form.menu.StoreMemory41}} {
    for (int n = 1; n <= storage::PresetMemories::kCount; ++n) bind(n);
    bindCommand(form.menu.PresetRecallAutostart1, [this] { PresetRecallAutostart1Click(); });
}

void PresetMemoryControls::bind(int n) {
    Slot& s = slot(n);
    bindCommand(s.button, [this, n] { RecallMemory(n); });
    bindCommand(s.recallEntry, [this, n] { RecallMemory(n); });
    bindCommand(s.store, [this, n] { StoreMemory(n); });
    bindCommand(s.storeEntry, [this, n] { StoreMemory(n); });
    bindCommand(s.rename, [this, n] { beginRename(n); });
    s.edit.onExit = [this, n] { endRename(n); };
    s.edit.onKeyDown = [this, n](int& key) {
        if (key != forms::keys::Return) return;
        key = 0;
        endRename(n);
        slot(n).button.setFocus();
    };
}

void PresetMemoryControls::StoreMemory(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    PresetRecord& r = memories.memory(n);
    for (const ChannelControls* c : {&form_.left, &form_.right}) StoreChannel(r, c->ui, FieldsOf(*c));
    r.setText(PresetField::Duration, form_.Duration.text());
    r.setText(PresetField::PhaseEdit, form_.PhaseEdit.text());
    r.setFlag(PresetField::Loop, form_.Loop.checked());
    r.setFlag(PresetField::mono, form_.cboChannels.itemIndex() == engine::MONO);
}

void PresetMemoryControls::RecallMemory(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    const PresetRecord& r = memories.memory(n);
    TfrmGenerator& f = form_;
    if (f.AudioOut1.Active()) f.stopOutput();
    RecallChannelSwitches(f.left, r);
    RecallChannelSwitches(f.right, r);
    f.Duration.setText(r.text(PresetField::Duration));
    f.Loop.setChecked(IsSet(r, PresetField::Loop));
    // Only a stored 1 means mono.
    f.cboChannels.setItemIndex(r.flag(PresetField::mono) == 1 ? engine::MONO : engine::STEREO);
    f.cboChannelsChange();
    f.leftPanel.tick.setChecked(IsSet(r, PresetField::Lefttick));
    f.rightPanel.tick.setChecked(IsSet(r, PresetField::RightTick));
    f.PhaseEdit.setText(r.text(PresetField::PhaseEdit));
    for (ChannelControls* c : {&f.left, &f.right}) c->ui.modPeriod.setText(r.text(FieldsOf(*c).modPeriod));
    for (ChannelControls* c : {&f.left, &f.right}) c->ui.modDepth.setText(r.text(FieldsOf(*c).modDepth));
    for (ChannelControls* c : {&f.left, &f.right})
        c->ui.modFunction.setItemIndex(r.index(FieldsOf(*c).modFunction));
    for (ChannelControls* c : {&f.left, &f.right}) c->ui.modPhase.setText(r.text(FieldsOf(*c).modPhase));
    f.AmplitudeLeftExit();
    f.AmplitudeRightExit();
    RecallFrequencies(f.left, r);
    RecallFrequencies(f.right, r);
    if (autostart()) f.btnONClick();
}

void PresetMemoryControls::beginRename(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    Slot& s = slot(n);
    // Enter in the edit must not start the generator.
    form_.btnON.setDefault(false);
    s.button.setCaption("");
    s.edit.setText(s.button.caption());
    s.edit.show();
    s.edit.setEnabled(true);
    s.edit.setFocus();
}

void PresetMemoryControls::endRename(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    Slot& s = slot(n);
    // Hiding the edit may move the focus and end the rename a second time.
    if (!s.edit.visible()) return;
    s.button.setCaption(s.edit.text());
    memories.memory(n).setText(PresetField::name, s.edit.text());
    form_.btnON.setDefault(true);
    s.edit.hide();
    s.edit.setEnabled(false);
}

void PresetMemoryControls::PresetRecallAutostart1Click() {
    forms::MenuItem& item = form_.menu.PresetRecallAutostart1;
    item.setChecked(!item.checked());
}

bool PresetMemoryControls::autostart() const { return form_.menu.PresetRecallAutostart1.checked(); }

void PresetMemoryControls::fillFromWindow() {
    for (int n = 1; n <= storage::PresetMemories::kCount; ++n) {
        StoreMemory(n);
        memories.memory(n).setText(PresetField::name, "Memory " + std::to_string(n));
    }
}

void PresetMemoryControls::showNames() {
    for (int n = 1; n <= storage::PresetMemories::kCount; ++n)
        slot(n).button.setCaption(memories.memory(n).text(PresetField::name));
}

}  // namespace qvx::window