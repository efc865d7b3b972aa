#pragma once
// Where generators meet on the session bus: each process owns a name of its
// own under one prefix and serves one object with two interfaces.

#include <QString>

#include <cstdint>

namespace qvx::remote {

inline constexpr const char* kServicePrefix = "org.vantrel.Quenvox.Generator.p";
inline constexpr const char* kObjectPath = "/org/vantrel/Quenvox/Generator";
inline constexpr const char* kInterface = "org.vantrel.Quenvox.Generator1";
// The typed interface beside it: properties for every setting, methods and signals.
inline constexpr const char* kTypedInterface = "org.vantrel.Quenvox.Generator2";
// The program's own errors: kErrorPrefix + "OutOfRange", "InvalidValue", "Busy", "Failed".
inline constexpr const char* kErrorPrefix = "org.vantrel.Quenvox.Error.";
inline constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// The methods of the interface: a window message, and a start whose first frame
// is heard at an instant (microseconds of the machine's monotonic clock).
inline constexpr const char* kMessageMethod = "Message";
inline constexpr const char* kStartAtMethod = "StartAt";

// How long a caller waits for a generator's reply before it gives up on it.
inline constexpr int kReplyTimeoutMs = 5000;

// "org.vantrel.Quenvox.Generator.p<pid>"
QString ServiceName(int64_t pid);
// Whether a bus name is a generator's.
bool IsGeneratorService(const QString& name);

}  // namespace qvx::remote
