// The editor's script reader on arbitrary text: no crash, and the lines it
// reads, written back and read again, come back the same (with the closing
// end the writer adds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "editor/script_text.h"

namespace {

using namespace qvx::editor;

// What the editor's lists hold for a line: a memory number outside 1 to 4 selects no preset.
MemoryRecord AsRecord(const ReadLine& line) {
    const bool known = line.presetNumber >= 1 && line.presetNumber <= 4;
    return {line.command, line.fileName, known ? line.presetNumber - 1 : -1, line.duration};
}

std::vector<MemoryRecord> Records(const ScriptReading& reading) {
    std::vector<MemoryRecord> records;
    for (const ReadItem& item : reading.items)
        if (const auto* line = std::get_if<ReadLine>(&item)) records.push_back(AsRecord(*line));
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<MemoryRecord> first = Records(ReadScript(text));
    std::vector<MemoryRecord> expected = first;
    if (first.empty() || (first.back().command != EndCommand && first.back().command != RepeatCommand))
        expected.push_back(AsRecord(ReadLine{EndCommand, 0, {}, {}}));
    const ScriptReading again = ReadScript(WriteScript(first));
    if (again.error || Records(again) != expected) std::abort();
    return 0;
}
