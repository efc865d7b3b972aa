// The window's settings kept between runs: every value the settings store
// holds of the generator window and its two auxiliary windows, restored once
// at start-up and written when the generator window closes.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "platform/settings_store.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {

using engine::Channel;

enum class StoredKind { String, Integer, Boolean };

// One value of the store. Its state travels as text: an entry's text, a list
// index or a number as a whole number, a check state as "1" or "0".
struct StoredValue {
    std::string name;
    StoredKind kind;
    std::function<std::string()> read;
    // Puts a stored value into the window and runs what follows it; throws when
    // the value cannot stand there.
    std::function<void(const std::string&)> restore;
};

// Beside the device's index, its name: device order can change between starts.
constexpr const char* kDeviceNameValue = "WaveDeviceName";

// The order in which SaveSettings writes the values.
constexpr std::string_view kSaveOrder[] = {
    "fInitLeft",
    "fFinalLeft",
    "AmplitudeLeft",
    "chkConstantLeft",
    "LogarithmicLeft",
    "BidirectionalLeft",
    "ModulationOnLeft",
    "WaveFormLeft",
    "fInitRight",
    "fFinalRight",
    "AmplitudeRight",
    "chkConstantRight",
    "LogarithmicRight",
    "BidirectionalRight",
    "ModulationOnRight",
    "WaveFormRight",
    "Duration",
    "Loop",
    "mono",
    "LeftTick",
    "RightTick",
    "PhaseEdit",
    "ModPeriodLeftEdit",
    "ModDepthLeftEdit",
    "ModFunctionLeft",
    "ModPhaseLeftEdit",
    "ModPeriodRightEdit",
    "ModDepthRightEdit",
    "ModFunctionRight",
    "ModPhaseRightEdit",
    "WaveDevice",
    "PresetAutoStart",
    "frmFreqSlider",
    "frmFrequencyDisplay",
    "FormX",
    "FormY",
    "DisplayX",
    "DisplayY",
    "DisplayW",
    "SliderX",
    "SliderY",
    "SliderW",
    "MinFreqEdit",
    "MaxFreqEdit",
    "txtRound",
};

std::string Flag(bool on) { return on ? "1" : "0"; }

// A list index outside the list counts as a value of the wrong kind.
int ListIndex(const forms::ComboBox& list, const std::string& text) {
    const int index = engine::StrToInt(text);
    if (index < 0 || index >= list.itemCount())
        throw platform::SettingsError("stored index outside the list " + list.name());
    return index;
}

class StoredValues {
public:
    StoredValues(TfrmGenerator& generator, const platform::SettingsStore& store)
        : g_(generator), store_(store) {
        build();
    }
    const std::vector<StoredValue>& all() const { return values_; }

private:
    enum class Then { Nothing, Reaction };

    void build() {
        const engine::GeneratorSettings& s = engine::Settings();
        const engine::ChannelSettings& c = s.channel;
        device("WaveDevice", [] {});
        control("Duration", s.runLength);
        control("Loop", s.loop);
        twins("Bidirectional", c.bidirectional);
        twins("Logarithmic", c.logarithmic);
        channelMode();
        control("LeftTick", c.channelOn, Channel::Left);
        control("RightTick", c.channelOn, Channel::Right);
        control("PhaseEdit", s.phaseOffset);
        twins("Amplitude", c.level);
        twins("ModulationOn", c.modulationOn);
        for (Channel ch : {Channel::Left, Channel::Right}) {
            const std::string side = ch == Channel::Left ? "Left" : "Right";
            control("ModPeriod" + side + "Edit", c.modPeriod, ch);
            control("ModDepth" + side + "Edit", c.modDepth, ch);
            control("ModFunction" + side, c.modFunction, ch);
            control("ModPhase" + side + "Edit", c.modPhase, ch);
        }
        twins("WaveForm", c.waveform, Then::Reaction);
        device("WaveDevice", [this] { g_.WaveDeviceChange(); });
        control("PresetAutoStart", s.startOnRecall);
        shown("frmFreqSlider", g_.frequencySlider->window(), [this] { g_.FreqSlider1Click(); });
        shown("frmFrequencyDisplay", g_.frequencyDisplay->window(), [this] { g_.FrequencyDisplay1Click(); });
        place("Form", g_, false);
        place("Display", g_.frequencyDisplay->window(), true);
        place("Slider", g_.frequencySlider->window(), true);
        for (const char* name : {"MinFreqEdit", "MaxFreqEdit", "txtRound"}) sliderEntry(name);
        for (Channel ch : {Channel::Left, Channel::Right}) constant(ch);
        for (Channel ch : {Channel::Left, Channel::Right}) {
            frequency(ch == Channel::Left ? "fInitLeft" : "fInitRight", c.startFrequency, ch);
            frequency(ch == Channel::Left ? "fFinalLeft" : "fFinalRight", c.endFrequency, ch);
        }
    }

