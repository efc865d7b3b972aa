#include "platform/path_walk.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qvx::platform {
namespace {

// As many links as the kernel follows in one path before it reports a loop.
constexpr int kMaxLinks = 40;

using Parts = std::deque<std::string>;

// The parts of a path between slashes; "." last when it ends in a slash, so that
// the walk opens the folder itself.
Parts Split(std::string_view text) {
    Parts parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty() || text.back() == '/') parts.emplace_back(".");
    return parts;
}

UnixFile OpenFolder(int at, const std::string& name, const std::string& action, const std::string& shown) {
    UnixFile folder(::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen()) throw FileError::fromErrno(action, shown, errno);
    return folder;
}

// In a folder anyone may write to and only owners may delete from, another user
// can plant a link; such a link is followed only when the user or the folder's
// owner made it.
void CheckLinkMayBeFollowed(const UnixFile& folder, const struct stat& link, const std::string& action,
                            const std::string& shown) {
    struct stat holder {};
    if (::fstat(folder.descriptor(), &holder) != 0) throw FileError::fromErrno(action, shown, errno);
    const bool shared = (holder.st_mode & S_ISVTX) && (holder.st_mode & S_IWOTH);
    if (shared && link.st_uid != ::geteuid() && link.st_uid != holder.st_uid)
        throw FileError(action, shown,
                        "it passes a symbolic link that another user made in a folder everyone may write "
                        "to, and such links are not followed");
}

std::string ReadLink(const UnixFile& folder, const std::string& name, const std::string& action,
                     const std::string& shown) {
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder.descriptor(), name.c_str(), target, sizeof target);
    if (length < 0) throw FileError::fromErrno(action, shown, errno);
    if (length == 0 || static_cast<std::size_t>(length) == sizeof target)
        throw FileError::fromErrno(action, shown, length == 0 ? ENOENT : ENAMETOOLONG);
    return {target, static_cast<std::size_t>(length)};
}

}  // namespace

PathInFolder WalkPath(const std::filesystem::path& path, const std::string& action) {
    const std::string shown = path.string();
    if (shown.empty()) throw FileError::fromErrno(action, shown, ENOENT);
    Parts parts = Split(shown);
    UnixFile folder = OpenFolder(AT_FDCWD, shown.front() == '/' ? "/" : ".", action, shown);
    int links = 0;
    for (;;) {
        std::string name = std::move(parts.front());
        parts.pop_front();
        struct stat info {};
        if (::fstatat(folder.descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && parts.empty()) return {std::move(folder), std::move(name)};
            throw FileError::fromErrno(action, shown, errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) throw FileError::fromErrno(action, shown, ELOOP);
            CheckLinkMayBeFollowed(folder, info, action, shown);
            const std::string target = ReadLink(folder, name, action, shown);
            Parts targetParts = Split(target);
            parts.insert(parts.begin(), targetParts.begin(), targetParts.end());
            if (target.front() == '/') folder = OpenFolder(AT_FDCWD, "/", action, shown);
            continue;
        }
        if (parts.empty()) return {std::move(folder), std::move(name)};
        if (!S_ISDIR(info.st_mode)) throw FileError::fromErrno(action, shown, ENOTDIR);
        UnixFile next = OpenFolder(folder.descriptor(), name, action, shown);
        folder = std::move(next);
    }
}

}  // namespace qvx::platform
