#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// A row of page dots with the current page's dot highlighted. A tap on the left half goes one page
// back, on the right half one page on, and sends ValueChanged; setting the page in code sends
// nothing. With hidesForSinglePage the control draws nothing for one page.
class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(const Rect& frame = Rect());
    explicit PageControl(const Rect& frame = Rect());
    ~PageControl() override;

    static constexpr float kDotSize = 7;
    static constexpr float kDotPitch = 16;

    std::int32_t numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(std::int32_t count);
    // Kept within 0 … numberOfPages − 1.
    std::int32_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int32_t page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool on);
    // The dots' colours: white at 0.2 and white unless set.
    std::optional<Color> pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<Color> color);
    std::optional<Color> currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);

    // The size the dots of a number of pages need.
    static Size sizeForNumberOfPages(std::int32_t count);
    // Where a dot lies in the control's bounds.
    Rect rectForDotAtIndex(std::int32_t index) const;

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void endTracking(const Touch* touch, const Event* event) override;

private:
    std::int32_t numberOfPages_ = 0;
    std::int32_t currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageIndicatorTintColor_;
    std::optional<Color> currentPageIndicatorTintColor_;
};

} // namespace platform
