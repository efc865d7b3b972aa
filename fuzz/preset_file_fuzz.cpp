// Any bytes as a preset file: no crash, no read outside the buffer or the records, and whatever
// was read saves and reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/preset_file.h"

using namespace qvx::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PresetMemories memories;
    const PresetReadResult result = ReadPresetFile({data, size}, memories);
    if (result.ok() != result.message.empty()) __builtin_trap();

    for (int n = 1; n <= PresetMemories::kCount; ++n)
        for (const PresetFieldInfo& info : PresetFields())
            if (info.kind == PresetFieldKind::text) (void)memories.memory(n).text(info.field);

    const auto saved = PresetFileBytes(memories);
    PresetMemories again;
    if (!ReadPresetFile(saved, again).ok() || !SameSignificantBytes(again, memories)) __builtin_trap();
    return 0;
}
