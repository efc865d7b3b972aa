#include "platform/atomic_file.h"
#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "file_test_support.h"

namespace fs = std::filesystem;
using qvx::platform::FileError;
using qvx::platform::FileReplacement;
using qvx::platform::ReadRegularFile;
using qvx::platform::WriteFileAtomically;
using namespace qvx::platform::test;

namespace {

std::optional<std::string> ContentsOf(const fs::path& path) { return ReadRegularFile(path, 1 << 20); }

std::span<const std::byte> BytesOf(const std::string& text) { return std::as_bytes(std::span(text)); }

struct stat StatusOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

class AtomicFileTest : public testing::Test {
protected:
    fs::path file(const std::string& name) const { return folder() / name; }
    fs::path folder() const { return fs::path(folder_.path().toStdString()); }

    // Names in the folder, so a test can see that no temporary file stayed behind.
    std::vector<std::string> folderContents(const fs::path& where = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where.empty() ? folder() : where))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir folder_;
};

}  // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesWholeFiles) {
    const fs::path target = file("preset.qvx");
    WriteFileAtomically(target, std::string(1000, 'a'));
    EXPECT_EQ(ContentsOf(target), std::string(1000, 'a'));

    WriteFileAtomically(target, std::string("short\0bytes", 11));
    EXPECT_EQ(ContentsOf(target), std::string("short\0bytes", 11));

    WriteFileAtomically(target, std::string());
    EXPECT_EQ(ContentsOf(target), std::string());

    const std::string longestName(255, 'n');
    WriteFileAtomically(file(longestName), std::string("x"));
    EXPECT_EQ(folderContents(), (std::vector<std::string>{longestName, "preset.qvx"}));
}

// The unnamed temporary file shows nowhere; the named one has the final mode from the
// start. Either way an unfinished replacement leaves the old file and nothing else.
TEST_F(AtomicFileTest, UnfinishedReplacementLeavesTheOldFileAlone) {
    const fs::path target = file("settings.reg");
    WriteFileAtomically(target, std::string("old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        {
            FileReplacement replacement(target, {.unnamedTemporary = unnamed});
            replacement.write(BytesOf("new, never finished"));
            const std::vector<std::string> during = folderContents();
            if (unnamed) {
                EXPECT_EQ(during, std::vector<std::string>{"settings.reg"});
            } else {
                ASSERT_EQ(during.size(), 2u);
                EXPECT_EQ(StatusOf(file(during[0])).st_mode & 07777, 0600u) << during[0];
            }
        }
        EXPECT_EQ(ContentsOf(target), "old");
        EXPECT_EQ(folderContents(), std::vector<std::string>{"settings.reg"});
    }
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndNewFilesFollowTheUmask) {
    const fs::path kept = file("kept.reg");
    WriteFileAtomically(kept, std::string("old"));
    ::chmod(kept.c_str(), 0640);
    const mode_t previousMask = ::umask(0077);
    WriteFileAtomically(kept, std::string("new"));
    EXPECT_EQ(StatusOf(kept).st_mode & 07777, 0640u);

    ::umask(0022);
    WriteFileAtomically(file("fresh.reg"), std::string("x"));
    EXPECT_EQ(StatusOf(file("fresh.reg")).st_mode & 07777, 0644u);
    ::umask(previousMask);
}

// A new file takes the umask; a replaced one keeps its mode whatever the umask.
TEST_F(AtomicFileTest, FileModesUnderEveryUsualUmask) {
    const struct { mode_t umask, fresh; } cases[] = {{0022, 0644}, {0077, 0600}, {0002, 0664}};
    const mode_t previousMask = ::umask(0022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        const fs::path fresh = file("fresh-" + std::to_string(c.umask));
        const fs::path kept = file("kept-" + std::to_string(c.umask));
        ::umask(0);
        WriteFileAtomically(kept, std::string("old"));
        ::chmod(kept.c_str(), 0646);
        ::umask(c.umask);
        WriteFileAtomically(fresh, std::string("x"));
        WriteFileAtomically(kept, std::string("new"));
        EXPECT_EQ(StatusOf(fresh).st_mode & 07777, c.fresh);
        EXPECT_EQ(StatusOf(kept).st_mode & 07777, 0646u);
        FileReplacement named(fresh, {.unnamedTemporary = false});
        named.write(BytesOf("y"));
        named.commit();
        EXPECT_EQ(StatusOf(fresh).st_mode & 07777, c.fresh) << "through a named temporary";
    }
    ::umask(previousMask);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsOwner) {
    const auto other = FindOtherUser();
    if (!other) GTEST_SKIP() << "needs root to give a file to another user";
    const fs::path target = file("owned.qvx");
    WriteFileAtomically(target, std::string("old"));
    ASSERT_EQ(::chown(target.c_str(), other->uid, other->gid), 0);
    WriteFileAtomically(target, std::string("new"));
    EXPECT_EQ(StatusOf(target).st_uid, other->uid);
    EXPECT_EQ(StatusOf(target).st_gid, other->gid);
    EXPECT_EQ(ContentsOf(target), "new");
}

