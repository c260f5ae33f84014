#pragma once

#include "platform/ui/View.h"

namespace platform {
class ImageView;
}

// Page dots that fold many pages onto as many dots (6 points, 15 apart) as the width holds.
class TSPageControl : public platform::View {
public:
    explicit TSPageControl(const platform::Rect& frame = platform::Rect());
    ~TSPageControl() override;

    std::int32_t numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(std::int32_t pages);
    std::int32_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int32_t page);
    const std::vector<std::shared_ptr<platform::ImageView>>& dots() const { return dots_; }

    static std::int32_t maxNumberOfPagesForWidth(float width);
    // The dot that lights for a page; 0 when there are no pages or dots to fold onto.
    static std::int32_t visibleIndexForPageIndex(
        std::int32_t pageIndex, std::int32_t numberOfPages, std::int32_t numberOfVisiblePages);
    QString accessibilityLabel() const;

    void layoutSubviews() override;

    static constexpr float kDotSize = 6;
    static constexpr float kDotGap = 9;
    static constexpr float kDotPitch = 15;

private:
    std::int32_t numberOfPages_ = 0;
    std::int32_t currentPage_ = 0;
    std::vector<std::shared_ptr<platform::ImageView>> dots_;
};
