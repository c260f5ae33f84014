#include "ui/TSPageControl.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Format.h"
#include "platform/ui/ImageView.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

TSPageControl::TSPageControl(const platform::Rect& frame)
    : View(frame)
{
}

TSPageControl::~TSPageControl() = default;

void TSPageControl::setNumberOfPages(std::int32_t pages)
{
    if (pages == numberOfPages_)
        return;
    numberOfPages_ = pages;
    setNeedsLayout();
}

void TSPageControl::setCurrentPage(std::int32_t page)
{
    if (page == currentPage_)
        return;
    currentPage_ = page;
    setNeedsLayout();
}

std::int32_t TSPageControl::maxNumberOfPagesForWidth(float width)
{
    return std::max(1, static_cast<std::int32_t>(std::ceil(width / kDotPitch)));
}

std::int32_t TSPageControl::visibleIndexForPageIndex(
    std::int32_t pageIndex, std::int32_t numberOfPages, std::int32_t numberOfVisiblePages)
{
    // With no pages (or no dots) the division has no meaning; nothing lights.
    if (numberOfPages <= 0 || numberOfVisiblePages <= 0)
        return 0;
    const float pagesPerDot = static_cast<float>(numberOfPages) / static_cast<float>(numberOfVisiblePages);
    return static_cast<std::int32_t>(static_cast<float>(pageIndex) / pagesPerDot);
}

QString TSPageControl::accessibilityLabel() const
{
    const QString format
        = TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_PAGE_N_OF_N_FORMAT"));
    return platform::format(format, currentPage_ + 1, numberOfPages_);
}

void TSPageControl::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Size size = bounds().size;
    const std::int32_t visible = std::max(0, std::min(numberOfPages_, maxNumberOfPagesForWidth(size.width)));
    const std::int32_t active = visibleIndexForPageIndex(currentPage_, numberOfPages_, visible);
    for (const auto& dot : dots_)
        dot->removeFromSuperview();
    if (dots_.size() > static_cast<std::size_t>(visible))
        dots_.resize(static_cast<std::size_t>(visible));
    const float firstX
        = TSRoundToPixelGrid((size.width - (kDotSize * visible + kDotGap * (visible - 1))) / 2);
    const float y = TSRoundToPixelGrid((size.height - kDotSize) / 2);
    for (std::int32_t i = 0; i < visible; ++i) {
        if (static_cast<std::size_t>(i) >= dots_.size())
            dots_.push_back(std::make_shared<platform::ImageView>());
        const auto& dot = dots_[static_cast<std::size_t>(i)];
        dot->setImage(ts_imageNamed(
            i == active ? QStringLiteral("dot_active.png") : QStringLiteral("dot_default.png")));
        dot->sizeToFit();
        dot->setBackgroundColor(backgroundColor());
        addSubview(dot);
        const platform::Size dotSize = dot->frame().size;
        dot->setFrame(
            platform::Rect(firstX + kDotPitch * static_cast<float>(i), y, dotSize.width, dotSize.height));
    }
}
