#pragma once
// The one table of the generator window's controls. For every member of the
// settings model (each channel's and the window's own), it holds the control
// that keeps the member, writes a value into it as a user's change does (so
// the control's own events run), and runs the reaction that restoring the
// member runs after the write. The settings store, the preset recall and the
// remote messages drive the window's controls through it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/channel.h"
#include "engine/settings_model.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/menu.h"

namespace qvx::window {

class ControlTable {
public:
    struct Row {
        const engine::Member* member;
        engine::Channel channel;     // Left for the window's own members
        forms::Control* control;     // nullptr for a menu check
        forms::MenuItem* menuCheck;  // the menu entry of a MenuCheck member
    };

    // Resolves every member's control by its name in `form`. Throws
    // std::logic_error naming a member whose control is missing or of another kind.
    explicit ControlTable(const forms::Form& form);

    const std::vector<Row>& rows() const { return rows_; }
    // The row of a member; the channel matters for channel members only.
    const Row& row(const engine::Member& member, engine::Channel channel = engine::Channel::Left) const;

    // The value as text: an edit's text, a list's item index or a slider's
    // position as a whole number, a check state as "1" or "0".
    std::string read(const engine::Member& member, engine::Channel channel = engine::Channel::Left) const;
    // Writes a value in the form read() gives, as a user's change: an edit's
    // text raises its change event, a check box its click, "0" for the
    // constant radio button checks its twin; selecting a list entry raises
    // nothing. A list index, position or check state that is no whole number
    // throws IntegerConversionError.
    void write(const engine::Member& member, engine::Channel channel, std::string_view value) const;
    void write(const engine::Member& member, std::string_view value) const {
        write(member, engine::Channel::Left, value);
    }
    // Runs the member's reaction: a list's change handler, an entry's exit handler, or nothing.
    void react(const engine::Member& member, engine::Channel channel = engine::Channel::Left) const;

private:
    std::vector<Row> rows_;
};

}  // namespace qvx::window
