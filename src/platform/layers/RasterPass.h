#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Drawing into one image row by row, shared among the calling thread and a few helper threads.
//
// Work added to a pass waits until the pass is drawn (draw(), or its end), and then all of it is
// drawn in one parallel sweep: a frame's planes, fills and text wake the helpers once, not once
// each. The rows are drawn in bands; in each band every piece of work draws its rows of the band
// in the order the pieces were added, and a piece only touches the target's rows it is given, so
// the pixels are those of drawing the pieces one after another. Until then the target must not be drawn into
// otherwise, and what the pieces read must stay as it is (a piece keeps what it reads alive itself).
class RasterPass {
public:
    // Draws row y.
    using RowWork = std::function<void(int y)>;
    // Draws rows [y0, y1] (drawing that costs much to set up for each row: text).
    using BandWork = std::function<void(int y0, int y1)>;

    RasterPass() = default;
    ~RasterPass();
    RasterPass(const RasterPass&) = delete;
    RasterPass& operator=(const RasterPass&) = delete;

    // Adds work on rows [y0, y1] of `width` pixels each to `pass`, or, without one, draws them now.
    static void add(RasterPass* pass, int y0, int y1, int width, RowWork work);
    // The same for work that draws a band of rows at a time.
    static void addBands(RasterPass* pass, int y0, int y1, int width, BandWork work);

    // Changes with every piece added and every draw: while it stays the same, the piece added last
    // is still the last and not yet drawn.
    std::uint64_t stamp() const { return stamp_; }
    // Widens the rows of the piece added last to take in [y0, y1], for work on `width` pixels more.
    void widenLast(int y0, int y1, int width);

    // Draws what was added, and empties the pass.
    void draw();
    // Draws rows [y0, y1] of what was added, on this thread, now (before other drawing into those
    // rows); the rest of each piece is drawn with the pass.
    void drawRowsNow(int y0, int y1);

private:
    struct Piece {
        int y0 = 0, y1 = 0;
        RowWork rows; // or
        BandWork bands;
        std::vector<std::pair<int, int>> drawn; // rows drawn ahead of the pass
        void drawBand(int from, int to) const;
        void drawRange(int from, int to) const;
    };
    static void add(RasterPass* pass, Piece piece, int width);
    std::vector<Piece> pieces_;
    std::int64_t pixels_ = 0;
    std::uint64_t stamp_ = 0;
};

} // namespace platform
