#pragma once

#include "platform/graphics/Color.h"
#include "ui/TSView.h"

#include <vector>

class TSStaticLayout;

// One page layout template drawn as a page in one orientation: each box filled in a colour of its
// own and labelled with its side ratio, its size class and its type, the number of item boxes at the
// left, the template's name and types below. The colours stay while the template does.
class TSLayoutGraphView : public TSView {
public:
    TSLayoutGraphView(std::shared_ptr<TSStaticLayout> layout, std::int32_t orientation);
    explicit TSLayoutGraphView(const platform::Rect& frame = platform::Rect());
    ~TSLayoutGraphView() override;
    QString className() const override { return QStringLiteral("TSLayoutGraphView"); }

    const std::shared_ptr<TSStaticLayout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<TSStaticLayout> layout);
    std::int32_t interfaceOrientation() const { return orientation_; }
    void setInterfaceOrientation(std::int32_t orientation);
    const std::vector<platform::Color>& colors() const { return colors_; }

    static QString stringForAspectRatio(float ratio);
    // The page's rectangle within the bounds.
    platform::Rect pageRect() const;
    // A box's label: its ratio, its size class and, on a second line, its type.
    QString labelForBox(std::size_t index) const;

    void sizeDidChange() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    bool isLandscape() const { return orientation_ == 3 || orientation_ == 4; }

    std::shared_ptr<TSStaticLayout> layout_;
    std::int32_t orientation_ = 1;
    std::vector<platform::Color> colors_;
};
