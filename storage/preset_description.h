#pragma once
// A readable description of the four memories of a preset file, from which
// the build makes the preset files shipped beside the program.
//
//   # a comment line
//   [every memory]          values each memory starts from
//   Duration = 10
//   [memory 1]              the memory the following lines fill
//   name = 1 kHz sine
//   WaveFormLeft = 0
//
// A line "field = value" names a preset record field; a text takes the value
// as written (UTF-8, blanks around it dropped), an index a whole number, a flag 0 or 1.

#include <stdexcept>
#include <string_view>

#include "storage/preset_record.h"

namespace qvx::storage {

// A line the description cannot hold; what() names the line.
class PresetDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

PresetMemories ReadPresetDescription(std::string_view text);

}  // namespace qvx::storage
