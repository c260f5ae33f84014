#pragma once

#include "layout/TSGridLayout.h"

// A squarified treemap that keeps the views' order: one rectangle per view, areas in proportion to
// the views' weights (every view weighs 1), shapes as close to square as the order allows. A
// TSLayoutViewGroup gets a rectangle of its own and its members are laid out inside it.
class TSSquarifyLayout : public TSGridLayout {
public:
    static std::shared_ptr<TSSquarifyLayout> layout() { return std::make_shared<TSSquarifyLayout>(); }

    QString className() const override { return QStringLiteral("TSSquarifyLayout"); }

    // A new dictionary at every call, covering every view and nested group.
    std::optional<TSFramesForViews> layoutForViews(
        const TSLayoutViews& views, const platform::Rect& frame) override;

    // The steps, exposed for tests.
    static bool useVerticalLayoutForSize(platform::Size size) { return size.width > size.height; }
    static float scoreForObject(const platform::Object& object);
    static float scoreForObjects(const TSLayoutViews& objects);
    static float ratioForArea(float area, float rowLength, float scoreTotal);
    static float worstRatio(const TSLayoutViews& row, float scoreScale, float rowLength);

private:
    void layoutViews(TSLayoutViews views, platform::Rect frame);
    TSFramesForViews framesForViews_;
};