    static StoredKind KindOf(const engine::Member& member) {
        switch (member.kind) {
        case engine::ControlKind::Edit: return StoredKind::String;
        case engine::ControlKind::ComboBox:
        case engine::ControlKind::TrackBar: return StoredKind::Integer;
        default: return StoredKind::Boolean;
        }
    }

    void add(std::string name, StoredKind kind, std::function<std::string()> read,
             std::function<void(const std::string&)> restore) {
        values_.push_back({std::move(name), kind, std::move(read), std::move(restore)});
    }

    // A member of the control table, written as a user's change.
    void control(std::string name, const engine::Member& member, Channel ch = Channel::Left,
                 Then then = Then::Nothing) {
        const ControlTable& table = g_.controlTable;
        add(
            std::move(name), KindOf(member), [&table, &member, ch] { return table.read(member, ch); },
            [&table, &member, ch, then](const std::string& value) {
                if (member.kind == engine::ControlKind::ComboBox)
                    ListIndex(static_cast<const forms::ComboBox&>(*table.row(member, ch).control), value);
                table.write(member, ch, value);
                if (then == Then::Reaction) table.react(member, ch);
            });
    }

    // Validated by its exit; a missing (empty) text takes the entry's fallback
    // instead of the exit's conversion error.
    void frequency(std::string name, const engine::Member& member, Channel ch) {
        const ControlTable& table = g_.controlTable;
        add(
            std::move(name), StoredKind::String, [&table, &member, ch] { return table.read(member, ch); },
            [this, &table, &member, ch](const std::string& value) {
                if (value.empty()) {
                    table.write(member, ch, engine::ValidateMember(member, value, g_.engineState.sampleRate));
                    return;
                }
                table.write(member, ch, value);
                table.react(member, ch);
            });
    }

    void twins(const std::string& stem, const engine::Member& member, Then then = Then::Nothing) {
        control(stem + "Left", member, Channel::Left, then);
        control(stem + "Right", member, Channel::Right, then);
    }

    // True for mono; the mode switch runs as the user's choice of mono does.
    void channelMode() {
        add(
            "mono", StoredKind::Boolean, [this] { return Flag(g_.cboChannels.itemIndex() == engine::MONO); },
            [this](const std::string& value) {
                g_.cboChannels.setItemIndex(value == "1" ? engine::MONO : engine::STEREO);
                g_.cboChannelsChange();
                g_.monoClick();
            });
    }

    void constant(Channel ch) {
        const engine::Member& member = engine::Settings().channel.constant;
        add(
            ch == Channel::Left ? "chkConstantLeft" : "chkConstantRight", StoredKind::Boolean,
            [this, &member, ch] { return g_.controlTable.read(member, ch); },
            [this, &member, ch](const std::string& value) {
                g_.controlTable.write(member, ch, value);
                g_.channel(ch).constantClick();
            });
    }

    // A stored index that no longer exists selects the system default; a device
    // found again by its name is selected where it is now.
    void device(std::string name, std::function<void()> then) {
        add(
            std::move(name), StoredKind::Integer,
            [this] { return std::to_string(g_.WaveDevice.itemIndex()); },
            [this, then = std::move(then)](const std::string& value) {
                g_.WaveDevice.setItemIndex(DeviceIndex(engine::StrToInt(value)));
                then();
            });
    }

    int DeviceIndex(int stored) const {
        const std::vector<forms::ComboItem>& items = g_.WaveDevice.items();
        const int count = static_cast<int>(items.size());
        const std::string name = StoredDeviceName();
        const auto holds = [&](int i) {
            return i >= 0 && i < count && items[static_cast<size_t>(i)].caption == name;
        };
        if (!name.empty() && !holds(stored))
            for (int i = 0; i < count; ++i)
                if (holds(i)) return i;
        return stored >= 0 && stored < count ? stored : 0;
    }

    // A name that is missing or not a text is no name.
    std::string StoredDeviceName() const {
        try {
            return store_.readString(kDeviceNameValue).toStdString();
        } catch (const platform::SettingsError&) {
            return {};
        }
    }

