#include "pad/items/TSItemView.h"

#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"

#include <algorithm>

namespace {

bool userDefault(const char* key)
{
    return platform::UserDefaults::standard()->boolForKey(QString::fromLatin1(key));
}

} // namespace

TSItemView::TSItemView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(platform::Color::clear());
}

TSItemView::~TSItemView() = default;

QString TSItemView::title() const
{
    return item_ ? item_->title() : QString();
}

void TSItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    item_ = item;
    setNeedsLayout();
}

void TSItemView::setSelected(bool selected)
{
    TS_ASSERT_MAIN_THREAD();
    if (selected == selected_)
        return;
    selected_ = selected;
    setNeedsLayout();
    setNeedsDisplay();
}

void TSItemView::setSocialBarStyle(int style)
{
    if (style == socialBarStyle_)
        return;
    socialBarStyle_ = style;
    setNeedsLayout();
}

std::uint32_t TSItemView::viewSize() const
{
    return viewSizeForSize(bounds().size);
}

float TSItemView::aspectRatio() const
{
    const auto size = bounds().size;
    return size.height != 0 ? size.width / size.height : 0;
}

void TSItemView::setUnselectedContentInset(const platform::EdgeInsets& insets)
{
    if (insets == unselectedContentInset_)
        return;
    unselectedContentInset_ = insets;
    setNeedsLayout();
}

platform::EdgeInsets TSItemView::contentInset() const
{
    if (selected_)
        return { kSelectedContentInset, kSelectedContentInset, kSelectedContentInset, kSelectedContentInset };
    return unselectedContentInset_;
}

platform::Rect TSItemView::contentFrame() const
{
    auto insets = contentInset();
    if (selected_)
        insets.top += kSelectedTopExtra;
    if (shouldShowSocialCardView())
        insets.bottom += kSocialCardHeight;
    if (!selected_ && layoutFullBleedToBottomUnselected_) {
        const auto owner = delegate();
        insets.bottom += owner ? owner->itemViewFooterFrame(const_cast<TSItemView&>(*this)).size.height : 0;
    }
    if (shouldInsetContentFrameForTopStory()) {
        if (shouldShowAsTopStory())
            insets.top += kTopStoryPillExtra;
        if (shouldShowTopics())
            insets.top += kTopStoryPillExtra;
    }
    auto frame = bounds().inset(insets);
    frame.size.width = std::max(frame.size.width, 0.0f);
    frame.size.height = std::max(frame.size.height, 0.0f);
    return frame;
}

bool TSItemView::shouldAvoidImageCrop() const
{
    return userDefault("DebugForceAvoidCrop");
}

bool TSItemView::useDarkStyle() const
{
    const auto owner = delegate();
    return owner && owner->itemViewShouldUseDarkStyle(const_cast<TSItemView&>(*this));
}

bool TSItemView::fullBleedImagePassesGeneralCriteriaForFrame(const platform::Rect& frame, bool isFullPage)
{
    const auto image = fullBleedImage();
    if (!image)
        return false;
    // Kept for the view's life: the record's size does not change under a shown item.
    if (fullBleedImageOriginalSize_ == platform::Size::zero())
        fullBleedImageOriginalSize_ = image->originalSize();
    return tryImageForFullBleed(image.get(), fullBleedImageOriginalSize_, frame.size, isFullPage);
}

bool TSItemView::shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame)
{
    TS_ASSERT_MAIN_THREAD();
    if (selected_ || (item_ && item_->disableFullBleed()))
        return false;
    const auto owner = delegate();
    const auto w = frame.size.width, h = frame.size.height;
    const bool qualifies = fullBleedImage() && !shouldAvoidImageCrop()
        && viewSizeForSize(frame.size) >= kLarge && w >= 400 && h >= 400 && std::min(w / h, h / w) > 0.6f
        && frame.origin.x < 100;
    if (qualifies) {
        bool result = fullBleedImagePassesGeneralCriteriaForFrame(frame, false);
        if (userDefault("DebugFullBleedLayout"))
            result = true;
        else if (TSPreferences::sharedInstance()->isLowBandwidth())
            result = false;
        if (result) {
            if (owner)
                result = owner->allowFullBleedLayoutForItemView(*this).value_or(result);
            if (result)
                return true;
        }
    }
    return owner ? owner->forceFullBleedLayoutForItemView(*this).value_or(false) : false;
}

void TSItemView::sizeDidChange()
{
    TSView::sizeDidChange();
    setNeedsLayout();
}
