/*
 * Cuts the page into up to three boxes, deals the views into them in order, and gives each view a
 * strip of its box. Control runs from layoutForViews to layoutViewsWithinBox for each box in use,
 * and from there to layoutViewsInRow, which enters the frames in framesForViews_. The helpers only
 * add to that map, so they rely on layoutForViews having emptied it first.
 */
#include "layout/TSThreeBoxLayout.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"

#include <algorithm>
#include <cmath>

// Each row of the table sums to its index, and from three views on the extra ones go to the later
// boxes first: 4 gives 1, 1, 2 and 7 gives 2, 2, 3. Beyond 8 all three counts are zero.
std::array<std::size_t, 3> TSThreeBoxLayout::dealForViewCount(std::size_t n)
{
    static constexpr std::array<std::array<std::size_t, 3>, 9> table { { { 0, 0, 0 }, { 1, 0, 0 },
        { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 2, 2 }, { 2, 2, 2 }, { 2, 2, 3 }, { 2, 3, 3 } } };
    return n < table.size() ? table[n] : std::array<std::size_t, 3> { 0, 0, 0 };
}

std::optional<TSFramesForViews> TSThreeBoxLayout::layoutForViews(
    const TSLayoutViews& views, const platform::Rect& frame)
{
    const std::size_t n = views.size();
    if (n > 8)
        return std::nullopt;
    // The reset comes after the count check, so a refused call leaves the old frames alone. An
    // empty view list does get here and returns an empty map, not nullopt.
    framesForViews_ = TSFramesForViews();
    if (n == 0)
        TS_LOG_WARNING(platform::format("Couldn't layout for count %d", 0));
    const auto counts = dealForViewCount(n);

    const float w = frame.size.width, h = frame.size.height;
    // A single view keeps the whole page. Otherwise the longer side is halved, and from three
    // views on the second half is cut the other way: 768 by 1024 gives 768 by 512 on top and two
    // boxes of 384 by 512 below.
    platform::Rect boxes[3] = { frame, platform::Rect(), platform::Rect() };
    if (counts[1] > 0) {
        if (h > w)
            frame.divide(&boxes[0], &boxes[1], std::floor(h * 0.5f), platform::RectEdge::MinY);
        else
            frame.divide(&boxes[0], &boxes[1], std::floor(w * 0.5f), platform::RectEdge::MinX);
    }
    if (counts[2] > 0) {
        const platform::Rect second = boxes[1];
        if (h > w)
            second.divide(&boxes[1], &boxes[2], std::floor(w * 0.5f), platform::RectEdge::MinX);
        else
            second.divide(&boxes[1], &boxes[2], std::floor(h * 0.5f), platform::RectEdge::MinY);
    }
    // The counts sum to the number of views, so these ranges cover each view once and never run
    // past the end.
    std::size_t next = 0;
    for (std::size_t b = 0; b < 3; ++b) {
        if (counts[b] == 0)
            continue;
        const TSLayoutViews dealt(views.begin() + static_cast<std::ptrdiff_t>(next),
            views.begin() + static_cast<std::ptrdiff_t>(next + counts[b]));
        layoutViewsWithinBox(dealt, boxes[b]);
        next += counts[b];
    }
    TS_LOG_VERBOSE(platform::format("frames for views %@", QString::number(framesForViews_.size())));
    return framesForViews_;
}

void TSThreeBoxLayout::layoutViewsWithinBox(const TSLayoutViews& views, const platform::Rect& box)
{
    const std::size_t m = views.size();
    if (m == 1) {
        layoutViewsInRow(views, box);
        return;
    }
    // Integer halving puts the odd view in the second part: three views split into one and two.
    std::size_t first = m / 2;
    std::size_t second = m - first;
    if (first == second && m >= 4) {
        --first;
        ++second;
    }
    const float w = box.size.width, h = box.size.height;
    const float amount = static_cast<float>(std::floor(double(std::max(w, h)) * 0.5));
    platform::Rect slice, remainder;
    box.divide(&slice, &remainder, amount, w > h ? platform::RectEdge::MinX : platform::RectEdge::MinY);
    layoutViewsInRow(TSLayoutViews(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(first)), slice);
    layoutViewsInRow(
        TSLayoutViews(views.begin() + static_cast<std::ptrdiff_t>(first), views.end()), remainder);
}

void TSThreeBoxLayout::layoutViewsInRow(const TSLayoutViews& views, const platform::Rect& row)
{
    const std::size_t k = views.size();
    if (k == 0)
        return;
    const float x = row.origin.x, y = row.origin.y, w = row.size.width, h = row.size.height;
    // Strips are rounded down to whole points: three views along 512 get 170 each, and 2 points
    // stay free at the far end.
    const float share = std::floor(std::max(w, h) / static_cast<float>(k));
    for (std::size_t i = 0; i < k; ++i) {
        const float offset = static_cast<float>(i) * share;
        // The key is the view's raw address, so a view listed twice keeps its later frame.
        framesForViews_[views[i].get()]
            = w > h ? platform::Rect(x + offset, y, share, h) : platform::Rect(x, y + offset, w, share);
    }
}
