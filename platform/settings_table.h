#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <string>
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

    // Lines of a stored file that were not understood (written by a later version, or
    // by hand), kept as they were so that a save writes them back.
    void keepLine(std::string line) { keptLines_.push_back(std::move(line)); }
    const std::vector<std::string>& keptLines() const noexcept { return keptLines_; }

    bool operator==(const SettingsTable& other) const {
        return entries_ == other.entries_ && keptLines_ == other.keptLines_;
    }

private:
    std::vector<SettingsEntry> entries_;
    std::vector<std::string> keptLines_;
    QHash<QString, std::size_t> indexByFoldedName_;
};

// A name can be stored when it is not empty and holds no '=', line feed or carriage return.
bool IsValidSettingsName(const QString& name);

}  // namespace qvx::platform
