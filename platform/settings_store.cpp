#include "platform/settings_store.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "platform/settings_text.h"

namespace qvx::platform {
namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

// [bytes] Far more than the program's few dozen values take.
constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

// Reads the store as it is on disk now; nothing when there is none.
std::optional<SettingsTable> ReadStore(const fs::path& file) {
    const std::optional<std::string> bytes = ReadRegularFile(file, kMaxSettingsFileSize);
    return bytes ? ParseSettingsText(*bytes) : std::nullopt;
}

void CreateFolder(const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) throw FileError("create the folder of", file.string(), error.message());
}

std::string Quoted(const QString& name) { return "\"" + name.toStdString() + "\""; }

}  // namespace

fs::path SettingsStore::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path folder =
        config && fs::path(config).is_absolute() ? fs::path(config) : HomeFolder() / ".config";
    return folder / "Vantrel" / "Quenvox.reg";
}

SettingsStore::SettingsStore(fs::path file) : path_(std::move(file)) {
    try {
        if (std::optional<SettingsTable> stored = ReadStore(path_)) {
            values_ = std::move(*stored);
            keyExists_ = true;
        }
    } catch (const FileError&) {
        // An unreadable file counts as no store: every value reads as missing.
    }
}

bool SettingsStore::valueExists(const QString& name) const { return values_.find(name) != nullptr; }

QString SettingsStore::readString(const QString& name) const {
    const SettingsEntry* entry = values_.find(name);
    if (!entry) return {};
    if (const auto* text = std::get_if<QString>(&entry->value)) return *text;
    throw SettingsError("Settings value " + Quoted(name) + " is not a text");
}

std::int32_t SettingsStore::readInteger(const QString& name) const {
    const SettingsEntry* entry = values_.find(name);
    if (!entry) throw SettingsError("Settings value " + Quoted(name) + " does not exist");
    if (const auto* number = std::get_if<std::int32_t>(&entry->value)) return *number;
    throw SettingsError("Settings value " + Quoted(name) + " is not an integer");
}

bool SettingsStore::readBool(const QString& name) const { return readInteger(name) != 0; }

void SettingsStore::writeString(const QString& name, const QString& text) { write(name, text); }

void SettingsStore::writeInteger(const QString& name, std::int32_t value) { write(name, value); }

void SettingsStore::writeBool(const QString& name, bool value) { write(name, value ? 1 : 0); }

void SettingsStore::write(const QString& name, SettingsValue value) {
    if (!IsValidSettingsName(name))
        throw SettingsError("Settings value name " + Quoted(name) + " cannot be stored");
    values_.set(name, value);
    written_.set(name, std::move(value));
}

void SettingsStore::save() {
    SettingsTable merged = ReadStore(path_).value_or(SettingsTable());
    for (const SettingsEntry& entry : written_.entries()) merged.set(entry.name, entry.value);
    CreateFolder(path_);
    WriteFileAtomically(path_, FormatSettingsText(merged));
    values_ = std::move(merged);
    written_ = SettingsTable();
    keyExists_ = true;
}

}  // namespace qvx::platform
