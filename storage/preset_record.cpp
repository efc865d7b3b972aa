#include "storage/preset_record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "storage/windows1252.h"

namespace qvx::storage {
namespace {

constexpr std::size_t kTextFieldSize = 1 + kPresetTextCapacity;  // [bytes]

constexpr std::size_t SizeOf(PresetFieldKind kind) {
    switch (kind) {
    case PresetFieldKind::text: return kTextFieldSize;
    case PresetFieldKind::index: return 4;
    case PresetFieldKind::flag: return 1;
    }
    return 0;
}

constexpr PresetFieldKind KindOf(PresetField f) {
    using F = PresetField;
    switch (f) {
    case F::WaveFormLeft:
    case F::WaveFormRight:
    case F::ModFunctionLeft:
    case F::ModFunctionRight: return PresetFieldKind::index;
    case F::Loop:
    case F::mono:
    case F::Lefttick:
    case F::RightTick:
    case F::LogarithmicLeft:
    case F::BidirectionalLeft:
    case F::LogarithmicRight:
    case F::BidirectionalRight:
    case F::chkConstantLeft:
    case F::chkConstantRight:
    case F::ModulationOnLeft:
    case F::ModulationOnRight: return PresetFieldKind::flag;
    default: return PresetFieldKind::text;
    }
}

constexpr std::array<std::string_view, kPresetFieldCount> kNames{"name",
                                                                 "fInitLeft",
                                                                 "fFinalLeft",
                                                                 "fInitRight",
                                                                 "fFinalRight",
                                                                 "Duration",
                                                                 "AmplitudeLeft",
                                                                 "AmplitudeRight",
                                                                 "WaveFormLeft",
                                                                 "WaveFormRight",
                                                                 "Loop",
                                                                 "mono",
                                                                 "Lefttick",
                                                                 "RightTick",
                                                                 "PhaseEdit",
                                                                 "LogarithmicLeft",
                                                                 "BidirectionalLeft",
                                                                 "LogarithmicRight",
                                                                 "BidirectionalRight",
                                                                 "chkConstantLeft",
                                                                 "chkConstantRight",
                                                                 "ModulationOnLeft",
                                                                 "ModulationOnRight",
                                                                 "ModPeriodLeftEdit",
                                                                 "ModPeriodRightEdit",
                                                                 "ModDepthLeftEdit",
                                                                 "ModDepthRightEdit",
                                                                 "ModFunctionLeft",
                                                                 "ModFunctionRight",
                                                                 "ModPhaseLeftEdit",
                                                                 "ModPhaseRightEdit"};

// Offsets follow from the order and the widths: the fields lie back to back without padding.
constexpr std::array<PresetFieldInfo, kPresetFieldCount> MakeTable() {
    std::array<PresetFieldInfo, kPresetFieldCount> table{};
    std::size_t offset = 0;
    for (std::size_t i = 0; i < kPresetFieldCount; ++i) {
        const auto field = static_cast<PresetField>(i);
        table[i] = {field, KindOf(field), offset, kNames[i]};
        offset += SizeOf(table[i].kind);
    }
    return table;
}

constexpr auto kTable = MakeTable();
static_assert(kTable.back().offset + SizeOf(kTable.back().kind) == kPresetRecordSize);
static_assert(kTable[static_cast<std::size_t>(PresetField::WaveFormLeft)].offset == 2048);
static_assert(kTable[static_cast<std::size_t>(PresetField::ModFunctionLeft)].offset == 3348);
static_assert(kTable[static_cast<std::size_t>(PresetField::ModPhaseRightEdit)].name == "ModPhaseRightEdit");
static_assert(kTable[static_cast<std::size_t>(PresetField::chkConstantLeft)].name == "chkConstantLeft");

}  // namespace

std::span<const PresetFieldInfo, kPresetFieldCount> PresetFields() { return kTable; }

const PresetFieldInfo& PresetFieldInfoOf(PresetField field) {
    return kTable.at(static_cast<std::size_t>(field));
}

const PresetFieldInfo* PresetFieldNamed(std::string_view name) {
    const auto it = std::find_if(kTable.begin(), kTable.end(), [&](const auto& f) { return f.name == name; });
    return it == kTable.end() ? nullptr : &*it;
}

const std::uint8_t* PresetRecord::at(PresetField field, PresetFieldKind kind) const {
    const PresetFieldInfo& info = PresetFieldInfoOf(field);
    if (info.kind != kind) throw std::logic_error("preset field accessed as the wrong kind");
    return image_.data() + info.offset;
}

std::uint8_t* PresetRecord::at(PresetField field, PresetFieldKind kind) {
    return const_cast<std::uint8_t*>(std::as_const(*this).at(field, kind));
}

std::string PresetRecord::text(PresetField field) const { return Windows1252ToUtf8(rawText(field)); }

void PresetRecord::setText(PresetField field, std::string_view utf8) {
    setRawText(field, Utf8ToWindows1252(utf8));
}

std::string_view PresetRecord::rawText(PresetField field) const {
    const std::uint8_t* p = at(field, PresetFieldKind::text);
    return {reinterpret_cast<const char*>(p + 1), p[0]};
}

void PresetRecord::setRawText(PresetField field, std::string_view windows1252) {
    std::uint8_t* p = at(field, PresetFieldKind::text);
    const std::size_t length = std::min(windows1252.size(), kPresetTextCapacity);
    p[0] = static_cast<std::uint8_t>(length);
    std::memmove(p + 1, windows1252.data(), length);  // the source may lie in this record
    std::fill(p + 1 + length, p + kTextFieldSize, 0);
}

std::int32_t PresetRecord::index(PresetField field) const {
    const std::uint8_t* p = at(field, PresetFieldKind::index);
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
    return static_cast<std::int32_t>(v);
}

void PresetRecord::setIndex(PresetField field, std::int32_t value) {
    std::uint8_t* p = at(field, PresetFieldKind::index);
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint8_t PresetRecord::flag(PresetField field) const { return *at(field, PresetFieldKind::flag); }

void PresetRecord::setFlag(PresetField field, bool value) {
    *at(field, PresetFieldKind::flag) = value ? 1 : 0;
}

PresetRecord PresetRecord::withUnusedBytesCleared() const {
    PresetRecord cleared = *this;
    for (const PresetFieldInfo& info : kTable)
        if (info.kind == PresetFieldKind::text) cleared.setRawText(info.field, rawText(info.field));
    return cleared;
}

bool SameSignificantBytes(const PresetRecord& a, const PresetRecord& b) {
    return a.withUnusedBytesCleared() == b.withUnusedBytesCleared();
}

PresetRecord& PresetMemories::memory(int n) {
    return const_cast<PresetRecord&>(std::as_const(*this).memory(n));
}

const PresetRecord& PresetMemories::memory(int n) const {
    if (!isMemoryNumber(n)) throw std::out_of_range("preset memory number must be 1 to 4");
    return records_[static_cast<std::size_t>(n - 1)];
}

bool SameSignificantBytes(const PresetMemories& a, const PresetMemories& b) {
    for (int n = 1; n <= PresetMemories::kCount; ++n)
        if (!SameSignificantBytes(a.memory(n), b.memory(n))) return false;
    return true;
}

}  // namespace qvx::storage