    void shown(std::string name, forms::Form& window, std::function<void()> open) {
        add(
            std::move(name), StoredKind::Boolean, [&window] { return Flag(window.visible()); },
            [open = std::move(open)](const std::string& value) {
                if (value == "1") open();
            });
    }

    // The left and top edge [screen px], and the width [design px] of a resizable window.
    void place(const std::string& stem, forms::Form& window, bool width) {
        add(
            stem + "X", StoredKind::Integer, [&window] { return std::to_string(window.left()); },
            [&window](const std::string& value) {
                window.setPlacement(forms::Placement::Designed);
                window.setPosition(engine::StrToInt(value), window.top());
            });
        add(
            stem + "Y", StoredKind::Integer, [&window] { return std::to_string(window.top()); },
            [&window](const std::string& value) {
                window.setPosition(window.left(), engine::StrToInt(value));
            });
        if (!width) return;
        add(
            stem + "W", StoredKind::Integer, [&window] { return std::to_string(window.clientWidth()); },
            [&window](const std::string& value) {
                window.setClientSize(engine::StrToInt(value), window.clientHeight());
            });
    }

    void sliderEntry(std::string name) {
        forms::Edit* entry = g_.frequencySlider->window().find<forms::Edit>(name);
        add(
            std::move(name), StoredKind::String, [entry] { return entry ? entry->text() : std::string(); },
            [entry](const std::string& value) {
                if (entry) entry->setText(value);
            });
    }

    TfrmGenerator& g_;
    const platform::SettingsStore& store_;
    std::vector<StoredValue> values_;
};

std::string StoredText(const platform::SettingsStore& store, const StoredValue& value) {
    const QString name = QString::fromStdString(value.name);
    switch (value.kind) {
    case StoredKind::String: return store.readString(name).toStdString();
    case StoredKind::Integer: return std::to_string(store.readInteger(name));
    case StoredKind::Boolean: return Flag(store.readBool(name));
    }
    return {};
}

void WriteText(platform::SettingsStore& store, const StoredValue& value, const std::string& text) {
    const QString name = QString::fromStdString(value.name);
    switch (value.kind) {
    case StoredKind::String: store.writeString(name, QString::fromStdString(text)); return;
    // A list without a selection is stored as -1.
    case StoredKind::Integer: store.writeInteger(name, text.empty() ? -1 : engine::StrToInt(text)); return;
    case StoredKind::Boolean: store.writeBool(name, text == "1"); return;
    }
}

}  // namespace

void TfrmGenerator::attachSettingsStore(platform::SettingsStore& store) { settingsStore_ = &store; }

void TfrmGenerator::LoadSettings() {
    try {
        if (!settingsStore_ || !settingsStore_->keyExists())
            throw platform::SettingsError("no stored settings");
        const StoredValues values(*this, *settingsStore_);
        for (const StoredValue& value : values.all()) value.restore(StoredText(*settingsStore_, value));
    } catch (const std::exception&) {
        // Reading stops at the first value that cannot be restored; what was
        // restored stays unless the reset changes it.
        rESETTOdEFAULT1Click();
    }
    fConstLeftChange();
    fConstRightChange();
    ModulationOnLeftClick();
    ModulationOnRightClick();
    presets.fillFromWindow();
}

// Only the device; a store without it leaves the system default.
void TfrmGenerator::restoreWaveDevice() {
    if (!settingsStore_ || !settingsStore_->keyExists()) return;
    try {
        const StoredValues values(*this, *settingsStore_);
        for (const StoredValue& value : values.all()) {
            if (value.name != "WaveDevice") continue;
            value.restore(StoredText(*settingsStore_, value));
            return;
        }
    } catch (const std::exception&) {
        WaveDevice.setItemIndex(0);
    }
}

void TfrmGenerator::SaveSettings() {
    if (!settingsStore_) return;
    ensureOutputDevices();  // or the stored device would be lost
    const StoredValues values(*this, *settingsStore_);
    for (std::string_view name : kSaveOrder) {
        for (const StoredValue& value : values.all()) {
            if (value.name != name) continue;
            WriteText(*settingsStore_, value, value.read());
            break;
        }
    }
    settingsStore_->writeString(kDeviceNameValue, QString::fromStdString(WaveDevice.text()));
    settingsStore_->save();
}

}  // namespace qvx::window
