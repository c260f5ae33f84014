#pragma once

#include "platform/layers/TransformLayer.h"
#include "platform/ui/View.h"

#include <cstdint>

class TSFlipContainerView;

// The container's owner, asked for the accessibility scroll gestures.
class TSFlipContainerViewDelegate {
public:
    virtual ~TSFlipContainerViewDelegate();
    // The platform's scroll directions: 1 right, 2 left, 3 up, 4 down, 5 next, 6 previous.
    virtual bool flipContainerViewAccessibilityScroll(TSFlipContainerView&, std::int32_t /*direction*/)
    {
        return false;
    }
};

// The flip engine's root view: it holds the 3-D layer the folds hang in and takes the touches,
// also those a little above its top edge where the status bar would be.
class TSFlipContainerView : public platform::View {
public:
    static std::shared_ptr<TSFlipContainerView> create(const platform::Rect& frame = platform::Rect());
    using View::View;

    const std::shared_ptr<platform::TransformLayer>& transformLayer() const { return transformLayer_; }
    void setTransformLayer(std::shared_ptr<platform::TransformLayer> layer)
    {
        transformLayer_ = std::move(layer);
    }
    // The engine's orientation when it made the view; kept for the engine, not read here.
    std::int32_t orientation() const { return orientation_; }
    void setOrientation(std::int32_t orientation) { orientation_ = orientation; }
    std::shared_ptr<TSFlipContainerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFlipContainerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutSubviews() override;
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    bool accessibilityScroll(std::int32_t direction) override;

    QString className() const override { return QStringLiteral("TSFlipContainerView"); }

private:
    std::shared_ptr<platform::TransformLayer> transformLayer_;
    std::int32_t orientation_ = 0;
    std::weak_ptr<TSFlipContainerViewDelegate> delegate_;
};
