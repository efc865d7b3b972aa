#include "storage/wave_file.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/standard_output.h"

namespace qvx::storage {

// Where the bytes go: a file that replaces the one at the path, or the standard output.
class WaveFileWriter::Target {
public:
    virtual ~Target() = default;
    virtual void reserve(std::uint64_t bytes) = 0;
    virtual void write(std::span<const std::byte> bytes) = 0;
    virtual void writeBehind() noexcept {}
    virtual void commit() {}
    virtual void discard() noexcept {}
};

namespace {

class ReplacedFile : public WaveFileWriter::Target {
public:
    // A new file has nothing older to lose: it is flushed to the disk only when it replaces one.
    explicit ReplacedFile(const std::filesystem::path& path)
        : file_(path, {.nullDeviceWritable = true, .syncNewFile = false}) {}
    void reserve(std::uint64_t bytes) override { file_.reserve(bytes); }
    void write(std::span<const std::byte> bytes) override { file_.write(bytes); }
    void writeBehind() noexcept override { file_.writeBehind(); }
    void commit() override { file_.commit(); }
    void discard() noexcept override { file_.discard(); }

private:
    platform::FileReplacement file_;
};

class StreamedFile : public WaveFileWriter::Target {
public:
    void reserve(std::uint64_t) override {}
    void write(std::span<const std::byte> bytes) override { output_.write(bytes); }

private:
    platform::StandardOutput output_;
};

std::unique_ptr<WaveFileWriter::Target> TargetAt(const std::filesystem::path& path) {
    if (path == kStandardOutputPath) return std::make_unique<StreamedFile>();
    return std::make_unique<ReplacedFile>(path);
}

constexpr std::size_t kPieceSize = 1024 * 1024;  // [bytes] written at a time
constexpr std::size_t kPiecesInFlight = 4;       // filled pieces waiting for the writer at most

// Refuses a format or length the header cannot hold before the file is touched.
std::filesystem::path Checked(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames) {
    CheckWaveFormat(format, frames);
    return path;
}

}  // namespace

// The pieces and the writer thread: the caller's thread takes free pieces and hands filled
// ones over; the writer thread writes them in order and returns them. The first failure
// stops the writing and is thrown to the caller's thread.
class WaveFileWriter::Pieces {
public:
    explicit Pieces(Target& file) : file_(file) {
        thread_ = std::thread([this] { run(); });
    }
    ~Pieces() { stop(); }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    // A free piece: a new one while there are fewer than the most in flight (a short file
    // needs only a few), else once the writer gives one back.
    std::uint8_t* take() {
        std::unique_lock lock(mutex_);
        if (free_.empty() && storage_.size() < kPiecesInFlight + 1) {
            storage_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kPieceSize));
            return storage_.back().get();
        }
        changed_.wait(lock, [&] { return !free_.empty() || error_; });
        rethrow(lock);
        std::uint8_t* piece = free_.back();
        free_.pop_back();
        return piece;
    }

    void handOver(std::uint8_t* piece, std::size_t size) {
        std::unique_lock lock(mutex_);
        rethrow(lock);
        filled_.push_back({piece, size});
        changed_.notify_all();
    }

    // Waits until every handed piece is written; throws the first failure.
    void finish() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return (filled_.empty() && !writing_) || error_; });
        rethrow(lock);
    }

    // Ends the thread; pieces not yet written are dropped.
    void stop() noexcept {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Filled {
        std::uint8_t* piece;
        std::size_t size;
    };

    void rethrow(std::unique_lock<std::mutex>&) const {
        if (error_) std::rethrow_exception(error_);
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !filled_.empty() || stopping_; });
            if (stopping_ || error_) return;
            const Filled next = filled_.front();
            filled_.pop_front();
            writing_ = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                file_.write(std::as_bytes(std::span(next.piece, next.size)));
                file_.writeBehind();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            writing_ = false;
            free_.push_back(next.piece);
            if (error) error_ = error;
            changed_.notify_all();
            if (error_) return;
        }
    }

    Target& file_;
    std::vector<std::unique_ptr<std::uint8_t[]>> storage_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t*> free_;
    std::deque<Filled> filled_;
    bool writing_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

WaveFileWriter::WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames)
    : format_(format), frames_(frames), file_(TargetAt(Checked(path, format, frames))) {
    file_->reserve(WaveFileSize(format, frames));
    pieces_ = std::make_unique<Pieces>(*file_);
    append(WaveHeader(format, frames));
}

// The thread ends before the file is dropped.
WaveFileWriter::~WaveFileWriter() { pieces_.reset(); }

// The samples lie in memory low byte first, as the file holds them.
static_assert(std::endian::native == std::endian::little);

void WaveFileWriter::write(std::span<const std::int16_t> interleaved) {
    writeSamples(std::as_bytes(interleaved), WaveEncoding::Pcm16);
}

void WaveFileWriter::write(std::span<const float> interleaved) {
    writeSamples(std::as_bytes(interleaved), WaveEncoding::Float32);
}

void WaveFileWriter::write(std::span<const std::uint8_t> frames) {
    writeSamples(std::as_bytes(frames), format_.encoding);
}

void WaveFileWriter::writeSamples(std::span<const std::byte> bytes, WaveEncoding encoding) {
    if (closed_) throw std::logic_error("WAVE file written after it was closed");
    if (encoding != format_.encoding) throw std::logic_error("WAVE samples of another encoding");
    const auto frameBytes = static_cast<std::size_t>(format_.channels * BytesPerSample(format_.encoding));
    if (bytes.size() % frameBytes != 0) throw std::logic_error("WAVE block does not hold whole frames");
    const std::uint64_t frames = bytes.size() / frameBytes;
    if (frames > frames_ - framesWritten_)
        throw std::logic_error("more WAVE frames written than the header announces");
    append({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    framesWritten_ += frames;
}

void WaveFileWriter::close() {
    if (framesWritten_ != frames_)
        throw std::logic_error("WAVE file closed before all announced frames were written");
    const std::uint64_t dataSize =
        frames_ * static_cast<std::uint64_t>(format_.channels * BytesPerSample(format_.encoding));
    if (dataSize & 1) append(std::array<std::uint8_t, 1>{0});  // the pad byte of an odd chunk
    handOver();
    pieces_->finish();
    pieces_->stop();
    file_->commit();
    closed_ = true;
}

void WaveFileWriter::discard() {
    pieces_->stop();
    file_->discard();
    closed_ = true;
}

void WaveFileWriter::append(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        if (!piece_) piece_ = pieces_->take();
        const std::size_t count = std::min(bytes.size(), kPieceSize - buffered_);
        std::memcpy(piece_ + buffered_, bytes.data(), count);
        buffered_ += count;
        bytes = bytes.subspan(count);
        if (buffered_ == kPieceSize) handOver();
    }
}

void WaveFileWriter::handOver() {
    if (!piece_) return;
    // A failed piece is not offered again.
    std::uint8_t* piece = std::exchange(piece_, nullptr);
    pieces_->handOver(piece, std::exchange(buffered_, 0));
}

}  // namespace qvx::storage
