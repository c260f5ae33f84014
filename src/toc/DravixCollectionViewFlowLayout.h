#pragma once

#include "toc/TSCollectionViewFlowLayout.h"

#include "platform/base/Timer.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

#include <cstdint>
#include <memory>

namespace platform {
class GestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class View;
} // namespace platform
class DravixCollectionViewDelegateFlowLayout;

// The table of contents' grid layout: the editing look, plus dragging a tile to a new place. A long
// press lifts the tile as two flat pictures (plain and highlighted) in a floating view that grows a
// little; a pan carries it, and each time the item under its centre changes the delegate moves the
// item in its model and the grid makes room. Held near an edge of the visible area, the tile scrolls
// the grid on a repeating timer while staying under the finger. Letting go shrinks the floating view
// onto the item's place and shows the cell again.
//
// With shouldStretchFirstCell, the first item grows upwards to fill the gap when the grid is pulled
// down past its top.
class DravixCollectionViewFlowLayout : public TSCollectionViewFlowLayout {
public:
    enum class ScrollingDirection : std::uint8_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    static constexpr float kLiftedScale = 1.1f;
    static constexpr double kLiftDuration = 0.3;
    static constexpr double kScrollInterval = 1.0 / 60;

    DravixCollectionViewFlowLayout();
    ~DravixCollectionViewFlowLayout() override;

    // Adds the long press and the pan to the collection view; the owner calls it once the
    // collection view exists. Resets the edge band to 50 points and the speed to 300.
    void setUpGestureRecognizersOnCollectionView();

    platform::EdgeInsets triggerScrollingEdgeInsets() const { return triggerScrollingEdgeInsets_; }
    void setTriggerScrollingEdgeInsets(const platform::EdgeInsets& insets)
    {
        triggerScrollingEdgeInsets_ = insets;
    }
    // Points per second while edge scrolling.
    float scrollingSpeed() const { return scrollingSpeed_; }
    void setScrollingSpeed(float speed) { scrollingSpeed_ = speed; }
    bool shouldCrossfadeFromHighlighted() const { return shouldCrossfadeFromHighlighted_; }
    void setShouldCrossfadeFromHighlighted(bool on) { shouldCrossfadeFromHighlighted_ = on; }
    bool shouldShowDropshadowWhenDragging() const { return shouldShowDropshadowWhenDragging_; }
    void setShouldShowDropshadowWhenDragging(bool on) { shouldShowDropshadowWhenDragging_ = on; }
    bool shouldStretchFirstCell() const { return shouldStretchFirstCell_; }
    void setShouldStretchFirstCell(bool on) { shouldStretchFirstCell_ = on; }
    bool shouldParallaxFirstCell() const { return shouldParallaxFirstCell_; }
    void setShouldParallaxFirstCell(bool on) { shouldParallaxFirstCell_ = on; }

    std::shared_ptr<platform::LongPressGestureRecognizer> longPressGestureRecognizer() const
    {
        return longPress_.lock();
    }
    std::shared_ptr<platform::PanGestureRecognizer> panGestureRecognizer() const { return pan_.lock(); }
    // Where the dragged item stands now; null while nothing is dragged.
    const platform::IndexPath& selectedItemIndexPath() const { return selectedItemIndexPath_; }
    std::shared_ptr<platform::View> currentView() const { return currentView_.lock(); }
    platform::Point currentViewCenter() const { return currentViewCenter_; }
    ScrollingDirection scrollingDirection() const;
    bool isEdgeScrolling() const { return scrollingTimer_ && scrollingTimer_->isValid(); }

    std::vector<platform::LayoutAttributesPtr> layoutAttributesForElementsInRect(
        const platform::Rect& rect) const override;
    platform::LayoutAttributesPtr layoutAttributesForItemAtIndexPath(
        const platform::IndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(const platform::Rect& newBounds) const override;

    void handleLongPressGesture(platform::GestureRecognizer& recognizer);
    // The long press's two ends: lifting the item at a path (when the delegate lets it) and putting
    // the lifted one down where it stands.
    void beginLift(const platform::IndexPath& indexPath);
    void endLift();
    void handlePanGesture(platform::PanGestureRecognizer& recognizer);
    // One tick of edge scrolling.
    void handleScroll(ScrollingDirection direction);
    void invalidateLayoutIfNecessary();
    void keepCurrentViewInFront();

private:
    class GestureTarget;

    DravixCollectionViewDelegateFlowLayout* reorderDelegate() const;
    void applyLayoutAttributes(platform::CollectionViewLayoutAttributes& attributes) const;
    void updateEdgeScrolling();
    void stopEdgeScrolling();

    std::shared_ptr<GestureTarget> target_;
    platform::EdgeInsets triggerScrollingEdgeInsets_;
    float scrollingSpeed_ = 0;
    std::unique_ptr<platform::Timer> scrollingTimer_;
    ScrollingDirection timerDirection_ = ScrollingDirection::None;
    std::weak_ptr<platform::LongPressGestureRecognizer> longPress_;
    std::weak_ptr<platform::PanGestureRecognizer> pan_;
    platform::IndexPath selectedItemIndexPath_;
    std::weak_ptr<platform::View> currentView_;
    platform::Point currentViewCenter_;
    platform::Point panTranslationInCollectionView_;
    bool shouldCrossfadeFromHighlighted_ = true;
    bool shouldShowDropshadowWhenDragging_ = false;
    bool shouldStretchFirstCell_ = false;
    bool shouldParallaxFirstCell_ = false;
};
