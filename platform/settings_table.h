#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>
#include <variant>

namespace qvx::platform {

// A stored value: a text or a 32-bit integer. The two kinds are kept apart.
using SettingsValue = std::variant<QString, std::int32_t>;

struct SettingsEntry {
    QString name;
    SettingsValue value;

    bool operator==(const SettingsEntry&) const = default;
};

// Named values in the order they were first set. Names are compared without case;
// an entry keeps the spelling of the name it was last set with.
class SettingsTable {
public:
    const SettingsEntry* find(const QString& name) const;
    void set(const QString& name, SettingsValue value);

    const std::vector<SettingsEntry>& entries() const noexcept { return entries_; }
    bool operator==(const SettingsTable& other) const { return entries_ == other.entries_; }

private:
    std::vector<SettingsEntry> entries_;
    QHash<QString, std::size_t> indexByFoldedName_;
};

// A name can be stored when it is not empty and holds no '=', line feed or carriage return.
bool isValidSettingsName(const QString& name);

}  // namespace qvx::platform
