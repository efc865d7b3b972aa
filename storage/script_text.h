#pragma once
// What the generator's script run and the script editor share of the script
// file format: its lines, its tokens, its commands without case and its texts.
// Standard C++ only, so that the editor links it without the generator.

#include <string>
#include <string_view>
#include <vector>

namespace qvx::storage {

// The first line the editor writes.
inline constexpr std::string_view kScriptHeader = "rem QVX Script File for Version 3.6";
// How the editor ends every line it writes.
inline constexpr std::string_view kScriptLineEnd = "\r\n";

// The lines of a script file's text; CR LF, LF and a lone CR each end a line.
// A last line without an ending counts; nothing after a final ending does.
std::vector<std::string> SplitScriptLines(std::string_view text);

// The text before the first space (code 32 only) of `rest`, which then keeps
// what follows that space; an empty `rest` gives empty tokens.
std::string_view NextScriptToken(std::string_view& rest);

// ASCII letters in lower case, every other byte as it is: commands are
// compared this way.
std::string ScriptLower(std::string_view text);

// "Invalid command in line N", N counting from 1.
std::string InvalidCommandMessage(int fileLine);

}  // namespace qvx::storage
