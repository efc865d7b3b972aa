#include "storage/wave_file.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "temp_dir.h"
#include "tests/platform/file_test_support.h"

// Counts the process's flushes to the disk, so that a test can see which saves wait for it.
namespace {
std::atomic<int> fsyncCalls = 0;
}

extern "C" int fsync(int fd) {
    ++fsyncCalls;
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace qvx::storage {
namespace {

using test::FileBytes;
using test::TempDir;
using test::WriteBytes;

std::uint32_t U32At(std::span<const std::uint8_t> h, std::size_t at) {
    return h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) | (std::uint32_t{h[at + 3]} << 24);
}

std::uint64_t U64At(std::span<const std::uint8_t> h, std::size_t at) {
    return U32At(h, at) | (std::uint64_t{U32At(h, at + 4)} << 32);
}

std::uint16_t U16At(std::span<const std::uint8_t> h, std::size_t at) {
    return static_cast<std::uint16_t>(h[at] | (h[at + 1] << 8));
}

std::string IdAt(std::span<const std::uint8_t> h, std::size_t at) {
    return {reinterpret_cast<const char*>(h.data() + at), 4};
}

TEST(WaveHeader, IsTheFortyFourBytesOfAPcmFile) {
    const std::vector<std::uint8_t> expected = {'R', 'I', 'F',  'F',  0x64, 0x06, 0,    0,    'W',  'A', 'V',
                                                'E', 'f', 'm',  't',  ' ',  16,   0,    0,    0,    1,   0,
                                                1,   0,   0x40, 0x1F, 0,    0,    0x80, 0x3E, 0,    0,   2,
                                                0,   16,  0,    'd',  'a',  't',  'a',  0x40, 0x06, 0,   0};
    EXPECT_EQ(WaveHeader({1, 8000}, 800), expected);
}

TEST(WaveHeader, SizesFollowChannelsRateAndFrames) {
    struct Case {
        int channels;
        std::uint32_t rate;
        std::uint64_t frames;
        std::uint32_t riffSize, byteRate, dataSize;
        std::uint16_t blockAlign;
    };
    const Case cases[] = {
        {1, 8000, 800, 1636, 16000, 1600, 2},
        {2, 44100, 44100, 176436, 176400, 176400, 4},
        {2, 96000, 0, 36, 384000, 0, 4},
        {1, 11025, 5512, 11060, 22050, 11024, 2},
    };
    for (const Case& c : cases) {
        const auto h = WaveHeader({c.channels, c.rate}, c.frames);
        EXPECT_EQ(U32At(h, 4), c.riffSize) << c.frames;
        EXPECT_EQ(U16At(h, 22), c.channels) << c.frames;
        EXPECT_EQ(U32At(h, 24), c.rate) << c.frames;
        EXPECT_EQ(U32At(h, 28), c.byteRate) << c.frames;
        EXPECT_EQ(U16At(h, 32), c.blockAlign) << c.frames;
        EXPECT_EQ(U32At(h, 40), c.dataSize) << c.frames;
    }
}

// 24 bits and float: the extensible format with the channel mask and the sub-format's
// GUID, float with a fact chunk; an odd count of sample bytes is padded.
TEST(WaveHeader, ExtensibleFormatFor24BitAndFloat) {
    struct Case {
        WaveFormat format;
        std::uint64_t frames;
        std::size_t headerSize;
        std::uint16_t bits, subFormat;
        std::uint32_t channelMask, fileSize;
    };
    const Case cases[] = {
        {{1, 96000, WaveEncoding::Pcm24}, 3, 68, 24, 1, 0x4, 68 + 9 + 1},
        {{2, 192000, WaveEncoding::Pcm24}, 5, 68, 24, 1, 0x3, 68 + 30},
        {{2, 44100, WaveEncoding::Float32}, 7, 80, 32, 3, 0x3, 80 + 56},
    };
    const std::uint8_t guidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits + c.format.channels);
        const auto h = WaveHeader(c.format, c.frames);
        const std::uint32_t channels = static_cast<std::uint32_t>(c.format.channels);
        ASSERT_EQ(h.size(), c.headerSize);
        EXPECT_EQ(WaveFileSize(c.format, c.frames), c.fileSize);
        EXPECT_EQ(IdAt(h, 0), "RIFF");
        EXPECT_EQ(U32At(h, 4), c.fileSize - 8);
        EXPECT_EQ(IdAt(h, 12), "fmt ");
        EXPECT_EQ(U32At(h, 16), 40u);
        EXPECT_EQ(U16At(h, 20), 0xFFFE);
        EXPECT_EQ(U16At(h, 22), channels);
        EXPECT_EQ(U32At(h, 24), c.format.sampleRate);
        EXPECT_EQ(U32At(h, 28), c.format.sampleRate * channels * c.bits / 8);
        EXPECT_EQ(U16At(h, 32), channels * c.bits / 8);
        EXPECT_EQ(U16At(h, 34), c.bits);
        EXPECT_EQ(U16At(h, 36), 22);
        EXPECT_EQ(U16At(h, 38), c.bits);
        EXPECT_EQ(U32At(h, 40), c.channelMask);
        EXPECT_EQ(U16At(h, 44), c.subFormat);
        EXPECT_TRUE(std::equal(std::begin(guidTail), std::end(guidTail), h.begin() + 46));
        std::size_t at = 60;
        if (c.subFormat == 3) {
            EXPECT_EQ(IdAt(h, at), "fact");
            EXPECT_EQ(U32At(h, at + 4), 4u);
            EXPECT_EQ(U32At(h, at + 8), c.frames);
            at += 12;
        }
        EXPECT_EQ(IdAt(h, at), "data");
        EXPECT_EQ(U32At(h, at + 4), c.frames * channels * c.bits / 8);
    }
}

