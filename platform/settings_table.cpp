#include "platform/settings_table.h"

namespace qvx::platform {

const SettingsEntry* SettingsTable::find(const QString& name) const {
    const auto found = indexByFoldedName_.constFind(name.toCaseFolded());
    return found == indexByFoldedName_.cend() ? nullptr : &entries_[found.value()];
}

void SettingsTable::set(const QString& name, SettingsValue value) {
    const QString folded = name.toCaseFolded();
    const auto found = indexByFoldedName_.constFind(folded);
    if (found != indexByFoldedName_.cend()) {
        entries_[found.value()] = {name, std::move(value)};
        return;
    }
    indexByFoldedName_.insert(folded, entries_.size());
    entries_.push_back({name, std::move(value)});
}

bool IsValidSettingsName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(u'\n') && !name.contains(u'\r');
}

}  // namespace qvx::platform
