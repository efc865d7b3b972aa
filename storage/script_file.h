#pragma once
// Script files: 8-bit text, one command a line. A line is cut at every space
// (code 32 only) into tokens; the interpreter uses the command (token 0,
// lower-cased), the argument (token 1 as written) and the tail (the text after
// the second space, less one trailing space).

#include <string>
#include <string_view>
#include <vector>

#include "storage/script_text.h"

namespace qvx::storage {

struct ScriptLine {
    std::string command;   // lower-cased (ASCII letters only)
    std::string argument;  // as written
    std::string tail;      // as written, one trailing space removed
    friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

// Every part starts empty, so a short line never carries text of an earlier
// one. A line of more than 25 tokens keeps the extra text in the tail.
ScriptLine ParseScriptLine(std::string_view line);

// Script text for showing to the user: UTF-8 as it is, anything else read as Windows-1252.
std::string ScriptTextForDisplay(std::string_view text);

}  // namespace qvx::storage