TEST(WaveHeader, PastTheSizeFieldsIsRf64OrRefusedWithoutIt) {
    // Everything after the RIFF size must stay below 2^32 bytes.
    EXPECT_EQ(MaxWaveFrames({1, 48000}), 2147483629u);
    EXPECT_EQ(MaxWaveFrames({2, 48000}), 1073741814u);
    EXPECT_EQ(MaxWaveFrames({2, 48000, WaveEncoding::Float32}), (0xFFFFFFFFu - 1 - 72) / 8);
    const auto largest = WaveHeader({2, 48000}, MaxWaveFrames({2, 48000}));
    EXPECT_EQ(IdAt(largest, 0), "RIFF");
    EXPECT_EQ(U32At(largest, 4), 4294967292u);

    for (const WaveEncoding encoding : {WaveEncoding::Pcm16, WaveEncoding::Float32}) {
        const WaveFormat format{2, 192000, encoding};
        const std::uint64_t frames = MaxWaveFrames(format) + 1;
        const auto h = WaveHeader(format, frames);
        const std::uint64_t dataSize = frames * 2 * static_cast<std::uint64_t>(BytesPerSample(encoding));
        EXPECT_EQ(IdAt(h, 0), "RF64");
        EXPECT_EQ(U32At(h, 4), 0xFFFFFFFFu);
        EXPECT_EQ(IdAt(h, 8), "WAVE");
        EXPECT_EQ(IdAt(h, 12), "ds64");
        EXPECT_EQ(U32At(h, 16), 28u);
        EXPECT_EQ(U64At(h, 20), h.size() - 8 + dataSize);
        EXPECT_EQ(U64At(h, 28), dataSize);
        EXPECT_EQ(U64At(h, 36), frames);
        EXPECT_EQ(U32At(h, 44), 0u);
        EXPECT_EQ(IdAt(h, 48), "fmt ");
        EXPECT_EQ(IdAt(h, h.size() - 8), "data");
        EXPECT_EQ(U32At(h, h.size() - 4), 0xFFFFFFFFu);
        EXPECT_EQ(WaveFileSize(format, frames), h.size() + dataSize);

        WaveFormat refusing = format;
        refusing.rf64 = false;
        EXPECT_NO_THROW(WaveHeader(refusing, frames - 1));
        EXPECT_THROW(WaveHeader(refusing, frames), WaveFormatError);
    }
    EXPECT_THROW(WaveHeader({3, 48000}, 10), WaveFormatError);
    EXPECT_THROW(WaveHeader({1, 0}, 10), WaveFormatError);
    EXPECT_THROW(WaveHeader({2, 1u << 22}, 10), WaveFormatError);
    EXPECT_THROW(WaveHeader({2, 48000}, UINT64_MAX / 2), WaveFormatError);
}

class WaveFileWriterTest : public ::testing::Test {
protected:
    TempDir dir;
    const std::filesystem::path path = dir / "out.wav";
};

TEST_F(WaveFileWriterTest, WritesHeaderThenSamplesLowByteFirst) {
    WaveFileWriter writer(path, {2, 44100}, 3);
    const std::vector<std::int16_t> first = {1, -1, 0x1234, -32768};
    const std::vector<std::int16_t> second = {32767, 0};
    writer.write(first);
    writer.write(second);
    writer.close();

    const auto bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    const auto header = WaveHeader({2, 44100}, 3);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    const std::vector<std::uint8_t> samples(bytes.begin() + 44, bytes.end());
    EXPECT_EQ(samples, (std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F,
                                                  0x00, 0x00}));
}

