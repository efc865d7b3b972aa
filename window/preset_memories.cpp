// Storing the window's settings into a memory, recalling them in the order
// the controls depend on each other, and renaming a memory in place.

#include "window/preset_memories.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "forms/keys.h"
#include "window/commands.h"
#include "window/generator_menu.h"
#include "window/memory_group.h"
#include "window/preset_host.h"

namespace qvx::window {

namespace {

using engine::Channel;
using storage::PresetField;
using storage::PresetFieldKind;
using storage::PresetRecord;

// The record field that keeps a member is named as the member's control.
PresetField FieldOf(const engine::Member& member, Channel channel) {
    const storage::PresetFieldInfo* info = storage::PresetFieldNamed(engine::ControlName(member, channel));
    if (!info)
        throw std::logic_error("no preset field for " + std::string(engine::ControlName(member, channel)));
    return info->field;
}

// A field's value in the control table's text form, and back.
std::string FieldValue(const PresetRecord& r, PresetField field) {
    switch (storage::PresetFieldInfoOf(field).kind) {
    case PresetFieldKind::text: return r.text(field);
    case PresetFieldKind::index: return std::to_string(r.index(field));
    case PresetFieldKind::flag: return r.flag(field) != 0 ? "1" : "0";
    }
    return {};
}

void SetFieldValue(PresetRecord& r, PresetField field, const std::string& value) {
    switch (storage::PresetFieldInfoOf(field).kind) {
    case PresetFieldKind::text: r.setText(field, value); return;
    case PresetFieldKind::index: r.setIndex(field, value.empty() ? -1 : engine::StrToInt(value)); return;
    case PresetFieldKind::flag: r.setFlag(field, value == "1"); return;
    }
}

const engine::ChannelSettings& Members() { return engine::Settings().channel; }

// The channel members a record has no field for, kept among its extras (check boxes).
std::array<const engine::Member*, 1> ExtraMembers() { return {&Members().exact}; }

// Kept only when it differs from its initial value, so that a memory which uses no
// such setting stores exactly what it stored before they existed.
void StoreExtra(PresetRecord& r, const engine::Member& member, Channel channel, const std::string& value) {
    std::string name(engine::ControlName(member, channel));
    if (value == member.initial)
        r.extras().erase(name);
    else
        r.extras()[std::move(name)] = value;
}

// A check box's stored state; missing or anything but "1" is its initial state.
void RecallExtra(const ControlTable& t, const PresetRecord& r, const engine::Member& member,
                 Channel channel) {
    const auto it = r.extras().find(engine::ControlName(member, channel));
    const bool on = it == r.extras().end() ? member.initial == "1" : it->second == "1";
    t.write(member, channel, on ? "1" : "0");
}

// Writes a channel member from the record through the window's control table.
void Recall(const ControlTable& t, const PresetRecord& r, const engine::Member& member, Channel channel) {
    t.write(member, channel, FieldValue(r, FieldOf(member, channel)));
}

// Recall steps of one channel: constant or sweep, level, waveform and switches.
void RecallChannelSwitches(const ControlTable& t, ChannelControls& c, const PresetRecord& r) {
    const engine::ChannelSettings& m = Members();
    Recall(t, r, m.constant, c.channel);
    c.constantClick();
    Recall(t, r, m.level, c.channel);
    Recall(t, r, m.waveform, c.channel);
    t.react(m.waveform, c.channel);
    for (const engine::Member* member : {&m.logarithmic, &m.bidirectional, &m.modulationOn})
        Recall(t, r, *member, c.channel);
    for (const engine::Member* member : ExtraMembers()) RecallExtra(t, r, *member, c.channel);
}

void RecallFrequencies(const ControlTable& t, ChannelControls& c, const PresetRecord& r) {
    Recall(t, r, Members().startFrequency, c.channel);
    Recall(t, r, Members().endFrequency, c.channel);
    c.derive();
}

}  // namespace

PresetMemoryControls::PresetMemoryControls(PresetHost& form, MemoryGroup& group, GeneratorMenu& menu,
                                           forms::Button& on)
    : form_(form), on_(on), autostart_(menu.PresetRecallAutostart1),
      slots_{
          Slot{group.Mem1, group.Mem1Edit, group.Store, group.Rename, menu.Memory11, menu.StoreMemory11},
          Slot{group.Mem2, group.Mem2Edit, group.Store2, group.Rename1, menu.Memory21, menu.StoreMemory2},
          Slot{group.Memory3, group.Mem3Edit, group.Store3, group.Rename2, menu.Memory31, menu.StoreMemory31},
          Slot{group.Memory4, group.Mem4Edit, group.Store4, group.Rename3, menu.Memory41,
               menu.StoreMemory41}} {
    for (int n = 1; n <= storage::PresetMemories::kCount; ++n) bind(n);
    BindCommand(autostart_, [this] { PresetRecallAutostart1Click(); });
}

void PresetMemoryControls::bind(int n) {
    Slot& s = slot(n);
    BindCommand(s.button, [this, n] { RecallMemory(n); });
    BindCommand(s.recallEntry, [this, n] { RecallMemory(n); });
    BindCommand(s.store, [this, n] { StoreMemory(n); });
    BindCommand(s.storeEntry, [this, n] { StoreMemory(n); });
    BindCommand(s.rename, [this, n] { beginRename(n); });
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
    const ControlTable& t = form_.controls();
    // Every channel member with a field of the record (the level slider has none: it follows the
    // level), and the extras.
    for (Channel channel : {Channel::Left, Channel::Right}) {
        for (const engine::Member* member : engine::ChannelMembers())
            if (storage::PresetFieldNamed(engine::ControlName(*member, channel)))
                SetFieldValue(r, FieldOf(*member, channel), t.read(*member, channel));
        for (const engine::Member* member : ExtraMembers())
            StoreExtra(r, *member, channel, t.read(*member, channel));
    }
    const engine::GeneratorSettings& s = engine::Settings();
    for (const engine::Member* member : {&s.runLength, &s.phaseOffset, &s.loop})
        SetFieldValue(r, FieldOf(*member, Channel::Left), t.read(*member));
    r.setFlag(PresetField::mono, t.read(s.channelMode) == std::to_string(engine::MONO));
}

void PresetMemoryControls::RecallMemory(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    const PresetRecord& r = memories.memory(n);
    PresetHost& f = form_;
    const ControlTable& t = f.controls();
    const engine::GeneratorSettings& s = engine::Settings();
    if (f.outputActive()) f.stopOutput();
    RecallChannelSwitches(t, f.channel(Channel::Left), r);
    RecallChannelSwitches(t, f.channel(Channel::Right), r);
    Recall(t, r, s.runLength, Channel::Left);
    Recall(t, r, s.loop, Channel::Left);
    // Only a stored 1 means mono.
    t.write(s.channelMode, std::to_string(r.flag(PresetField::mono) == 1 ? engine::MONO : engine::STEREO));
    f.cboChannelsChange();
    for (Channel channel : {Channel::Left, Channel::Right}) Recall(t, r, s.channel.channelOn, channel);
    Recall(t, r, s.phaseOffset, Channel::Left);
    for (const engine::Member* member :
         {&s.channel.modPeriod, &s.channel.modDepth, &s.channel.modFunction, &s.channel.modPhase})
        for (Channel channel : {Channel::Left, Channel::Right}) Recall(t, r, *member, channel);
    f.validateLevels();
    RecallFrequencies(t, f.channel(Channel::Left), r);
    RecallFrequencies(t, f.channel(Channel::Right), r);
    if (autostart()) f.btnONClick();
}

void PresetMemoryControls::beginRename(int n) {
    if (!storage::PresetMemories::isMemoryNumber(n)) return;
    Slot& s = slot(n);
    // Enter in the edit must not start the generator.
    on_.setDefault(false);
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
    on_.setDefault(true);
    s.edit.hide();
    s.edit.setEnabled(false);
}

void PresetMemoryControls::PresetRecallAutostart1Click() { autostart_.setChecked(!autostart_.checked()); }

bool PresetMemoryControls::autostart() const { return autostart_.checked(); }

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