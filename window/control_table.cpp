#include "window/control_table.h"

#include <stdexcept>

#include "engine/number_text.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/radio_button.h"
#include "forms/track_bar.h"

namespace qvx::window {

namespace {

using engine::ControlKind;

bool HasKind(const forms::Control& control, ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit: return dynamic_cast<const forms::Edit*>(&control);
    case ControlKind::ComboBox: return dynamic_cast<const forms::ComboBox*>(&control);
    case ControlKind::CheckBox: return dynamic_cast<const forms::CheckBox*>(&control);
    case ControlKind::RadioButton: return dynamic_cast<const forms::RadioButton*>(&control);
    case ControlKind::TrackBar: return dynamic_cast<const forms::TrackBar*>(&control);
    case ControlKind::MenuCheck: return false;
    }
    return false;
}

ControlTable::Row Resolve(const forms::Form& form, const engine::Member& member, engine::Channel channel) {
    const std::string_view name = engine::ControlName(member, channel);
    ControlTable::Row row{&member, channel, nullptr, nullptr};
    if (member.kind == ControlKind::MenuCheck)
        row.menuCheck = form.menuItem(name);
    else if (forms::Control* control = form.control(name); control && HasKind(*control, member.kind))
        row.control = control;
    const bool reacts =
        member.reaction == engine::Reaction::None ||
        (member.reaction == engine::Reaction::Change && member.kind == ControlKind::ComboBox) ||
        (member.reaction == engine::Reaction::Exit && member.kind == ControlKind::Edit);
    if ((!row.control && !row.menuCheck) || !reacts)
        throw std::logic_error("no control of the member's kind named " + std::string(name));
    return row;
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// The other button of a radio button's pair.
forms::RadioButton& Twin(forms::RadioButton& button) {
    for (forms::RadioButton* other : button.group())
        if (other != &button) return *other;
    return button;
}

}  // namespace

ControlTable::ControlTable(const forms::Form& form) {
    for (engine::Channel channel : {engine::Channel::Left, engine::Channel::Right})
        for (const engine::Member* member : engine::ChannelMembers())
            rows_.push_back(Resolve(form, *member, channel));
    for (const engine::Member* member : engine::WindowMembers())
        rows_.push_back(Resolve(form, *member, engine::Channel::Left));
}

const ControlTable::Row& ControlTable::row(const engine::Member& member, engine::Channel channel) const {
    const bool perChannel = !member.rightControl.empty();
    for (const Row& r : rows_)
        if (r.member == &member && (!perChannel || r.channel == channel)) return r;
    throw std::logic_error("not a member of the settings: " + std::string(member.leftControl));
}

std::string ControlTable::read(const engine::Member& member, engine::Channel channel) const {
    const Row& r = row(member, channel);
    switch (member.kind) {
    case ControlKind::Edit: return static_cast<const forms::Edit&>(*r.control).text();
    case ControlKind::ComboBox: {
        const int index = static_cast<const forms::ComboBox&>(*r.control).itemIndex();
        return index < 0 ? std::string() : std::to_string(index);
    }
    case ControlKind::CheckBox: return Flag(static_cast<const forms::CheckBox&>(*r.control).checked());
    case ControlKind::RadioButton: return Flag(static_cast<const forms::RadioButton&>(*r.control).checked());
    case ControlKind::TrackBar:
        return std::to_string(static_cast<const forms::TrackBar&>(*r.control).position());
    case ControlKind::MenuCheck: return Flag(r.menuCheck->checked());
    }
    return {};
}

void ControlTable::write(const engine::Member& member, engine::Channel channel,
                         std::string_view value) const {
    const Row& r = row(member, channel);
    switch (member.kind) {
    case ControlKind::Edit: static_cast<forms::Edit&>(*r.control).setText(std::string(value)); return;
    case ControlKind::ComboBox:
        static_cast<forms::ComboBox&>(*r.control).setItemIndex(value.empty() ? -1 : engine::StrToInt(value));
        return;
    case ControlKind::CheckBox:
        static_cast<forms::CheckBox&>(*r.control).setChecked(engine::StrToInt(value) != 0);
        return;
    case ControlKind::RadioButton: {
        auto& button = static_cast<forms::RadioButton&>(*r.control);
        (engine::StrToInt(value) != 0 ? button : Twin(button)).setChecked(true);
        return;
    }
    case ControlKind::TrackBar:
        static_cast<forms::TrackBar&>(*r.control).setPosition(engine::StrToInt(value));
        return;
    case ControlKind::MenuCheck: r.menuCheck->setChecked(engine::StrToInt(value) != 0); return;
    }
}

void ControlTable::react(const engine::Member& member, engine::Channel channel) const {
    const Row& r = row(member, channel);
    switch (member.reaction) {
    case engine::Reaction::None: return;
    case engine::Reaction::Change: {
        auto& list = static_cast<forms::ComboBox&>(*r.control);
        list.onChange(list);
        return;
    }
    case engine::Reaction::Exit: r.control->onExit(*r.control); return;
    }
}

}  // namespace qvx::window
