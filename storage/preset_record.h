#pragma once
// One preset memory held as its exact on-disk image, with typed access to each field.
//
// The image is what a preset file stores for one memory, byte for byte, so that a file that
// ends early overwrites only the bytes it reaches and a save writes back what a load read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace qvx::storage {

// The fields in their stored order; each is named after the control whose state it holds.
enum class PresetField {
    name,
    fInitLeft,
    fFinalLeft,
    fInitRight,
    fFinalRight,
    Duration,
    AmplitudeLeft,
    AmplitudeRight,
    WaveFormLeft,
    WaveFormRight,
    Loop,
    mono,
    Lefttick,
    RightTick,
    PhaseEdit,
    LogarithmicLeft,
    BidirectionalLeft,
    LogarithmicRight,
    BidirectionalRight,
    chkConstantLeft,
    chkConstantRight,
    ModulationOnLeft,
    ModulationOnRight,
    ModPeriodLeftEdit,
    ModPeriodRightEdit,
    ModDepthLeftEdit,
    ModDepthRightEdit,
    ModFunctionLeft,
    ModFunctionRight,
    ModPhaseLeftEdit,
    ModPhaseRightEdit,
};

// text: a length byte and 255 character bytes (Windows-1252); index: signed 32-bit little-endian;
// flag: one byte, 0 or 1.
enum class PresetFieldKind { text, index, flag };

struct PresetFieldInfo {
    PresetField field;
    PresetFieldKind kind;
    std::size_t offset;     // [bytes] from the start of the record
    std::string_view name;  // the enumerator's name, "fInitLeft"
};

inline constexpr std::size_t kPresetFieldCount = 31;
inline constexpr std::size_t kPresetTextCapacity = 255;  // [characters]
inline constexpr std::size_t kPresetRecordSize = 3868;   // [bytes]

// All fields in stored order.
std::span<const PresetFieldInfo, kPresetFieldCount> PresetFields();
const PresetFieldInfo& PresetFieldInfoOf(PresetField field);
// The field of that name (letter case counts), or nullptr.
const PresetFieldInfo* PresetFieldNamed(std::string_view name);

class PresetRecord {
public:
    using Image = std::array<std::uint8_t, kPresetRecordSize>;

    // Text fields, as UTF-8. A character Windows-1252 cannot hold is stored as "?"; a text longer
    // than 255 characters keeps its first 255.
    std::string text(PresetField field) const;
    void setText(PresetField field, std::string_view utf8);

    // Text fields as their stored Windows-1252 bytes; setRawText cuts to 255 bytes.
    std::string_view rawText(PresetField field) const;
    void setRawText(PresetField field, std::string_view windows1252);

    std::int32_t index(PresetField field) const;
    void setIndex(PresetField field, std::int32_t value);

    // The stored byte as it is, so a caller can tell 1 from other non-zero values.
    std::uint8_t flag(PresetField field) const;
    void setFlag(PresetField field, bool value);

    const Image& image() const { return image_; }
    Image& image() { return image_; }

    // Settings beyond the record's fields, by the name of the control that holds each
    // ("ExactLeft"), as text. A preset file keeps them after its records (preset_extras.h).
    using Extras = std::map<std::string, std::string, std::less<>>;
    const Extras& extras() const { return extras_; }
    Extras& extras() { return extras_; }

    // The same record with the meaningless bytes after each text set to 0.
    PresetRecord withUnusedBytesCleared() const;

    friend bool operator==(const PresetRecord&, const PresetRecord&) = default;

private:
    std::uint8_t* at(PresetField field, PresetFieldKind kind);
    const std::uint8_t* at(PresetField field, PresetFieldKind kind) const;

    Image image_{};
    Extras extras_;
};

// Equal in every byte that counts: field values and text contents, not the bytes after a text.
bool SameSignificantBytes(const PresetRecord& a, const PresetRecord& b);

// The four memories of a generator window, numbered 1 to 4.
class PresetMemories {
public:
    static constexpr int kCount = 4;
    static bool isMemoryNumber(int n) { return n >= 1 && n <= kCount; }

    // n from 1 to 4; any other number throws std::out_of_range.
    PresetRecord& memory(int n);
    const PresetRecord& memory(int n) const;

    friend bool operator==(const PresetMemories&, const PresetMemories&) = default;

private:
    std::array<PresetRecord, kCount> records_{};
};

bool SameSignificantBytes(const PresetMemories& a, const PresetMemories& b);

}  // namespace qvx::storage
