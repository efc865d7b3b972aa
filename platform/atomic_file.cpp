#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/file_size_signal.h"
#include "platform/path_walk.h"

namespace qvx::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporarySuffix = ".tmp";

bool IsNullDevice(const struct stat& info) {
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == 1 && minor(info.st_rdev) == 3;
}

// ".<name>.<pid>." — shortened so that a target name near the length limit still
// leaves room for the rest.
std::string TemporaryPrefix(const std::string& name) { return "." + name.substr(0, 200) + "."; }

std::string NewTemporaryName(const std::string& name) {
    static std::atomic<unsigned> serial = 0;
    return TemporaryPrefix(name) + std::to_string(::getpid()) + "." + std::to_string(serial++) +
           kTemporarySuffix;
}

// The digits before `end` back to the dot before them, as a number; nullopt when
// there are none or anything else stands there. `end` moves to that dot.
std::optional<std::uint64_t> NumberBefore(const std::string& entry, std::size_t& end) {
    std::size_t begin = end;
    while (begin > 0 && entry[begin - 1] >= '0' && entry[begin - 1] <= '9') --begin;
    if (begin == end || end - begin > 9 || begin == 0 || entry[begin - 1] != '.') return std::nullopt;
    const std::uint64_t number = std::stoull(entry.substr(begin, end - begin));
    end = begin - 1;
    return number;
}

// The writer's process id from a temporary name of any target, ".<name>.<pid>.<serial>.tmp";
// 0 when it is not one.
pid_t WriterOf(const std::string& entry) {
    if (!entry.starts_with('.') || !entry.ends_with(kTemporarySuffix)) return 0;
    std::size_t end = entry.size() - std::string_view(kTemporarySuffix).size();
    if (!NumberBefore(entry, end)) return 0;
    const std::optional<std::uint64_t> pid = NumberBefore(entry, end);
    if (!pid || end < 2 || *pid == 0 || *pid > 10'000'000) return 0;  // ".x" at least before it
    return static_cast<pid_t>(*pid);
}

