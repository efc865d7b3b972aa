#include "forms/dialogs.h"

namespace qvx::forms {

namespace {
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<FileFilter> result;
    if (filter.empty()) return result;
    const auto fields = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilter entry{std::string(Trim(fields[i])), {}};
        for (auto pattern : Split(fields[i + 1], ';')) {
            if (!Trim(pattern).empty()) entry.patterns.emplace_back(Trim(pattern));
        }
        if (!entry.patterns.empty()) result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace qvx::forms