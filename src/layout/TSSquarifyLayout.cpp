/*
 * Fills a frame strip by strip, each strip running along the shorter side of what is left.
 * layoutForViews clears the shared dictionary and layoutViews fills it, calling itself for a group
 * with the group's rectangle as the frame. Each pass grows a row while worstRatio strictly
 * improves, places it, cuts its strip off the frame and goes on with the remaining views.
 */
#include "layout/TSSquarifyLayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

float TSSquarifyLayout::scoreForObject(const platform::Object&)
{
    // No view asks for another weight.
    return 1.0f;
}

float TSSquarifyLayout::scoreForObjects(const TSLayoutViews& objects)
{
    float total = 0;
    for (const auto& object : objects)
        total += scoreForObject(*object);
    return total;
}

float TSSquarifyLayout::ratioForArea(float area, float rowLength, float scoreTotal)
{
    // The product is formed in double and rounded to float once. One of the two quotients is at
    // least 1, so the larger one is the side ratio whichever side is longer.
    const float aL2 = static_cast<float>(double(area) * double(rowLength) * double(rowLength));
    const float t2 = scoreTotal * scoreTotal;
    return std::max(aL2 / t2, t2 / aL2);
}

float TSSquarifyLayout::worstRatio(const TSLayoutViews& row, float scoreScale, float rowLength)
{
    if (row.empty())
        return FLT_MAX;
    const float total = scoreScale * scoreForObjects(row);
    float worst = 1.0f;
    for (const auto& member : row)
        worst = std::max(worst, ratioForArea(scoreScale * scoreForObject(*member), rowLength, total));
    // Rounding to a tenth makes nearly equal ratios compare as equal, which closes the row in
    // layoutViews.
    return std::round(worst * 10.0f) / 10.0f;
}

std::optional<TSFramesForViews> TSSquarifyLayout::layoutForViews(
    const TSLayoutViews& views, const platform::Rect& frame)
{
    framesForViews_ = TSFramesForViews();
    layoutViews(views, frame);
    return framesForViews_;
}

void TSSquarifyLayout::layoutViews(TSLayoutViews remaining, platform::Rect frame)
{
    while (!remaining.empty()) {
        float x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
        const float scale = (w * h) / scoreForObjects(remaining);
        const bool vertical = useVerticalLayoutForSize(frame.size);
        const float length = vertical ? h : w;

        TSLayoutViews row;
        // Six views in 600 by 400 give scale 40000 and length 400. One view has ratio 4, two have
        // 1, three have 2.3, so the row closes at two: 200 wide, each view 200 tall.
        for (const auto& candidate : remaining) {
            if (!row.empty()) {
                TSLayoutViews with = row;
                with.push_back(candidate);
                if (!(worstRatio(with, scale, length) < worstRatio(row, scale, length)))
                    break;
            }
            row.push_back(candidate);
        }

        const float rowScore = scoreForObjects(row);
        const float thickness = std::floor(scale * rowScore / length);
        float offset = 0;
        const float ox = std::floor(x), oy = std::floor(y);
        for (const auto& member : row) {
            const float memberLength = std::floor((scoreForObject(*member) / rowScore) * length);
            const platform::Rect rect = vertical ? platform::Rect(ox, oy + offset, thickness, memberLength)
                                                 : platform::Rect(ox + offset, oy, memberLength, thickness);
            framesForViews_[member.get()] = rect;
            if (const auto* group = dynamic_cast<const TSLayoutViewGroup*>(member.get()))
                layoutViews(group->views(), rect);
            offset += memberLength;
        }
        if (vertical) {
            x += thickness;
            w -= thickness;
        } else {
            y += thickness;
            h -= thickness;
        }
        frame = platform::Rect(x, y, w, h);
        // A row holds at least one view, so each pass shortens the list and the loop ends.
        std::erase_if(remaining,
            [&](const auto& element) { return std::find(row.begin(), row.end(), element) != row.end(); });
    }
}
