#pragma once
// One script line as the editor holds it, and the fixed table of them.

#include <array>
#include <cstdint>
#include <string>

namespace qvx::editor {

// Entries of the command list, in list order; NoCommand when none is selected.
enum ScriptCommand : int32_t {
    NoCommand = -1,
    PlayCommand,
    DelayCommand,
    PauseCommand,
    RepeatCommand,
    EndCommand
};

// The editor's record of one line. The start-up fill is the member defaults.
struct MemoryRecord {
    int32_t command = EndCommand;  // entry of the command list
    std::string fileName;          // preset file of a Play line
    int32_t preset = 0;            // entry of the preset list: 0 to 3 for memories 1 to 4
    std::string duration = "3";    // seconds of a Delay line, as typed
    friend bool operator==(const MemoryRecord&, const MemoryRecord&) = default;
};

// The most lines a script can have in the editor.
inline constexpr int kMaxLines = 100;

// A clipboard record followed by 256 line records. Records are never cleared:
// a line added later starts with whatever its record last held.
class RecordStore {
public:
    MemoryRecord& clipboard() { return records_[0]; }
    const MemoryRecord& clipboard() const { return records_[0]; }
    // Line records from index 0; only the first kMaxLines are ever used, plus the one after the last line.
    MemoryRecord& line(int index) { return records_.at(static_cast<size_t>(index) + 1); }
    const MemoryRecord& line(int index) const { return records_.at(static_cast<size_t>(index) + 1); }

    // Moves the records of the lines after `index`, up to and including the record
    // after the last of `lineCount` lines, down by one place.
    void closeGap(int index, int lineCount) {
        for (int i = index; i < lineCount; ++i) line(i) = line(i + 1);
    }

    void fill(const MemoryRecord& record) { records_.fill(record); }

private:
    std::array<MemoryRecord, 257> records_;
};

}  // namespace qvx::editor
