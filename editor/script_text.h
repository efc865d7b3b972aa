#pragma once
// The script file text as the editor reads and writes it. Lines are cut at
// every space into tokens, the command (token 0) taken without case; reading
// stops at the first end, repeat or empty line (the end of the file reads as
// an empty line).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/line_record.h"
#include "storage/script_text.h"

namespace qvx::editor {

// A line of the file that becomes a line of the editor. Only the fields its command uses are read.
struct ReadLine {
    ScriptCommand command;
    int32_t presetNumber = 0;  // play: memory number as written (1 to 4 when valid)
    std::string fileName;      // play: tokens 2 to 7 joined, trailing blanks and control characters removed
    std::string duration;      // delay: token 1 as written
    friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

// A line with a command the editor does not know; `fileLine` counts from 1, comments included.
struct InvalidLine {
    int fileLine;
    friend bool operator==(const InvalidLine&, const InvalidLine&) = default;
};

using ReadItem = std::variant<ReadLine, InvalidLine>;

struct ScriptReading {
    std::vector<ReadItem> items;       // in file order, up to where reading stopped
    std::optional<std::string> error;  // the conversion error that stopped the reading
};

ScriptReading ReadScript(std::string_view text);

// The file text for these lines: a header comment, one line each, a closing
// end unless the last line is End; every line ends in CR LF.
std::string WriteScript(std::span<const MemoryRecord> lines);

}  // namespace qvx::editor
