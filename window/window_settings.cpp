// The window's settings kept between runs: every value the settings store
// holds of the generator window and its two auxiliary windows, restored once
// at start-up and written when the generator window closes.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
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
    int savedAt;  // its place in the file SaveSettings writes, from 1; kReadOnly for a second reading
    std::function<std::string()> read;
    // Puts a stored value into the window and runs what follows it; throws when
    // the value cannot stand there.
    std::function<void(const std::string&)> restore;
    // Newer than the store's first form: a store without it keeps the window's value,
    // and it is written only once it was stored or differs from `initial`, so that a
    // store that never used it stays as it was.
    bool optional = false;
    std::string initial{};
};

constexpr int kReadOnly = 0;

// [screen px] right and down per generator already running.
constexpr int kCascadeStep = 30;

// Beside the device's index, its name: device order can change between starts.
constexpr const char* kDeviceNameValue = "WaveDeviceName";
// A sound server's own name of the device (a PipeWire sink's node name), which
// stays when its shown name and place change. Written once a device had one.
constexpr const char* kDeviceTargetValue = "WaveDeviceTarget";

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
        sortSaveOrder();
    }
    // In the order of restoring.
    const std::vector<StoredValue>& all() const { return values_; }
    const std::vector<const StoredValue*>& saveOrder() const { return saveOrder_; }

