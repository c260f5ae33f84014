#pragma once

#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>

namespace platform {

// The scroll view that stands for a web view's page. It moves as any scroll view does (a person's
// drag, the wheel, a page key, scrolling to the top) and whoever made it hears of every move so
// that the page follows; the page's own scrolling comes back through followPage, which moves it
// without being heard of. Touches that reach it go on to the web view (a tap clicks the page). A
// page key moves it by nearly its height; at the end of the page it answers no, and the page turns.
class WebPageScrollView final : public ScrollView {
public:
    static std::shared_ptr<WebPageScrollView> create(const Rect& frame = Rect());
    explicit WebPageScrollView(const Rect& frame = Rect());

    // Called with the new offset at each move not made by followPage.
    void setMoveHandler(std::function<void(Point offset)> handler) { moveHandler_ = std::move(handler); }
    // Where the page itself scrolled to; ignored while the person moves it, as the page then
    // reports the places it was sent to, late.
    void followPage(Point offset);
    // A finger is on it, or the content it let go of still slides.
    bool isMovedByPerson() const { return isTracking() || isDragging() || isDecelerating(); }

    // The page reaches no further than its own ends, whatever inset its caller gives the scroll view:
    // an offset the page cannot take would leave the two apart, and a key or the wheel at the end
    // of the page would move only the scroll view instead of turning the page.
    Point minimumContentOffset() const override { return Point(); }
    Point maximumContentOffset() const override;

    // The part of the height that a page key scrolls by; the rest stays in sight.
    static constexpr float kPageStep = 0.9f;
    bool accessibilityScroll(std::int32_t direction) override;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetDidChange() override;

private:
    std::function<void(Point)> moveHandler_;
    bool following_ = false;
};

} // namespace platform
