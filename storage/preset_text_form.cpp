#include "storage/preset_text_form.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "storage/windows1252.h"

namespace qvx::storage {
namespace {

constexpr std::string_view kTextHeader = "QVX Preset File V3.2";
constexpr std::size_t kShortLineLength = 20;  // [characters] kept of the header and mode lines
constexpr int kBlockLines = 25;
constexpr int kFileLines = 1 + PresetMemories::kCount * kBlockLines;

// Lines end with LF, optionally preceded by CR; the last line may lack its end.
class LineReader {
public:
    explicit LineReader(std::span<const std::uint8_t> bytes)
        : rest_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    std::optional<std::string_view> next() {
        if (rest_.empty()) return std::nullopt;
        ++number_;
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

enum class LineKind { ignored, text, integer, flag, constantFrequency, constantMode };

struct BlockLine {
    LineKind kind;
    std::optional<PresetField> left;   // the field, or the left one of a pair
    std::optional<PresetField> right;  // the right one, where one value serves both channels
};

using F = PresetField;
using K = LineKind;
constexpr std::array<BlockLine, kBlockLines> kBlock = {{
    {K::ignored, {}, {}},
    {K::text, F::name, {}},
    {K::text, F::fInitLeft, F::fInitRight},
    {K::text, F::fFinalLeft, F::fFinalRight},
    {K::constantFrequency, {}, {}},
    {K::text, F::Duration, {}},
    {K::text, F::AmplitudeLeft, F::AmplitudeRight},
    {K::integer, F::WaveFormLeft, F::WaveFormRight},
    {K::flag, F::Loop, {}},
    {K::flag, F::mono, {}},
    {K::flag, F::Lefttick, {}},
    {K::flag, F::RightTick, {}},
    {K::text, F::PhaseEdit, {}},
    {K::flag, F::LogarithmicLeft, F::LogarithmicRight},
    {K::flag, F::BidirectionalLeft, F::BidirectionalRight},
    {K::constantMode, F::chkConstantLeft, F::chkConstantRight},
    {K::flag, F::ModulationOnLeft, F::ModulationOnRight},
    {K::text, F::ModPeriodLeftEdit, {}},
    {K::text, F::ModPeriodRightEdit, {}},
    {K::text, F::ModDepthLeftEdit, {}},
    {K::text, F::ModDepthRightEdit, {}},
    {K::integer, F::ModFunctionLeft, {}},
    {K::integer, F::ModFunctionRight, {}},
    {K::text, F::ModPhaseLeftEdit, {}},
    {K::text, F::ModPhaseRightEdit, {}},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal integer after optional blanks; whatever follows the next blank is ignored.
std::optional<std::int32_t> ParseInteger(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view token = line.substr(0, end);
    if (token.starts_with('+')) token.remove_prefix(1);
    if (token.empty() || token.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc{} || ptr != token.data() + token.size()) return std::nullopt;
    return value;
}

// Writes one line's value into its field, or both fields of a pair.
template <typename Set>
void ForEachField(const BlockLine& line, Set set) {
    if (line.left) set(*line.left);
    if (line.right) set(*line.right);
}

PresetReadResult BadNumber(int lineNumber, std::string_view line) {
    constexpr std::size_t kShown = 40;  // [characters] of the offending line quoted in the message
    return {PresetReadStatus::badNumber, lineNumber,
            "Invalid number in line " + std::to_string(lineNumber) + " of the preset file: \"" +
                Windows1252ToUtf8(line.substr(0, kShown)) + "\""};
}

class BlockReader {
public:
    BlockReader(LineReader& lines, PresetRecord& record) : lines_(lines), record_(record) {}

    std::optional<PresetReadResult> read() {
        for (const BlockLine& entry : kBlock) {
            const auto line = lines_.next();
            if (!line) return truncated();
            if (auto failure = apply(entry, *line)) return failure;
        }
        return std::nullopt;
    }

private:
    std::optional<PresetReadResult> apply(const BlockLine& entry, std::string_view line) {
        switch (entry.kind) {
        case K::ignored: break;
        case K::text: ForEachField(entry, [&](F f) { record_.setRawText(f, line); }); break;
        case K::constantFrequency: constantFrequency_ = line; break;
        case K::constantMode: applyMode(entry, line.substr(0, kShortLineLength)); break;
        case K::integer:
        case K::flag: {
            const auto value = ParseInteger(line);
            if (!value) return BadNumber(lines_.number(), line);
            ForEachField(entry, [&](F f) {
                if (entry.kind == K::flag)
                    record_.setFlag(f, *value != 0);
                else
                    record_.setIndex(f, *value);
            });
            break;
        }
        }
        return std::nullopt;
    }

    void applyMode(const BlockLine& entry, std::string_view mode) {
        const bool constant = mode == "Constant";
        ForEachField(entry, [&](F f) { record_.setFlag(f, constant); });
        if (!constant) return;
        record_.setRawText(F::fInitLeft, constantFrequency_);
        record_.setRawText(F::fInitRight, constantFrequency_);
    }

    PresetReadResult truncated() const {
        const int last = lines_.number();
        return {PresetReadStatus::truncated, last + 1,
                "The preset file ends after line " + std::to_string(last) + " of " +
                    std::to_string(kFileLines)};
    }

    LineReader& lines_;
    PresetRecord& record_;
    std::string_view constantFrequency_;
};

}  // namespace

bool HasPresetTextHeader(std::span<const std::uint8_t> bytes) {
    const auto first = LineReader(bytes).next();
    return first && first->substr(0, kShortLineLength) == kTextHeader;
}

PresetReadResult ReadPresetTextForm(std::span<const std::uint8_t> bytes, PresetMemories& memories) {
    LineReader lines(bytes);
    lines.next();  // the header
    for (int n = 1; n <= PresetMemories::kCount; ++n) {
        BlockReader block(lines, memories.memory(n));
        if (auto failure = block.read()) return *failure;
    }
    return {};
}

}  // namespace qvx::storage