private:
    enum class Then { Nothing, Reaction };

    // The table of stored values, in the order a start restores them: each
    // row names the value, its place in the saved file and what runs after it
    // is restored. The frequencies come last: their correction needs the rate,
    // the sweep and the channel mode in place.
    void build() {
        const engine::GeneratorSettings& s = engine::Settings();
        const engine::ChannelSettings& c = s.channel;
        device("WaveDevice", kReadOnly, [] {});
        control("Duration", 17, s.runLength);
        control("Loop", 18, s.loop);
        twins("Bidirectional", {6, 14}, c.bidirectional);
        twins("Logarithmic", {5, 13}, c.logarithmic);
        newerTwins("Exact", {46, 47}, c.exact);
        channelMode(19);
        control("LeftTick", 20, c.channelOn, Channel::Left);
        control("RightTick", 21, c.channelOn, Channel::Right);
        control("PhaseEdit", 22, s.phaseOffset);
        twins("Amplitude", {3, 11}, c.level);
        twins("ModulationOn", {7, 15}, c.modulationOn);
        for (Channel ch : {Channel::Left, Channel::Right}) {
            const std::string side = ch == Channel::Left ? "Left" : "Right";
            const int at = ch == Channel::Left ? 23 : 27;
            control("ModPeriod" + side + "Edit", at, c.modPeriod, ch);
            control("ModDepth" + side + "Edit", at + 1, c.modDepth, ch);
            control("ModFunction" + side, at + 2, c.modFunction, ch);
            control("ModPhase" + side + "Edit", at + 3, c.modPhase, ch);
        }
        twins("WaveForm", {8, 16}, c.waveform, Then::Reaction);
        levelUnit(48);
        device("WaveDevice", 31, [this] { g_.WaveDeviceChange(); });
        control("PresetAutoStart", 32, s.startOnRecall);
        place("Form", 35, g_, false);
        place("Display", 37, g_.frequencyDisplay->window(), true);
        place("Slider", 40, g_.frequencySlider->window(), true);
        // Shown once placed: a window moved or sized while the window manager frames
        // it lands beside its place (by the frame) or loses the width.
        shown("frmFreqSlider", 33, g_.frequencySlider->window(), [this] { g_.FreqSlider1Click(); });
        shown("frmFrequencyDisplay", 34, g_.frequencyDisplay->window(),
              [this] { g_.FrequencyDisplay1Click(); });
        sliderEntry("MinFreqEdit", 43, SliderEntry::lowest);
        sliderEntry("MaxFreqEdit", 44, SliderEntry::highest);
        sliderEntry("txtRound", 45, SliderEntry::roundingStep);
        constant(Channel::Left, 4);
        constant(Channel::Right, 12);
        frequency("fInitLeft", 1, c.startFrequency, Channel::Left);
        frequency("fFinalLeft", 2, c.endFrequency, Channel::Left);
        frequency("fInitRight", 9, c.startFrequency, Channel::Right);
        frequency("fFinalRight", 10, c.endFrequency, Channel::Right);
    }

    // Every saved value once, in the order of the file; a place missing or
    // given twice is a fault of the table above.
    void sortSaveOrder() {
        for (const StoredValue& value : values_)
            if (value.savedAt != kReadOnly) saveOrder_.push_back(&value);
        std::ranges::sort(saveOrder_, {}, &StoredValue::savedAt);
        for (size_t i = 0; i < saveOrder_.size(); ++i)
            if (saveOrder_[i]->savedAt != static_cast<int>(i) + 1)
                throw std::logic_error("settings table: no single value saved at " + std::to_string(i + 1));
    }

    static StoredKind KindOf(const engine::Member& member) {
        switch (member.kind) {
        case engine::ControlKind::Edit: return StoredKind::String;
        case engine::ControlKind::ComboBox:
        case engine::ControlKind::TrackBar: return StoredKind::Integer;
        default: return StoredKind::Boolean;
        }
    }

    void add(std::string name, int savedAt, StoredKind kind, std::function<std::string()> read,
             std::function<void(const std::string&)> restore) {
        values_.push_back({std::move(name), kind, savedAt, std::move(read), std::move(restore)});
    }

    // A member of the control table, written as a user's change.
    void control(std::string name, int savedAt, const engine::Member& member, Channel ch = Channel::Left,
                 Then then = Then::Nothing) {
        const ControlTable& table = g_.controlTable;
        add(
            std::move(name), savedAt, KindOf(member),
            [&table, &member, ch] { return table.read(member, ch); },
            [&table, &member, ch, then](const std::string& value) {
                if (member.kind == engine::ControlKind::ComboBox)
                    ListIndex(static_cast<const forms::ComboBox&>(*table.row(member, ch).control), value);
                table.write(member, ch, value);
                if (then == Then::Reaction) table.react(member, ch);
            });
    }

    // Validated by its exit; a missing (empty) text takes the entry's fallback
    // instead of the exit's conversion error.
    void frequency(std::string name, int savedAt, const engine::Member& member, Channel ch) {
        const ControlTable& table = g_.controlTable;
        add(
            std::move(name), savedAt, StoredKind::String,
            [&table, &member, ch] { return table.read(member, ch); },
            [this, &table, &member, ch](const std::string& value) {
                if (value.empty()) {
                    table.write(member, ch, engine::ValidateMember(member, value, g_.engineState.sampleRate));
                    return;
                }
                table.write(member, ch, value);
                table.react(member, ch);
            });
    }

    // The left and the right channel's value; `savedAt` holds their places.
    void twins(const std::string& stem, std::pair<int, int> savedAt, const engine::Member& member,
               Then then = Then::Nothing) {
        control(stem + "Left", savedAt.first, member, Channel::Left, then);
        control(stem + "Right", savedAt.second, member, Channel::Right, then);
    }

    void newerTwins(const std::string& stem, std::pair<int, int> savedAt, const engine::Member& member) {
        twins(stem, savedAt, member);
        for (auto it = values_.end() - 2; it != values_.end(); ++it) {
            it->optional = true;
            it->initial = std::string(member.initial);
        }
    }

    // The View menu's level unit, by its place in the menu.
    void levelUnit(int savedAt) {
        add(
            "LevelUnit", savedAt, StoredKind::Integer,
            [this] { return std::to_string(static_cast<int>(g_.levelUnit())); },
            [this](const std::string& value) {
                const int unit = engine::StrToInt(value);
                if (unit < 0 || unit >= engine::kLevelUnitCount)
                    throw platform::SettingsError("stored level unit outside the menu");
                g_.chooseLevelUnit(static_cast<engine::LevelUnit>(unit));
            });
        values_.back().optional = true;
        values_.back().initial = "0";
    }

    // True for mono; the mode switch runs as the user's choice of mono does.
    void channelMode(int savedAt) {
        add(
            "mono", savedAt, StoredKind::Boolean,
            [this] { return Flag(g_.cboChannels.itemIndex() == engine::MONO); },
            [this](const std::string& value) {
                g_.cboChannels.setItemIndex(value == "1" ? engine::MONO : engine::STEREO);
                g_.cboChannelsChange();
                g_.monoClick();
            });
    }

    void constant(Channel ch, int savedAt) {
        const engine::Member& member = engine::Settings().channel.constant;
        add(
            ch == Channel::Left ? "chkConstantLeft" : "chkConstantRight", savedAt, StoredKind::Boolean,
            [this, &member, ch] { return g_.controlTable.read(member, ch); },
            [this, &member, ch](const std::string& value) {
                g_.controlTable.write(member, ch, value);
                g_.channel(ch).constantClick();
            });
    }

    // A stored index that no longer exists selects the system default; a device
    // found again by its name is selected where it is now.
    void device(std::string name, int savedAt, std::function<void()> then) {
        add(
            std::move(name), savedAt, StoredKind::Integer,
            [this] { return std::to_string(g_.WaveDevice.itemIndex()); },
            [this, then = std::move(then)](const std::string& value) {
                g_.WaveDevice.setItemIndex(DeviceIndex(engine::StrToInt(value)));
                then();
            });
    }

    int DeviceIndex(int stored) const {
        if (const std::string target = StoredText(kDeviceTargetValue); !target.empty())
            return g_.devices.entryOf(target, {});
        const std::vector<forms::ComboItem>& items = g_.WaveDevice.items();
        const int count = static_cast<int>(items.size());
        const std::string name = StoredText(kDeviceNameValue);
        const auto holds = [&](int i) {
            return i >= 0 && i < count && items[static_cast<size_t>(i)].caption == name;
        };
        if (!name.empty() && !holds(stored))
            for (int i = 0; i < count; ++i)
                if (holds(i)) return i;
        return stored >= 0 && stored < count ? stored : 0;
    }

    // A name that is missing or not a text is no name.
    std::string StoredText(const char* value) const {
        try {
            return store_.readString(value).toStdString();
        } catch (const platform::SettingsError&) {
            return {};
        }
    }

    void shown(std::string name, int savedAt, forms::Form& window, std::function<void()> open) {
        add(
            std::move(name), savedAt, StoredKind::Boolean, [&window] { return Flag(window.visible()); },
            [open = std::move(open)](const std::string& value) {
                if (value == "1") open();
            });
    }

    // The left and top edge [screen px], and the width [design px] of a resizable
    // window, saved one after the other from `savedAt` on.
    // With other generators running, the places are offset (cascaded) from the stored ones.
    void place(const std::string& stem, int savedAt, forms::Form& window, bool width) {
        const int offset = kCascadeStep * g_.generatorsRunning;
        add(
            stem + "X", savedAt, StoredKind::Integer, [&window] { return std::to_string(window.left()); },
            [&window, offset](const std::string& value) {
                window.setPlacement(forms::Placement::Designed);
                window.setPosition(engine::StrToInt(value) + offset, window.top());
            });
        add(
            stem + "Y", savedAt + 1, StoredKind::Integer, [&window] { return std::to_string(window.top()); },
            [&window, offset](const std::string& value) {
                window.setPosition(window.left(), engine::StrToInt(value) + offset);
            });
        if (!width) return;
        add(
            stem + "W", savedAt + 2, StoredKind::Integer,
            [&window] { return std::to_string(window.clientWidth()); },
            [&window](const std::string& value) {
                window.setClientSize(engine::StrToInt(value), window.clientHeight());
            });
    }

    void sliderEntry(std::string name, int savedAt, SliderEntry which) {
        forms::Edit* entry = g_.frequencySlider->storedEntry(which);
        add(
            std::move(name), savedAt, StoredKind::String,
            [entry] { return entry ? entry->text() : std::string(); },
            [entry](const std::string& value) {
                if (entry) entry->setText(value);
            });
    }

    TfrmGenerator& g_;
    const platform::SettingsStore& store_;
    std::vector<StoredValue> values_;
    std::vector<const StoredValue*> saveOrder_;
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
        for (const StoredValue& value : values.all())
            if (!value.optional || settingsStore_->valueExists(QString::fromStdString(value.name)))
                value.restore(StoredText(*settingsStore_, value));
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
    if (!storedDeviceWanted_ || !settingsStore_ || !settingsStore_->keyExists()) return;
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
    for (const StoredValue* value : values.saveOrder()) {
        const std::string text = value->read();
        if (!value->optional || text != value->initial ||
            settingsStore_->valueExists(QString::fromStdString(value->name)))
            WriteText(*settingsStore_, *value, text);
    }
    settingsStore_->writeString(kDeviceNameValue, QString::fromStdString(WaveDevice.text()));
    const std::string target = devices.targetOf(WaveDevice.itemIndex());
    if (!target.empty() || settingsStore_->valueExists(kDeviceTargetValue))
        settingsStore_->writeString(kDeviceTargetValue, QString::fromStdString(target));
    settingsStore_->save();
}

}  // namespace qvx::window
