#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "platform/settings_table.h"

namespace qvx::platform {

// A value that is missing, of the other kind, or a name that cannot be stored.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user settings store: named text and 32-bit integer values in one file
// (format in settings_text.h). Names are compared without case.
//
// The file is read once, when the store is made; a missing, unreadable, damaged or
// foreign file reads as missing values and never throws. Writes change only this
// object until save(). Several processes share the file without coordination:
// save() reads the file again and replaces only the names written through this
// object, so values other writers stored meanwhile, or that this process never
// knew, survive. For a name written by two processes, the later save wins.
class SettingsStore {
public:
    // $XDG_CONFIG_HOME/Vantrel/Quenvox.reg, or ~/.config/Vantrel/Quenvox.reg.
    static std::filesystem::path defaultPath();

    explicit SettingsStore(std::filesystem::path file = defaultPath());

    const std::filesystem::path& path() const noexcept { return path_; }

    // True when the file was a store when read, or after a save.
    bool keyExists() const noexcept { return keyExists_; }
    bool valueExists(const QString& name) const;

    // A missing text reads as empty; an integer stored under the name throws.
    QString readString(const QString& name) const;
    // Missing, or a text stored under the name, throws SettingsError.
    std::int32_t readInteger(const QString& name) const;
    // An integer; any value but 0 reads as true.
    bool readBool(const QString& name) const;

    // Each write replaces the value and its kind and keeps the name's spelling.
    // A name that is empty or holds '=' or a line break throws SettingsError.
    void writeString(const QString& name, const QString& text);
    void writeInteger(const QString& name, std::int32_t value);
    void writeBool(const QString& name, bool value);

    // Writes the file atomically, creating its folder if needed. Throws FileError
    // when the file cannot be read again or written; the file is then unchanged.
    void save();

private:
    void write(const QString& name, SettingsValue value);

    std::filesystem::path path_;
    SettingsTable values_;
    SettingsTable written_;
    bool keyExists_ = false;
};

}  // namespace qvx::platform