TEST_F(AtomicFileTest, FollowsTheUsersLinksAndKeepsThem) {
    const fs::path real = file("real.reg");
    WriteFileAtomically(real, std::string("old"));
    fs::create_symlink(real, file("link.reg"));
    fs::create_symlink("link.reg", file("link-to-link.reg"));
    WriteFileAtomically(file("link-to-link.reg"), std::string("new"));
    EXPECT_TRUE(fs::is_symlink(file("link.reg")));
    EXPECT_EQ(ContentsOf(real), "new");

    // A dangling link's file is created where the link points.
    fs::create_directory(file("elsewhere"));
    fs::create_symlink("elsewhere/kept.reg", file("dangling.reg"));
    WriteFileAtomically(file("dangling.reg"), std::string("made"));
    EXPECT_TRUE(fs::is_symlink(file("dangling.reg")));
    EXPECT_EQ(ContentsOf(file("elsewhere/kept.reg")), "made");
    EXPECT_EQ(ContentsOf(file("dangling.reg")), "made");
}

TEST_F(AtomicFileTest, LoopingLinksAreAnErrorAndCreateNothing) {
    fs::create_symlink("b", file("a"));
    fs::create_symlink("a", file("b"));
    try {
        WriteFileAtomically(file("a"), std::string("x"));
        FAIL() << "a loop of links was written through";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), "Too many levels of symbolic links");
    }
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(ContentsOf(file("a")), FileError);
}

// In a sticky folder everyone may write to, a link is followed only when this user or
// the folder's owner made it; elsewhere any link is.
TEST_F(AtomicFileTest, LinksPlantedInSharedFoldersAreNotFollowed) {
    const auto other = FindOtherUser();
    if (!other) GTEST_SKIP() << "needs root to give the links to a second user";
    const fs::path victim = file("victim");
    WriteFileAtomically(victim, std::string("victim's data"));
    const struct {
        const char* name;
        mode_t folderMode;
        bool folderOfOther;
        bool linkOfOther;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, false, true, false},
        {"own link in a shared folder", 01777, false, false, true},
        {"the shared folder owner's link", 01777, true, true, true},
        {"another user's link in a folder without the sticky bit", 0777, false, true, true},
        // As the kernel's own rule: sticky and writable by everyone is what makes a folder shared.
        {"another user's link in a sticky folder only its group may write to", 01770, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shared = file(std::string("shared-") + std::to_string(&c - cases));
        fs::create_directory(shared);
        ::chmod(shared.c_str(), c.folderMode);
        if (c.folderOfOther) {
            ASSERT_EQ(::chown(shared.c_str(), other->uid, other->gid), 0);
        }
        const fs::path link = shared / "shared.qvx";
        fs::create_symlink(victim, link);
        if (c.linkOfOther) {
            ASSERT_EQ(::lchown(link.c_str(), other->uid, other->gid), 0);
        }

        if (c.followed) {
            EXPECT_EQ(ContentsOf(link), ContentsOf(victim));
            WriteFileAtomically(link, std::string("replaced"));
            EXPECT_EQ(ContentsOf(victim), "replaced");
            WriteFileAtomically(victim, std::string("victim's data"));
            continue;
        }
        for (const bool reading : {true, false}) {
            try {
                reading ? (void)ContentsOf(link) : WriteFileAtomically(link, std::string("redirected"));
                ADD_FAILURE() << "the planted link was followed";
            } catch (const FileError& error) {
                EXPECT_NE(error.cause().find("symbolic link that another user made"), std::string::npos)
                    << error.what();
            }
        }
        EXPECT_EQ(ContentsOf(victim), "victim's data");
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(AtomicFileTest, RefusesToReplaceWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    fs::create_directory(file("folder"));
    for (const fs::path& target :
         {file("fifo"), file("folder"), file("folder/"), fs::path("/dev/zero"), fs::path("/dev/null")}) {
        SCOPED_TRACE(target.string());
        try {
            WriteFileAtomically(target, std::string("x"));
            ADD_FAILURE() << "replaced";
        } catch (const FileError& error) {
            EXPECT_EQ(error.cause(), "it is not a regular file");
        }
    }
    EXPECT_EQ(StatusOf(file("fifo")).st_mode & S_IFMT, static_cast<mode_t>(S_IFIFO));
    EXPECT_TRUE(fs::is_directory(file("folder")));
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"fifo", "folder"}));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // Only the null device, and only when asked, is written in place.
    FileReplacement discarded("/dev/null", {.nullDeviceWritable = true});
    discarded.write(BytesOf(std::string(100000, 'x')));
    EXPECT_NO_THROW(discarded.commit());
    EXPECT_THROW(FileReplacement(file("fifo"), {.nullDeviceWritable = true}), FileError);
}

