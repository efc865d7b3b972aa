#include "engine/render_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/block_kernel.h"
#include "engine/channel_step.h"
#include "engine/cpu_count.h"
#include "engine/settings_model.h"

namespace qvx::engine {

namespace {

constexpr std::uint64_t kThreadedFromBytes = 1 << 20;  // shorter runs render on the caller's thread
// A slice of a threaded run, what the writer takes at a time: a sixteenth of the run, so
// that a short run still gives every thread several, within these bounds.
constexpr std::uint64_t kLeastSliceBytes = 1 << 16;
constexpr std::uint64_t kMostSliceBytes = 1 << 20;
constexpr int32_t kSerialBlockBytes = 1 << 16;  // a block rendered on the caller's thread, small enough
                                                // to be copied on from the cache
// Beyond eight render threads the serial chain pass and the writer set the pace.
constexpr int kMostThreads = 8;

// ---- The noise generator at a later counter.

// x -> a x + c applied n times, modulo 2^32.
uint32_t JumpRandom(uint32_t x, std::uint64_t n) {
    uint32_t a = 134775813u, c = 1u;  // the step applied 2^k times
    uint32_t jumpA = 1u, jumpC = 0u;  // the steps gathered so far
    for (; n != 0; n >>= 1) {
        if (n & 1) {
            jumpA *= a;
            jumpC = jumpC * a + c;
        }
        c *= a + 1;
        a *= a;
    }
    return jumpA * x + jumpC;
}

int RowBits(int row) { return std::countr_one(static_cast<uint32_t>(detail::kPinkRows[row - 1].mask)); }

// Counters n in [0, x) with n AND mask = value of pink row `row` (1-12).
std::int64_t RenewalsBelow(int row, std::int64_t x) {
    const std::int64_t value = detail::kPinkRows[row - 1].value;
    return x > value ? ((x - value - 1) >> RowBits(row)) + 1 : 0;
}

// Pink rows 1-12 renewed at counter n, and those among them before `row`.
int DueRows(std::int64_t n, int before = 13) {
    int due = 0;
    for (int row = 1; row < before; ++row)
        due += (n & detail::kPinkRows[row - 1].mask) == detail::kPinkRows[row - 1].value;
    return due;
}

// Which channels draw noise, in their drawing order within a frame.
struct NoiseChannels {
    bool pink[2] = {false, false};
    bool noise[2] = {false, false};

    explicit NoiseChannels(const RenderSettings& settings) {
        const int waves[2] = {settings.switches.left.waveform, settings.switches.right.waveform};
        for (int c = 0; c < (settings.stereo ? 2 : 1); ++c) {
            pink[c] = waves[c] == PINK;
            noise[c] = pink[c] || waves[c] == WHITE;
        }
    }

    // Draws of frames with counters in [from, to).
    std::uint64_t drawsBetween(std::int64_t from, std::int64_t to) const {
        std::uint64_t draws = 0;
        for (int c = 0; c < 2; ++c) {
            if (!noise[c]) continue;
            draws += static_cast<std::uint64_t>(to - from);
            if (pink[c])
                for (int row = 1; row < 13; ++row)
                    draws += static_cast<std::uint64_t>(RenewalsBelow(row, to) - RenewalsBelow(row, from));
        }
        return draws;
    }

    // The draws of frame n before the last pink channel's row `row` (0-12) is renewed.
    std::uint64_t drawsBeforeRow(std::int64_t n, int row) const {
        const int lastPink = pink[1] ? 1 : 0;
        std::uint64_t draws = 0;
        if (lastPink == 1 && noise[0]) draws += pink[0] ? 1 + DueRows(n) : 1;
        return draws + (row == 0 ? 0 : 1 + DueRows(n, row));
    }
};

// The noise generator and pink rows at counter `to` of a run that stood at `from` with
// `start`'s noise fields.
void JumpNoise(const EngineState& start, const RenderSettings& settings, std::int64_t from, std::int64_t to,
               EngineState& at) {
    const NoiseChannels channels(settings);
    at.randomState = JumpRandom(start.randomState, channels.drawsBetween(from, to));
    at.pinkRows = start.pinkRows;
    if (!channels.pink[0] && !channels.pink[1]) return;
    for (int row = 0; row < 13; ++row) {
        // The last counter below `to` that renewed the row.
        const std::int64_t period = row == 0 ? 1 : std::int64_t{1} << RowBits(row);
        const std::int64_t value = row == 0 ? 0 : detail::kPinkRows[row - 1].value;
        if (to - 1 < value) continue;
        const std::int64_t last = (to - 1 - value) / period * period + value;
        if (last < from) continue;
        const std::uint64_t draw = channels.drawsBetween(from, last) + channels.drawsBeforeRow(last, row) + 1;
        at.pinkRows[static_cast<size_t>(row)] =
            static_cast<float>(JumpRandom(start.randomState, draw) * 0x1p-32);
    }
}

}  // namespace

// The threads of a long run: a planner steps the serial chains to each slice's start,
// workers render slices into a ring of blocks, next() takes them in order.
class RenderStream::Workers {
public:
    Workers(const EngineState& state, const RenderSettings& settings, std::uint64_t frames, Plan plan)
        : settings_(settings), frames_(frames), plan_(plan),
          slices_((frames + static_cast<std::uint64_t>(plan.blockFrames) - 1) /
                  static_cast<std::uint64_t>(plan.blockFrames)),
          starts_(slices_), slots_(static_cast<size_t>(2 * plan.threads)) {
        const size_t bytes =
            static_cast<size_t>(plan.blockFrames) * static_cast<size_t>(FrameBytes(settings));
        for (Slot& slot : slots_) slot.samples = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        threads_.emplace_back([this, state] { planSlices(state); });
        for (int i = 0; i < plan.threads; ++i) threads_.emplace_back([this] { work(); });
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Slice i once rendered; the state after it goes to `state`. The block of slice
    // i - 1 is given back. Meanwhile the caller renders slices too, so that a worker
    // the system holds up does not hold up the run.
    std::span<const std::uint8_t> take(std::uint64_t i, EngineState& state) {
        std::unique_lock lock(mutex_);
        released_ = i;
        changed_.notify_all();
        Slot& slot = slotOf(i);
        while (!(slot.ready && slot.slice == i)) {
            if (!renderOne(lock)) changed_.wait(lock);
        }
        state = slot.end;
        return {slot.samples.get(),
                static_cast<size_t>(slot.frames) * static_cast<size_t>(FrameBytes(settings_))};
    }

private:
    struct Slot {
        std::unique_ptr<std::uint8_t[]> samples;
        EngineState end;
        std::uint64_t slice = 0;
        int32_t frames = 0;
        bool ready = false;
    };

    Slot& slotOf(std::uint64_t slice) { return slots_[slice % slots_.size()]; }

    int32_t framesOf(std::uint64_t slice) const {
        return static_cast<int32_t>(
            std::min<std::uint64_t>(plan_.blockFrames, frames_ - slice * plan_.blockFrames));
    }

    void planSlices(EngineState s) {
        const EngineState start = s;
        const std::int64_t from = start.sampleCounter;
        for (std::uint64_t i = 0; i < slices_; ++i) {
            const std::int64_t counter = from + static_cast<std::int64_t>(i) * plan_.blockFrames;
            s.sampleCounter = static_cast<int32_t>(counter);
            s.ditherFrame = start.ditherFrame + static_cast<std::uint64_t>(counter - from);
            JumpNoise(start, settings_, from, counter, s);
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                starts_[i] = s;
                planned_ = i + 1;
            }
            changed_.notify_all();
            detail::AdvanceChains(s, settings_, framesOf(i));
        }
    }