bool ProcessIsGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes this user's temporary files in the folder, of any target, whose writers
// died before finishing (where the file system has no unnamed files they stay
// otherwise). Best effort: a folder that cannot be listed keeps them.
void RemoveStaleTemporaries(const UnixFile& folder) {
    const int listing = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t writer = WriterOf(entry->d_name);
        struct stat info {};
        if (writer > 0 && ProcessIsGone(writer) &&
            ::fstatat(folder.descriptor(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(folder.descriptor(), entry->d_name, 0);
    }
    ::closedir(entries);
}

// The replaced file's owner and group where the process may give them (root may;
// a user may pass on a group of theirs), then its permission bits exactly, before
// any data is written.
void KeepOwnerAndMode(const UnixFile& file, const struct stat& replaced, const std::string& shown) {
    if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) {
        if (::fchown(file.descriptor(), replaced.st_uid, replaced.st_gid) != 0)
            (void)::fchown(file.descriptor(), static_cast<uid_t>(-1), replaced.st_gid);
    }
    if (::fchmod(file.descriptor(), replaced.st_mode & 0777) != 0)
        throw FileError::fromErrno("write", shown, errno);
}

void SyncFolder(const UnixFile& folder) {
    // Makes the rename durable. Some file systems cannot sync a folder; the data is
    // already safe then, so this is best effort.
    UnixFile directory(::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) ::fsync(directory.descriptor());
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& path) : FileReplacement(path, Options()) {}

FileReplacement::FileReplacement(const fs::path& path, Options options) : shown_(path.string()) {
    IgnoreFileSizeSignal();
    PathInFolder at = WalkPath(path, "write");
    folder_ = std::move(at.folder);
    name_ = std::move(at.name);
    struct stat existing {};
    const bool exists = ::fstatat(folder_.descriptor(), name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) throw FileError::fromErrno("write", shown_, errno);
    if (exists && !S_ISREG(existing.st_mode)) {
        if (!options.nullDeviceWritable || !IsNullDevice(existing))
            throw FileError::notRegularFile("write", shown_);
        file_ = UnixFile(
            ::openat(folder_.descriptor(), name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (!file_.isOpen()) throw FileError::fromErrno("write", shown_, errno);
        direct_ = true;
        return;
    }
    RemoveStaleTemporaries(folder_);
    sync_ = exists || options.syncNewFile;
    // A replaced file's bits from the start, so its data is never more open than before.
    const mode_t mode = exists ? existing.st_mode & 0777 : 0666;
    if (options.unnamedTemporary)
        file_ = UnixFile(::openat(folder_.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    unnamed_ = file_.isOpen();
    while (!file_.isOpen()) {
        temporaryName_ = NewTemporaryName(name_);
        file_ = UnixFile(::openat(folder_.descriptor(), temporaryName_.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!file_.isOpen() && errno != EEXIST) {
            temporaryName_.clear();
            throw FileError::fromErrno("write", shown_, errno);
        }
    }
    if (exists) {
        try {
            KeepOwnerAndMode(file_, existing, shown_);
        } catch (...) {
            discard();
            throw;
        }
    }
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::write(std::span<const std::byte> bytes) {
    if (finished_) throw std::logic_error("file written after it was finished");
    while (!bytes.empty()) {
        const ssize_t count = ::write(file_.descriptor(), bytes.data(), bytes.size());
        if (count >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(count));
            written_ += static_cast<std::uint64_t>(count);
        } else if (errno != EINTR)
            throw FileError::fromErrno("write", shown_, errno);
    }
}

void FileReplacement::reserve(std::uint64_t bytes) {
    if (finished_) throw std::logic_error("file reserved after it was finished");
    if (direct_ || bytes == 0) return;
    // The size stays that of the bytes written; only the blocks are reserved.
    if (::fallocate(file_.descriptor(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) return;
    if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
        throw FileError::fromErrno("write", shown_, errno);
    // Any other refusal (a file system without reservations) only costs the speed-up.
}

void FileReplacement::writeBehind() noexcept {
    if (finished_ || direct_ || !sync_ || written_ == writtenBack_) return;
    ::sync_file_range(file_.descriptor(), static_cast<off_t>(writtenBack_),
                      static_cast<off_t>(written_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
    writtenBack_ = written_;
}

// Gives the unnamed file a temporary name, from which it is renamed over the target
// (a link cannot replace an existing file). Linking by the descriptor itself needs a
// privilege; through /proc it needs none.
void FileReplacement::linkInUnnamed() {
    const std::string viaProc = "/proc/self/fd/" + std::to_string(file_.descriptor());
    for (;;) {
        temporaryName_ = NewTemporaryName(name_);
        const char* name = temporaryName_.c_str();
        if (::linkat(file_.descriptor(), "", folder_.descriptor(), name, AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, viaProc.c_str(), folder_.descriptor(), name, AT_SYMLINK_FOLLOW) == 0)
            return;
        const int error = errno;
        temporaryName_.clear();
        if (error != EEXIST) throw FileError::fromErrno("write", shown_, error);
    }
}

void FileReplacement::commit() {
    if (finished_) throw std::logic_error("file committed after it was finished");
    if (!direct_) {
        if (sync_ && ::fsync(file_.descriptor()) != 0) throw FileError::fromErrno("write", shown_, errno);
        if (unnamed_) linkInUnnamed();
    }
    if (const int error = file_.close()) throw FileError::fromErrno("write", shown_, error);
    if (!direct_) {
        if (::renameat(folder_.descriptor(), temporaryName_.c_str(), folder_.descriptor(), name_.c_str()) !=
            0)
            throw FileError::fromErrno("write", shown_, errno);
        temporaryName_.clear();
        if (sync_) SyncFolder(folder_);
    }
    finished_ = true;
}

void FileReplacement::discard() noexcept {
    if (finished_) return;
    file_.close();
    if (!temporaryName_.empty()) ::unlinkat(folder_.descriptor(), temporaryName_.c_str(), 0);
    temporaryName_.clear();
    finished_ = true;
}

void WriteFileAtomically(const fs::path& path, std::span<const std::byte> bytes) {
    FileReplacement file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace qvx::platform
