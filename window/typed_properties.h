#pragma once
// The generator's settings as typed properties for other programs and the
// command line, named after the controls that hold them (fInitLeft,
// WaveFormRight, Duration, ...): numbers, switches, and list entries by a
// stable name ("sine", "pink", "stereo"). Reading gives what the control holds;
// writing goes through the control table as a user's change and then runs the
// entry's correction, so what is written is what the window shows and what a
// read gives back. Beside them the read-only state of the generator.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/channel.h"
#include "engine/settings_model.h"

namespace qvx::window {

class PropertyHost;

using PropertyValue = std::variant<double, bool, std::string>;

enum class PropertyType { Number, Switch, Choice };

// How a property that no member of the settings model holds is read and written
// (values of the property's type; numbers finite).
struct PropertyAccess {
    PropertyValue (*read)(const PropertyHost& generator, engine::Channel channel);
    void (*write)(PropertyHost& generator, engine::Channel channel, const PropertyValue& value);
};

struct PropertyInfo {
    std::string name;  // the control's name
    PropertyType type;
    std::span<const std::string_view> choices;  // a list's entries by item index (Choice only)
    const engine::Member* member;               // nullptr for a display setting
    engine::Channel channel;
    const PropertyAccess* access = nullptr;  // a display setting's (member is nullptr)
};

// Every setting that may be written: the left channel's, the right channel's,
// the window's (all but the device and the memory names, which are read-only),
// then the display and output settings of display_properties.h.
const std::vector<PropertyInfo>& SettingProperties();
// The property of that exact name, or nullptr.
const PropertyInfo* FindSettingProperty(std::string_view name);
// "fInitLeft, fFinalLeft, ..." for messages that name the accepted ones.
std::string SettingPropertyNames();
// "a number", "true or false", "one of sine, square, ..."
std::string AcceptedValues(const PropertyInfo& property);

// A value refused before anything was changed.
class PropertyError : public std::runtime_error {
public:
    enum class Kind {
        InvalidValue,  // wrong type, no such list entry, not a finite number
        Busy           // a WAVE file is being written: nothing may change the signal
    };
    PropertyError(Kind kind, const std::string& text) : std::runtime_error(text), kind(kind) {}
    Kind kind;
};

// A value as typed on a command line: a number; 1, 0, true, false, on or off;
// a list entry's name. Throws PropertyError naming the accepted values.
PropertyValue ParsePropertyValue(const PropertyInfo& property, std::string_view text);
// The value as such text ("1000", "true", "sine").
std::string FormatPropertyValue(const PropertyValue& value);

PropertyValue ReadProperty(const PropertyHost& generator, const PropertyInfo& property);
// Writes as a user's change and corrects as the entry's exit does. Throws
// PropertyError when the value's type is not the property's, a list has no
// such entry or a number is not finite; messages the correction shows go to
// the application's dialogs.
void WriteProperty(PropertyHost& generator, const PropertyInfo& property, const PropertyValue& value);

// The read-only state: "stopped", "playing" or "paused"; the four memories' names.
std::string RunStateName(const PropertyHost& generator);
std::vector<std::string> MemoryNames(const PropertyHost& generator);

}  // namespace qvx::window
