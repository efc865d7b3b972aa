#include "platform/settings_store.h"

#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "scoped_env.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace fs = std::filesystem;
using qvx::platform::FileError;
using qvx::platform::ReadRegularFile;
using qvx::platform::SettingsError;
using qvx::platform::SettingsStore;
using qvx::platform::WriteFileAtomically;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    fs::path storePath() const { return fs::path(folder_.path().toStdString()) / "Vantrel" / "Quenvox.reg"; }

    void putFile(const std::string& bytes) const {
        fs::create_directories(storePath().parent_path());
        WriteFileAtomically(storePath(), bytes);
    }

    QTemporaryDir folder_;
};

}  // namespace

TEST_F(SettingsStoreTest, MissingFileHasNoValues) {
    const SettingsStore store(storePath());
    EXPECT_FALSE(store.keyExists());
    EXPECT_FALSE(store.valueExists("Duration"));
    EXPECT_EQ(store.readString("Duration"), "");
    EXPECT_THROW(store.readInteger("WaveDevice"), SettingsError);
    EXPECT_THROW(store.readBool("Loop"), SettingsError);
}

TEST_F(SettingsStoreTest, SavedValuesComeBackWithTheirKinds) {
    SettingsStore writer(storePath());
    writer.writeString("Duration", "10.5");
    writer.writeString("PhaseEdit", "");
    writer.writeInteger("FormX", -40);
    writer.writeBool("Loop", true);
    writer.writeBool("mono", false);
    writer.save();

    const SettingsStore reader(storePath());
    EXPECT_TRUE(reader.keyExists());
    EXPECT_EQ(reader.readString("Duration"), "10.5");
    EXPECT_TRUE(reader.valueExists("PhaseEdit"));
    EXPECT_EQ(reader.readString("PhaseEdit"), "");
    EXPECT_EQ(reader.readInteger("FormX"), -40);
    EXPECT_TRUE(reader.readBool("Loop"));
    EXPECT_FALSE(reader.readBool("mono"));
}

TEST_F(SettingsStoreTest, KindsAreKeptApart) {
    putFile("Quenvox settings 1\ns WaveFormLeft=2\ni Duration=7\n");
    const SettingsStore store(storePath());
    try {
        store.readInteger("WaveFormLeft");
        FAIL() << "a text read as an integer";
    } catch (const SettingsError& error) {
        EXPECT_STREQ(error.what(), "Settings value \"WaveFormLeft\" is not an integer");
    }
    EXPECT_THROW(store.readBool("WaveFormLeft"), SettingsError);
    EXPECT_THROW(store.readString("Duration"), SettingsError);
    EXPECT_TRUE(store.readBool("Duration")) << "any value but 0 is true";
}

TEST_F(SettingsStoreTest, NamesIgnoreCaseAndKeepTheLastSpelling) {
    SettingsStore store(storePath());
    store.writeBool("Mono", true);
    EXPECT_TRUE(store.readBool("MONO"));
    store.writeBool("mono", true);
    store.writeString("fInitLeft", "440");
    store.writeInteger("FINITLEFT", 3);
    store.save();

    EXPECT_EQ(ReadRegularFile(storePath(), 1 << 20), "Quenvox settings 1\ni mono=1\ni FINITLEFT=3\n");
}

TEST_F(SettingsStoreTest, SeparateSavesKeepEachOthersValues) {
    putFile("Quenvox settings 1\ns FutureValue=kept\ni Fs=1\n");
    SettingsStore generator(storePath());
    SettingsStore outputSettings(storePath());

    outputSettings.writeInteger("Fs", 4);
    outputSettings.save();
    generator.writeString("fInitLeft", "1000");
    generator.writeBool("Loop", false);
    generator.save();

    const SettingsStore next(storePath());
    EXPECT_EQ(next.readString("FutureValue"), "kept");
    EXPECT_EQ(next.readInteger("Fs"), 4) << "a save must not put back a value it only read";
    EXPECT_EQ(next.readString("fInitLeft"), "1000");
    EXPECT_FALSE(next.readBool("Loop"));
}

