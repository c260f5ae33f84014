#include "platform/layers/RasterPass.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The rows of one parallel sweep, claimed a band at a time by the calling thread and its helpers.
// Bands are small: the calling thread waits at the end only for the bands its helpers have begun,
// and a helper that the loaded machine stops in the middle of one holds up the frame by less.
struct Bands {
    static constexpr int kRows = 16;
    int y0 = 0, y1 = 0, count = 0;
    std::atomic<int> next { 0 };
    std::atomic<int> done { 0 };
    std::mutex mutex;
    std::condition_variable finished;
    const std::function<void(int, int)>* work = nullptr;

    // Draws bands until none is left to claim.
    void run()
    {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            const int from = y0 + i * kRows;
            const int to = std::min(y1, from + kRows - 1);
            (*work)(from, to);
            if (done.fetch_add(1) + 1 == count) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }
};

// The threads that draw bands beside the calling thread. They are made once and never end: the fonts
// they make to draw text belong to them and stay theirs from frame to frame (and a thread that
// ended as the process ends, after the library's per-thread storage is gone, would leave its font
// cache behind).
class Helpers {
public:
    static Helpers& shared()
    {
        static Helpers* const helpers = new Helpers();
        return *helpers;
    }
    int count() const { return count_; }

    // Lets `n` helpers join the sweep.
    void help(const std::shared_ptr<Bands>& bands, int n)
    {
        {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < n; ++i)
                sweeps_.push_back(bands);
        }
        for (int i = 0; i < n; ++i)
            wake_.notify_one();
    }

private:
    Helpers()
    {
        const int processors = int(std::thread::hardware_concurrency());
        count_ = std::clamp(processors / 2 - 1, 0, 3);
        for (int i = 0; i < count_; ++i)
            std::thread([this] { run(); }).detach();
    }

    void run()
    {
        for (;;) {
            std::shared_ptr<Bands> bands;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !sweeps_.empty(); });
                bands = std::move(sweeps_.front());
                sweeps_.pop_front();
            }
            // A sweep its caller has already finished has no band left to claim.
            bands->run();
        }
    }

    int count_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Bands>> sweeps_;
};

// Rows in bands shared between this thread and a few helpers. This thread takes bands too and
// waits only for bands a helper has already begun, so busy helpers cannot stall it. Waking a
// helper costs about as much as writing a few tens of thousands of pixels: a small area (a label,
// a button) gets fewer helpers or none. `pixels` is what the rows hold in all.
void forEachBandInParallel(int y0, int y1, std::int64_t pixels, const std::function<void(int, int)>& drawBand)
{
    const int rows = y1 - y0 + 1;
    if (rows <= 0)
        return;
    auto bands = std::make_shared<Bands>();
    bands->y0 = y0;
    bands->y1 = y1;
    bands->count = (rows + Bands::kRows - 1) / Bands::kRows;
    bands->work = &drawBand;
    constexpr std::int64_t kPixelsPerHelper = 128 * 1024;
    const int worth = int(std::min<std::int64_t>(pixels / kPixelsPerHelper, 3));
    Helpers& helpers = Helpers::shared();
    const int joining = std::min({ bands->count - 1, helpers.count(), worth });
    if (joining > 0)
        helpers.help(bands, joining);
    bands->run();
    std::unique_lock lock(bands->mutex);
    bands->finished.wait(lock, [&] { return bands->done.load() == bands->count; });
}

} // namespace

RasterPass::~RasterPass()
{
    draw();
}

void RasterPass::Piece::drawBand(int from, int to) const
{
    from = std::max(from, y0);
    to = std::min(to, y1);
    // Rows drawn ahead are left out: what the piece's rows hold now was drawn over them since.
    for (int y = from; y <= to;) {
        int end = to;
        bool ahead = false;
        for (const auto& [first, last] : drawn) {
            if (y >= first && y <= last) {
                ahead = true;
                y = last + 1;
                break;
            }
            if (first > y)
                end = std::min(end, first - 1);
        }
        if (ahead)
            continue;
        drawRange(y, end);
        y = end + 1;
    }
}

void RasterPass::Piece::drawRange(int from, int to) const
{
    if (to < from)
        return;
    if (bands) {
        bands(from, to);
        return;
    }
    for (int y = from; y <= to; ++y)
        rows(y);
}

void RasterPass::add(RasterPass* pass, int y0, int y1, int width, RowWork work)
{
    add(pass, Piece { y0, y1, std::move(work), {} }, width);
}

void RasterPass::addBands(RasterPass* pass, int y0, int y1, int width, BandWork work)
{
    add(pass, Piece { y0, y1, {}, std::move(work) }, width);
}

void RasterPass::add(RasterPass* pass, Piece piece, int width)
{
    if (piece.y1 < piece.y0 || width <= 0)
        return;
    const std::int64_t pixels = std::int64_t(piece.y1 - piece.y0 + 1) * width;
    if (!pass) {
        forEachBandInParallel(
            piece.y0, piece.y1, pixels, [&piece](int from, int to) { piece.drawBand(from, to); });
        return;
    }
    pass->pieces_.push_back(std::move(piece));
    pass->pixels_ += pixels;
    ++pass->stamp_;
}

void RasterPass::drawRowsNow(int y0, int y1)
{
    // What was added so far is not to grow: rows of it are drawn.
    ++stamp_;
    for (Piece& piece : pieces_) {
        const int from = std::max(y0, piece.y0), to = std::min(y1, piece.y1);
        if (to < from)
            continue;
        piece.drawBand(from, to);
        piece.drawn.emplace_back(from, to);
    }
}

void RasterPass::widenLast(int y0, int y1, int width)
{
    if (pieces_.empty() || y1 < y0 || width <= 0)
        return;
    Piece& last = pieces_.back();
    last.y0 = std::min(last.y0, y0);
    last.y1 = std::max(last.y1, y1);
    pixels_ += std::int64_t(y1 - y0 + 1) * width;
}

void RasterPass::draw()
{
    if (pieces_.empty())
        return;
    ++stamp_;
    // Taken out first: what the pieces do cannot add to the sweep under way.
    std::vector<Piece> pieces;
    pieces.swap(pieces_);
    const std::int64_t pixels = pixels_;
    pixels_ = 0;
    int y0 = pieces.front().y0, y1 = pieces.front().y1;
    for (const Piece& piece : pieces) {
        y0 = std::min(y0, piece.y0);
        y1 = std::max(y1, piece.y1);
    }
    forEachBandInParallel(y0, y1, pixels, [&pieces](int from, int to) {
        for (const Piece& piece : pieces)
            piece.drawBand(from, to);
    });
    // The vector's room is kept for the next frame's pieces.
    pieces.clear();
    if (pieces_.empty())
        pieces_.swap(pieces);
}

} // namespace platform