TEST_F(WaveFileWriterTest, FloatAnd24BitSamplesGoAfterTheirHeaderWithThePadByte) {
    {
        WaveFileWriter writer(path, {2, 48000, WaveEncoding::Float32}, 2);
        const std::vector<std::int16_t> wrong = {1, 2};
        EXPECT_THROW(writer.write(wrong), std::logic_error) << "16-bit samples into a float file";
        const std::vector<float> samples = {0.5f, -1.0f, 0.0f, 1.0f};
        writer.write(samples);
        writer.close();
        const auto bytes = FileBytes(path);
        ASSERT_EQ(bytes.size(), 80u + 16u);
        float read[4];
        std::memcpy(read, bytes.data() + 80, sizeof read);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), read));
    }
    WaveFileWriter writer(path, {1, 96000, WaveEncoding::Pcm24}, 3);
    const std::vector<std::uint8_t> frames = {0x01, 0x02, 0x03, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80};
    EXPECT_THROW(writer.write(std::span(frames).first(4)), std::logic_error) << "part of a frame";
    writer.write(frames);
    writer.close();
    const auto bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 68u + 9u + 1u);
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), bytes.begin() + 68));
    EXPECT_EQ(bytes.back(), 0);
}

// "-" is the standard output: the whole file as a stream; a reader that went away is a
// file error, not the end of the process.
TEST_F(WaveFileWriterTest, StandardOutputTakesTheFileAsAStream) {
    const auto written = platform::test::RunInChild([&] {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        WaveFileWriter writer(kStandardOutputPath, {1, 8000}, 2);
        const std::vector<std::int16_t> samples = {7, -7};
        writer.write(samples);
        writer.close();
        return std::string("written");
    });
    EXPECT_EQ(written.result, "written");
    const auto bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 48u);
    const auto header = WaveHeader({1, 8000}, 2);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));

    const auto broken = platform::test::RunInChild([&] {
        int pipe[2];
        if (::pipe(pipe) != 0) return std::string("no pipe");
        ::close(pipe[0]);
        ::dup2(pipe[1], STDOUT_FILENO);
        try {
            WaveFileWriter writer(kStandardOutputPath, {2, 44100}, 44100);
            writer.write(std::vector<std::int16_t>(2 * 44100, 3));
            writer.close();
            return std::string("written");
        } catch (const platform::FileError& error) {
            return error.cause();
        }
    });
    EXPECT_EQ(broken.signal, 0);
    EXPECT_EQ(broken.result, "Broken pipe");
}

TEST_F(WaveFileWriterTest, LongFileCrossesManyBufferFillsIntact) {
    constexpr std::uint64_t kFrames = 300000;  // a few times the buffer
    WaveFileWriter writer(path, {1, 48000}, kFrames);
    std::vector<std::int16_t> block(1000);
    for (std::uint64_t done = 0; done < kFrames; done += block.size()) {
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::int16_t>(done + i);
        writer.write(block);
    }
    writer.close();

    const auto bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 44 + 2 * kFrames);
    for (std::uint64_t i = 0; i < kFrames; i += 997) {
        const auto sample = static_cast<std::uint16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
        ASSERT_EQ(sample, static_cast<std::uint16_t>(i)) << i;
    }
}

TEST_F(WaveFileWriterTest, ReplacesAnExistingLongerFile) {
    WriteBytes(path, std::string(5000, 'x'));
    WaveFileWriter writer(path, {1, 8000}, 0);
    writer.close();
    const auto bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[4], 36);
}

TEST_F(WaveFileWriterTest, NullDeviceTakesAWholeFile) {
    WaveFileWriter writer("/dev/null", {2, 44100}, 44100);
    const std::vector<std::int16_t> block(2 * 44100, 7);
    writer.write(block);
    EXPECT_NO_THROW(writer.close());
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
}