    bool canTake() const { return next_ < slices_ && next_ < planned_ && next_ < released_ + slots_.size(); }

    // Renders the next slice whose start is known and whose block is free; false if
    // there is none now. Called and returns with the lock held.
    bool renderOne(std::unique_lock<std::mutex>& lock) {
        if (stopping_ || !canTake()) return false;
        const std::uint64_t i = next_++;
        EngineState s = starts_[i];
        Slot& slot = slotOf(i);
        lock.unlock();
        const int32_t frames = framesOf(i);
        RenderFrames(s, settings_, slot.samples.get(), frames);
        lock.lock();
        slot.end = s;
        slot.slice = i;
        slot.frames = frames;
        slot.ready = true;
        changed_.notify_all();
        return true;
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (!stopping_ && next_ < slices_) {
            if (!renderOne(lock)) changed_.wait(lock);
        }
    }

    const RenderSettings settings_;
    const std::uint64_t frames_;
    const Plan plan_;
    const std::uint64_t slices_;
    std::vector<EngineState> starts_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t planned_ = 0;   // slices whose start state is known
    std::uint64_t next_ = 0;      // the next slice a worker takes
    std::uint64_t released_ = 0;  // slices below this have been taken and their blocks given back
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

RenderStream::Plan RenderStream::planFor(int32_t frameBytes, std::uint64_t frames) {
    const std::uint64_t bytes = frames * static_cast<std::uint64_t>(frameBytes);
    const int cores = UsableCpuCount();
    if (cores < 2 || bytes < kThreadedFromBytes) return {kSerialBlockBytes / frameBytes, 0};
    const std::uint64_t sliceBytes = std::clamp(bytes / 16, kLeastSliceBytes, kMostSliceBytes) / 4096 * 4096;
    return {static_cast<int32_t>(sliceBytes / static_cast<std::uint64_t>(frameBytes)),
            std::min(cores - 1, kMostThreads)};
}

RenderStream::RenderStream(EngineState& state, const RenderSettings& settings, std::uint64_t frames)
    : RenderStream(state, settings, frames, planFor(FrameBytes(settings), frames)) {}

RenderStream::RenderStream(EngineState& state, const RenderSettings& settings, std::uint64_t frames,
                           Plan plan)
    : state_(state), settings_(settings), frames_(frames), plan_(plan) {
    // Slices start at counters that the frame counter holds without wrapping.
    const bool counterFits =
        state.sampleCounter >= 0 && frames <= std::uint64_t{INT32_MAX} - state.sampleCounter;
    if (plan_.threads > 0 && counterFits)
        workers_ = std::make_unique<Workers>(state, settings, frames, plan_);
    else  // no larger than the run: a short render touches no more memory than it needs
        block_ = std::make_unique_for_overwrite<std::uint8_t[]>(
            static_cast<size_t>(std::min<std::uint64_t>(plan_.blockFrames, frames)) *
            static_cast<size_t>(FrameBytes(settings)));
}

RenderStream::~RenderStream() = default;

std::span<const std::uint8_t> RenderStream::next() {
    if (done_ >= frames_) return {};
    const std::uint64_t slice = done_ / static_cast<std::uint64_t>(plan_.blockFrames);
    const auto frameBytes = static_cast<size_t>(FrameBytes(settings_));
    std::span<const std::uint8_t> block;
    if (workers_) {
        block = workers_->take(slice, state_);
    } else {
        const auto count = static_cast<int32_t>(std::min<std::uint64_t>(plan_.blockFrames, frames_ - done_));
        RenderFrames(state_, settings_, block_.get(), count);
        block = {block_.get(), static_cast<size_t>(count) * frameBytes};
    }
    done_ += block.size() / frameBytes;
    return block;
}

}  // namespace qvx::engine