TEST_F(SettingsStoreTest, TheLaterSaveOfANameWins) {
    SettingsStore first(storePath());
    SettingsStore second(storePath());
    second.writeInteger("FormX", 2);
    first.writeInteger("FormX", 1);
    second.save();
    first.save();
    EXPECT_EQ(SettingsStore(storePath()).readInteger("FormX"), 1);
    EXPECT_EQ(first.readInteger("FormX"), 1);

    second.save();
    EXPECT_EQ(SettingsStore(storePath()).readInteger("FormX"), 1)
        << "a second save writes only what changed since";
}

TEST_F(SettingsStoreTest, ByteOrderMarkIsAcceptedAndLinesNotUnderstoodSurviveASave) {
    // A damaged line of a name that has a value goes: the name is written once.
    const std::string notUnderstood = "x Later=kind\n# a note by hand\r\n\ns \xff=1\n";
    putFile("\xEF\xBB\xBFQuenvox settings 1\r\ni Fs=4\r\ni fs=12x\n" + notUnderstood);
    SettingsStore store(storePath());
    ASSERT_TRUE(store.keyExists());
    EXPECT_EQ(store.readInteger("Fs"), 4);

    store.writeString("Duration", "2");
    store.save();
    EXPECT_EQ(ReadRegularFile(storePath(), 1 << 20),
              "Quenvox settings 1\ni Fs=4\ns Duration=2\n" + notUnderstood);
    store.save();
    EXPECT_EQ(SettingsStore(storePath()).readInteger("Fs"), 4);
    EXPECT_NE(ReadRegularFile(storePath(), 1 << 20)->find(notUnderstood), std::string::npos);
}

TEST_F(SettingsStoreTest, ForeignFileReadsAsMissingAndIsReplacedOnSave) {
    putFile(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    SettingsStore store(storePath());
    EXPECT_FALSE(store.keyExists());
    EXPECT_THROW(store.readInteger("Fs"), SettingsError);

    store.writeInteger("Fs", 3);
    store.save();
    EXPECT_TRUE(store.keyExists());
    EXPECT_EQ(SettingsStore(storePath()).readInteger("Fs"), 3);
}

TEST_F(SettingsStoreTest, UnreadableStoreIsMissingAndSaveReportsIt) {
    fs::create_directories(storePath());
    SettingsStore store(storePath());
    EXPECT_FALSE(store.keyExists());
    store.writeInteger("Fs", 3);
    EXPECT_THROW(store.save(), FileError);
    EXPECT_TRUE(fs::is_directory(storePath()));
}

TEST_F(SettingsStoreTest, RejectsNamesThatCannotBeStored) {
    SettingsStore store(storePath());
    for (const QString& name : {QString(), QString("a=b"), QString("two\nlines"), QString("cr\r")})
        EXPECT_THROW(store.writeString(name, "x"), SettingsError) << name.toStdString();
    store.save();
    EXPECT_EQ(ReadRegularFile(storePath(), 1 << 20), "Quenvox settings 1\n");
}

TEST(SettingsStorePathTest, FollowsTheConfigFolder) {
    const ScopedEnv home("HOME", "/home/tester");
    struct Case {
        const char* configHome;
        const char* expected;
    };
    for (const Case& c : {Case{"/tmp/cfg", "/tmp/cfg/Vantrel/Quenvox.reg"},
                          Case{nullptr, "/home/tester/.config/Vantrel/Quenvox.reg"},
                          Case{"", "/home/tester/.config/Vantrel/Quenvox.reg"},
                          Case{"relative/cfg", "/home/tester/.config/Vantrel/Quenvox.reg"}}) {
        const ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << (c.configHome ? c.configHome : "(unset)");
    }
}
