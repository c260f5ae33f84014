#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The views a layout places, in page order. A layout keys its frames by the views' identity and
// never keeps the views alive.
using TSLayoutViews = std::vector<std::shared_ptr<platform::Object>>;
using TSFramesForViews = std::unordered_map<const platform::Object*, platform::Rect>;

// What every page layout object answers: the frames of a page's item views within a page frame,
// and, optionally, where the page summary and item summary views go. The optional operations answer
// nothing (std::nullopt) in a layout that has no such boxes, so that callers fall back to their own
// defaults.
class TSGridLayout : public platform::Object {
public:
    // One frame per view the layout could place; nothing when it cannot lay out these views at all.
    virtual std::optional<TSFramesForViews> layoutForViews(
        const TSLayoutViews& views, const platform::Rect& frame)
        = 0;

    virtual std::optional<platform::Rect> frameForPageSummaryViewWithinFrame(const platform::Rect&) const
    {
        return std::nullopt;
    }
    virtual std::optional<platform::Value> layoutAttributesForPageSummaryViewWithinFrame(
        const platform::Rect&) const
    {
        return std::nullopt;
    }
    virtual std::optional<std::vector<platform::Rect>> framesForItemSummaryViewsWithinFrame(
        const platform::Rect&) const
    {
        return std::nullopt;
    }
    virtual std::optional<std::vector<platform::Value>> layoutAttributesForItemSummaryViewsWithinFrame(
        const platform::Rect&) const
    {
        return std::nullopt;
    }
};

// Several views laid out together inside one rectangle of their own (the squarified layout gives the
// group a rectangle under its own key, then lays out its members inside it).
class TSLayoutViewGroup : public platform::Object {
public:
    explicit TSLayoutViewGroup(TSLayoutViews views)
        : views_(std::move(views))
    {
    }
    QString className() const override { return QStringLiteral("TSLayoutViewGroup"); }
    const TSLayoutViews& views() const { return views_; }

private:
    TSLayoutViews views_;
};