TEST_F(AtomicFileTest, TemporaryFilesOfDeadWritersGoAtTheNextSave) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string stale = ".preset.qvx." + std::to_string(dead) + ".7.tmp";
    const std::string alive = ".preset.qvx.1.3.tmp";  // pid 1 runs as long as the system does
    // Any target's temporaries in the folder go: an export killed on a file system without unnamed files.
    const std::string otherStale = ".old.wav." + std::to_string(dead) + ".0.tmp";
    const std::string notOurs = ".notes." + std::to_string(dead) + ".tmp";  // no serial: not one of ours
    for (const std::string& name : {stale, alive, otherStale, notOurs})
        WriteFileAtomically(file(name), std::string("left over"));

    FileReplacement replacement(file("preset.qvx"), {.unnamedTemporary = false});
    replacement.write(BytesOf("new"));
    replacement.commit();
    EXPECT_EQ(folderContents(), (std::vector<std::string>{notOurs, alive, "preset.qvx"}));
    EXPECT_EQ(ContentsOf(file("preset.qvx")), "new");
}

// Another user's temporaries are never taken for this user's: as root the save
// leaves them, and a user who may not remove them still saves.
TEST_F(AtomicFileTest, OtherUsersTemporariesStayAndDoNotStopASave) {
    const auto other = FindOtherUser();
    if (!other) GTEST_SKIP() << "needs root to act as a second user";
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    ::chmod(folder().c_str(), 0755);  // the other user reaches the shared folder
    const fs::path shared = file("shared");
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string othersStale = ".preset.qvx." + std::to_string(dead) + ".1.tmp";
    WriteFileAtomically(shared / othersStale, std::string("the other user's"));
    ASSERT_EQ(::chown((shared / othersStale).c_str(), other->uid, other->gid), 0);

    FileReplacement asRoot(shared / "preset.qvx", {.unnamedTemporary = false});
    asRoot.write(BytesOf("root's"));
    asRoot.commit();
    EXPECT_TRUE(fs::exists(shared / othersStale));

    // Now root's stale temporary, and the other user saves beside it.
    const std::string rootsStale = ".mine.qvx." + std::to_string(dead) + ".2.tmp";
    WriteFileAtomically(shared / rootsStale, std::string("root's"));
    const ChildOutcome saved = RunInChild(
        [&] {
            FileReplacement replacement(shared / "mine.qvx", {.unnamedTemporary = false});
            replacement.write(BytesOf("theirs"));
            replacement.commit();
            return std::string("saved");
        },
        10, Becoming(*other));
    EXPECT_EQ(saved.result, "saved");
    EXPECT_EQ(ContentsOf(shared / "mine.qvx"), "theirs");
    EXPECT_TRUE(fs::exists(shared / rootsStale));
}

TEST_F(AtomicFileTest, FullFileSystemKeepsThePreviousFile) {
    SmallFileSystem small(file("small"), 64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path target = file("small") / "export.wav";
    const std::string previous(20000, 'p');
    WriteFileAtomically(target, previous);
    for (const bool unnamed : {true, false}) {
        try {
            FileReplacement replacement(target, {.unnamedTemporary = unnamed});
            replacement.write(BytesOf(std::string(200000, 'n')));
            replacement.commit();
            ADD_FAILURE() << "a write beyond the file system's size succeeded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.cause(), "No space left on device");
            EXPECT_EQ(error.path(), target.string());
        }
        EXPECT_EQ(ContentsOf(target), previous);
        EXPECT_EQ(folderContents(file("small")), std::vector<std::string>{"export.wav"});
    }
}

// With `ulimit -f` the write fails with an error, not the signal that would end the process.
TEST_F(AtomicFileTest, FileSizeLimitIsAnErrorAndKeepsThePreviousFile) {
    const fs::path target = file("preset.qvx");
    WriteFileAtomically(target, std::string("previous contents"));
    for (const bool unnamed : {true, false}) {
        const ChildOutcome outcome = RunInChild([&] {
            const rlimit small{64, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &small);
            try {
                FileReplacement replacement(target, {.unnamedTemporary = unnamed});
                replacement.write(BytesOf(std::string(4096, 'x')));
                replacement.commit();
                return std::string("written");
            } catch (const FileError& error) {
                return error.cause();
            }
        });
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.result, "File too large");
        EXPECT_EQ(ContentsOf(target), "previous contents");
        EXPECT_EQ(folderContents(), std::vector<std::string>{"preset.qvx"});
    }
}

TEST_F(AtomicFileTest, ReportsTheSystemTextAndThePath) {
    const fs::path inMissingFolder = file("missing/preset.qvx");
    try {
        WriteFileAtomically(inMissingFolder, std::string("x"));
        FAIL() << "writing into a missing folder reported success";
    } catch (const FileError& error) {
        EXPECT_STREQ(
            error.what(),
            ("Cannot write \"" + inMissingFolder.string() + "\": No such file or directory").c_str());
    }
    WriteFileAtomically(file("plain"), std::string("x"));
    EXPECT_THROW(WriteFileAtomically(file("plain/below"), std::string("x")), FileError);
    EXPECT_EQ(folderContents(), std::vector<std::string>{"plain"});
}