// The export waits for the disk only where an old file could be lost; other saves always do.
TEST_F(WaveFileWriterTest, FlushesToTheDiskOnlyWhenItReplacesAFile) {
    const auto flushesOf = [](const std::function<void()>& save) {
        const int before = fsyncCalls;
        save();
        return fsyncCalls - before;
    };
    const auto exportTo = [](const std::filesystem::path& target) {
        return [target] {
            WaveFileWriter writer(target, {1, 8000}, 2);
            writer.write(std::vector<std::int16_t>{1, 2});
            writer.close();
        };
    };
    EXPECT_EQ(flushesOf(exportTo(path)), 0) << "a new file";
    EXPECT_EQ(flushesOf(exportTo("/dev/null")), 0);
    EXPECT_EQ(flushesOf(exportTo(path)), 2) << "the file and its folder, before the old file goes";
    EXPECT_EQ(FileBytes(path).size(), 48u);
    EXPECT_EQ(flushesOf([&] { platform::WriteFileAtomically(dir / "new.qvx", std::string("x")); }), 2)
        << "a preset or settings save";
}

TEST_F(WaveFileWriterTest, UnwritablePathAndFullDiskAreFileErrorsThatKeepTheOldFile) {
    EXPECT_THROW(WaveFileWriter(dir / "missing" / "out.wav", {1, 8000}, 1), platform::FileError);

    platform::test::SmallFileSystem small(dir / "small", 256 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const auto target = dir / "small" / "out.wav";
    WriteBytes(target, std::string(100000, 'p'));
    const auto previous = FileBytes(target);
    try {
        WaveFileWriter full(target, {2, 44100}, 44100);
        const std::vector<std::int16_t> second(2 * 44100, 7);
        full.write(second);
        full.close();
        FAIL() << "writing beyond a full file system succeeded";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.cause(), "No space left on device");
    }
    EXPECT_EQ(FileBytes(target), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "small"), {}), 1);
}

// A failure of the writer thread (here the process's file size limit, which the
// disk reservation does not meet) reaches the caller as the file error, and the
// previous file stays with nothing beside it.
TEST_F(WaveFileWriterTest, FailedPieceIsThrownToTheCallerAndKeepsTheOldFile) {
    WriteBytes(path, "the previous export");
    const platform::test::ChildOutcome outcome = platform::test::RunInChild([&] {
        const rlimit limit{3 * 1024 * 1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WaveFileWriter writer(path, {2, 44100}, 2'000'000);
            const std::vector<std::int16_t> block(2 * 100'000, 3);
            for (int i = 0; i < 20; ++i) writer.write(block);
            writer.close();
            return std::string("written");
        } catch (const platform::FileError& error) {
            return error.cause();
        }
    });
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.result, "File too large");
    const std::string kept = "the previous export";
    EXPECT_EQ(FileBytes(path), std::vector<std::uint8_t>(kept.begin(), kept.end()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(WaveFileWriterTest, RefusedLengthCreatesNoFile) {
    EXPECT_THROW(WaveFileWriter(path, {2, 44100, WaveEncoding::Pcm16, false}, MaxWaveFrames({2, 44100}) + 1),
                 WaveFormatError);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WaveFileWriterTest, FrameCountMustMatchTheHeader) {
    WaveFileWriter writer(path, {2, 8000}, 2);
    const std::vector<std::int16_t> oneFrame = {1, 2};
    const std::vector<std::int16_t> halfFrame = {1};
    const std::vector<std::int16_t> twoFrames = {1, 2, 3, 4};
    EXPECT_THROW(writer.write(halfFrame), std::logic_error);
    writer.write(oneFrame);
    EXPECT_THROW(writer.write(twoFrames), std::logic_error);
    EXPECT_THROW(writer.close(), std::logic_error);
    writer.write(oneFrame);
    EXPECT_EQ(writer.framesWritten(), 2u);
    writer.close();
    EXPECT_EQ(FileBytes(path).size(), 44u + 8u);
}

TEST_F(WaveFileWriterTest, CancelOrErrorKeepsThePreviousFileAndLeavesNothingElse) {
    for (const bool previous : {false, true}) {
        SCOPED_TRACE(previous ? "replacing a file" : "a new file");
        if (previous) WriteBytes(path, "the previous export");
        {
            WaveFileWriter cancelled(path, {1, 8000}, 10);
            const std::vector<std::int16_t> some(5, 1);
            cancelled.write(some);
            cancelled.discard();
        }
        {
            WaveFileWriter failed(path, {1, 8000}, 10);
            const std::vector<std::int16_t> some(5, 1);
            failed.write(some);
        }  // gone without close, as after an error
        EXPECT_EQ(std::filesystem::exists(path), previous);
        const std::string kept = "the previous export";
        if (previous) {
            EXPECT_EQ(FileBytes(path), std::vector<std::uint8_t>(kept.begin(), kept.end()));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}),
                  previous ? 1 : 0);
    }
}

}  // namespace
}  // namespace qvx::storage
