#pragma once

#include "layout/TSGridLayout.h"

#include <array>

// One to eight views dealt, in order, into at most three boxes (half the page and two quarters) by a
// fixed table, each box cut again into halves and equal strips. Needs no template and ignores the
// views' sizes.
class TSThreeBoxLayout : public TSGridLayout {
public:
    static std::shared_ptr<TSThreeBoxLayout> layout() { return std::make_shared<TSThreeBoxLayout>(); }

    QString className() const override { return QStringLiteral("TSThreeBoxLayout"); }

    // Nothing for more than eight views (the previous frames stay).
    std::optional<TSFramesForViews> layoutForViews(
        const TSLayoutViews& views, const platform::Rect& frame) override;
    const TSFramesForViews& framesForViews() const { return framesForViews_; }

    // How many of n views (1 to 8) go to each box.
    static std::array<std::size_t, 3> dealForViewCount(std::size_t n);

private:
    void layoutViewsWithinBox(const TSLayoutViews& views, const platform::Rect& box);
    void layoutViewsInRow(const TSLayoutViews& views, const platform::Rect& row);

    TSFramesForViews framesForViews_;
};
