#include "toc/TSScrubberView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "toc/TSScrubberViewDelegate.h"
#include "ui/TSButton.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The dots picture holds more dots than any page count needs and is drawn from its left end; the
// part beyond the row's width is cut off here, so no drawing of the view (the page's snapshot among
// them) shows dots past the last page.
std::shared_ptr<platform::Image> dotsImageCroppedToWidth(
    const std::shared_ptr<platform::Image>& image, float width)
{
    if (!image || width <= 0)
        return nullptr;
    const QImage& bitmap = image->bitmap();
    const int pixels = static_cast<int>(std::ceil(width * image->scale()));
    if (pixels >= bitmap.width())
        return image;
    return platform::Image::create(bitmap.copy(0, 0, pixels, bitmap.height()), image->scale());
}

constexpr platform::ControlAction kFirstButtonPressed { "firstButtonPressed:" };
constexpr platform::ControlAction kLastButtonPressed { "lastButtonPressed:" };
constexpr platform::Action<void(bool)> kSetShouldAnimateSelectionView { "setShouldAnimateSelectionView:" };
constexpr double kLongPressDelay = 0.2;
constexpr double kSelectionMoveDuration = 0.2;
constexpr double kCountChangeDuration = 0.3;

struct StyleColors {
    platform::Color background;
    platform::Color title;
    platform::Color titleHighlighted;
    platform::Color dots;
    platform::Color selection;
};

std::optional<StyleColors> colorsForStyle(std::uint32_t style)
{
    switch (style) {
    case TSScrubberView::StylePage:
        return StyleColors { TSColorPalette::pageColor(), TSColorPalette::veryLightTextColor(),
            TSColorPalette::tessaryLinkColor(), TSColorPalette::lightScrubberDotColor(),
            TSColorPalette::lightScurbberSelectionColor() };
    case TSScrubberView::StyleDarkPage:
        return StyleColors { TSColorPalette::darkPageColor(), TSColorPalette::secondaryTextColor(),
            platform::Color::white(1), TSColorPalette::darkScrubberDotColor(),
            TSColorPalette::darkScrubberSelectionColor() };
    case TSScrubberView::StyleTranslucent:
        return StyleColors { platform::Color::clear(), TSColorPalette::whiteTextColor(),
            TSColorPalette::tessaryLinkColor(), TSColorPalette::translucentScrubberDotColor(),
            TSColorPalette::translucentScrubberSelectionColor() };
    default:
        return std::nullopt;
    }
}

QString scrubberLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

} // namespace

std::shared_ptr<TSScrubberView> TSScrubberView::create(const platform::Rect& frame)
{
    auto view = std::make_shared<TSScrubberView>(Key(), frame);
    view->observeNotifications();
    return view;
}

TSScrubberView::TSScrubberView(Key, const platform::Rect& frame)
    : View(frame)
{
    setExclusiveTouch(true);
    setMultipleTouchEnabled(false);
    updateBackgroundColor();
    handle(kFirstButtonPressed, [this](platform::Control*) { firstButtonPressed(); });
    handle(kLastButtonPressed, [this](platform::Control*) { lastButtonPressed(); });
    handle(kSetShouldAnimateSelectionView, [this](bool on) { setShouldAnimateSelectionView(on); });
}

TSScrubberView::~TSScrubberView() = default;

void TSScrubberView::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<TSScrubberView> weak = sharedFrom(this);
    observers_.push_back(
        center.addObserver(kTSSignificantTimeChangeNotification, {}, [weak](const platform::Notification&) {
            // The end buttons' texts may name the time.
            if (auto self = weak.lock())
                self->forgetLayout();
        }));
    observers_.push_back(
        center.addObserver(kTSViewWillSnapshotNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->snapshotStateChanged(n, true);
        }));
    observers_.push_back(
        center.addObserver(kTSViewDidSnapshotNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->snapshotStateChanged(n, false);
        }));
}

void TSScrubberView::snapshotStateChanged(const platform::Notification& notification, bool snapshotting)
{
    for (const platform::View* v = this; v; v = v->superview()) {
        if (platform::SenderIdentity(static_cast<const platform::Object*>(v))
            == notification.senderIdentity()) {
            snapshotting_ = snapshotting;
            forgetLayout();
            return;
        }
    }
}

void TSScrubberView::forgetLayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSScrubberView::updateBackgroundColor()
{
    if (const auto colors = colorsForStyle(style_))
        setBackgroundColor(colors->background);
}

void TSScrubberView::setStyle(std::uint32_t style)
{
    TS_ASSERT_MAIN_THREAD();
    if (style_ == style)
        return;
    style_ = style;
    forgetLayout();
    updateBackgroundColor();
}

void TSScrubberView::setSelectedIndex(std::uint32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (selectedIndex_ == index)
        return;
    selectedIndex_ = index;
    forgetLayout();
}

void TSScrubberView::setCount(std::uint32_t count)
{
    TS_ASSERT_MAIN_THREAD();
    if (trackingSelection_ || count == count_)
        return;
    const std::uint32_t previous = count_;
    count_ = count;
    if (TSPreferences::sharedInstance()->shouldUseFakeContent())
        count_ = std::max<std::uint32_t>(count_, 20);
    lastLayoutSize_ = platform::Size();
    auto d = delegate();
    if (previous != 0 && (!d || d->shouldScrubberViewAnimate(*this).value_or(true))) {
        auto self = sharedFrom(this);
        platform::View::animate(kCountChangeDuration, [self] { forceLayoutImmediately(self.get()); });
    } else {
        setNeedsLayout();
    }
}

void TSScrubberView::setShouldAnimateSelectionView(bool on)
{
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kSetShouldAnimateSelectionView, true);
    shouldAnimateSelectionView_ = on;
}

void TSScrubberView::display()
{
    if (auto* parent = superview())
        parent->bringSubviewToFront(this);
}

// Page arithmetic. Skipped pages have no dot; the dots stand for the visible pages in order.

std::uint32_t TSScrubberView::skippedThrough(std::uint32_t index) const
{
    std::uint32_t skipped = 0;
    for (const std::uint32_t s : skipIndexes_)
        if (s <= index)
            ++skipped;
    return skipped;
}

std::uint32_t TSScrubberView::visiblePageCount() const
{
    std::uint32_t skipped = 0;
    for (const std::uint32_t s : skipIndexes_)
        if (s < count_)
            ++skipped;
    return count_ - skipped;
}

std::uint32_t TSScrubberView::visibleIndexOf(std::uint32_t index) const
{
    const std::uint32_t skipped = skippedThrough(index);
    return index >= skipped ? index - skipped : 0;
}

std::uint32_t TSScrubberView::pageForVisibleIndex(std::uint32_t visible) const
{
    std::uint32_t seen = 0;
    for (std::uint32_t page = 0; page < count_; ++page) {
        if (skipIndexes_.contains(page))
            continue;
        if (seen == visible)
            return page;
        ++seen;
    }
    return count_ > 0 ? count_ - 1 : 0;
}

std::uint32_t TSScrubberView::numberOfDots() const
{
    const float lw = leftButton_ ? leftButton_->frame().size.width : 0;
    const float rw = rightButton_ ? rightButton_->frame().size.width : 0;
    const float available = bounds().size.width - (lw + kButtonGap) - (rw + kButtonGap);
    const float fit = std::max(0.f, (available + kButtonGap) / kDotPitch);
    return std::min(visiblePageCount(), static_cast<std::uint32_t>(fit));
}

float TSScrubberView::actualDotWidth() const
{
    const std::uint32_t n = numberOfDots();
    return n == 0 ? 0 : kDotPitch * static_cast<float>(n) - kButtonGap;
}

float TSScrubberView::startOffsetX() const
{
    const float lw = leftButton_ ? leftButton_->frame().size.width : 0;
    const float rw = rightButton_ ? rightButton_->frame().size.width : 0;
    const float available = bounds().size.width - (lw + kButtonGap) - (rw + kButtonGap);
    return lw + kButtonGap + TSRoundToScreenGrid((available - actualDotWidth()) / 2);
}

float TSScrubberView::selectionOffset() const
{
    if (trackingSelection_ && !snapshotting_)
        return trackingSelectionOffset_;
    const std::uint32_t visible = visiblePageCount();
    if (visible < 2)
        return 0;
    const double f = static_cast<double>(visibleIndexOf(selectedIndex_)) / static_cast<double>(visible - 1);
    return std::round(static_cast<float>(f * (actualDotWidth() - kDotWidth)));
}

// The dots spread the visible pages over the row, so the page under the finger is the visible page
// at that fraction of the row; its index then counts the skipped pages once.
std::uint32_t TSScrubberView::indexForOffset(float offset) const
{
    const std::uint32_t visible = visiblePageCount();
    const float width = actualDotWidth();
    if (visible == 0 || width <= 0)
        return 0;
    const auto k
        = static_cast<std::uint32_t>(std::max(0.f, std::floor(static_cast<float>(visible) * offset / width)));
    return pageForVisibleIndex(std::min(k, visible - 1));
}

// Layout.

void TSScrubberView::layoutSubviews()
{
    View::layoutSubviews();
    if (isHidden() || bounds().size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds().size;
    const auto colors = colorsForStyle(style_);
    const float height = bounds().size.height;
    auto d = delegate();
    auto self = sharedFrom(static_cast<platform::Responder*>(this));

    for (const bool left : { true, false }) {
        auto& button = left ? leftButton_ : rightButton_;
        if (!button) {
            button = std::make_shared<TSButton>();
            button->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
            button->titleLabel()->setFont(defaultFontOfSize(12, 1));
            button->titleLabel()->setShadowOffset(platform::Size(0, 1));
            button->addTarget(
                self, left ? kFirstButtonPressed : kLastButtonPressed, platform::ControlEventTouchUpInside);
            button->setHitOutset(6);
            addSubview(button);
        }
        if (colors) {
            button->setTitleColor(colors->title, platform::ControlStateNormal);
            button->setTitleColor(colors->titleHighlighted, platform::ControlStateHighlighted);
            button->setBackgroundColor(colors->background);
        }
        const std::optional<QString> text = d
            ? (left ? d->leftButtonTextForScrubberView(*this) : d->rightButtonTextForScrubberView(*this))
            : std::nullopt;
        button->setTitle(ts_uppercaseString(text.value_or(QString())), platform::ControlStateNormal);
        button->sizeToFit();
    }

    const float start = startOffsetX();
    const float dotWidth = actualDotWidth();
    if (!dotsView_) {
        dotsView_ = std::make_shared<platform::ImageView>();
        dotsView_->setClipsToBounds(true);
        dotsView_->setContentMode(platform::ViewContentMode::Left);
        addSubview(dotsView_);
    }
    if (colors)
        dotsImage_ = imageWithMaskImageNamed(
            QStringLiteral("scrubber-dots-mask.png"), colors->dots, std::nullopt, colors->background);
    dotsView_->setFrame(
        platform::Rect(start, TSRoundToScreenGrid((height - kDotWidth) / 2), dotWidth, kDotWidth));
    if (dotsImage_ != dotsImageSource_ || dotWidth != dotsImageWidth_) {
        dotsImageSource_ = dotsImage_;
        dotsImageWidth_ = dotWidth;
        dotsView_->setImage(dotsImageCroppedToWidth(dotsImage_, dotWidth));
    }

    if (!selectionView_) {
        selectionView_ = std::make_shared<platform::ImageView>();
        addSubview(selectionView_);
    }
    if (colors) {
        auto box = imageWithMaskImageNamed(
            QStringLiteral("scrub-redbox-mask.png"), colors->selection, std::nullopt, colors->background);
        selectionView_->setImage(box);
        if (box)
            selectionView_->setFrame(platform::Rect(selectionView_->frame().origin, box->size()));
    }
    setFrameOriginY(
        selectionView_.get(), TSRoundToScreenGrid((height - frameHeight(selectionView_.get())) / 2));
    moveSelectionView(selectionOffset(), trackingSelection_);

    setFrameOriginX(leftButton_.get(), start - frameWidth(leftButton_.get()) - kButtonGap);
    setFrameOriginX(rightButton_.get(), start + dotWidth + kButtonGap);
    for (const auto& button : { leftButton_, rightButton_ })
        setFrameOriginY(button.get(), TSRoundToScreenGrid((height - frameHeight(button.get())) / 2));
}

void TSScrubberView::moveSelectionView(float offset, bool tracking)
{
    if (!selectionView_)
        return;
    // At rest the box sits two points right of where a finger would hold it.
    const float x
        = startOffsetX() + offset - std::floor(frameWidth(selectionView_.get()) / 2) + (tracking ? 0 : 2);
    setFrameOriginX(selectionView_.get(), x);
    bringSubviewToFront(selectionView_.get());
}

platform::View* TSScrubberView::hitTest(platform::Point point, const platform::Event* event)
{
    platform::View* hit = View::hitTest(point, event);
    if (leftButton_ && point.x < leftButton_->frame().minX())
        return nullptr;
    if (rightButton_ && point.x > rightButton_->frame().maxX())
        return nullptr;
    return hit;
}

// Tracking a finger.

void TSScrubberView::updateFromLocation(float x)
{
    const float limit = std::max(0.f, actualDotWidth() - kDotWidth);
    trackingSelectionOffset_ = std::clamp(x - startOffsetX(), 0.f, limit);
    const std::uint32_t page = indexForOffset(trackingSelectionOffset_);
    if (displayedIndex_ != page) {
        displayedIndex_ = page;
        if (auto d = delegate())
            d->didScrubToIndex(*this, page);
    }
    moveSelectionView(trackingSelectionOffset_, true);
}

void TSScrubberView::touchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    if (touches.empty())
        return;
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->scrubberViewWillBeginScrubbing(*this);
    ts_afterDelay(std::weak_ptr<TSScrubberView>(self), kLongPressDelay, kSetShouldAnimateSelectionView, true);
    trackingSelection_ = true;
    displayedIndex_ = selectedIndex_;
    updateFromLocation(touches.front()->locationInView(this).x);
}

void TSScrubberView::touchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    if (!trackingSelection_ || touches.empty())
        return;
    updateFromLocation(touches.front()->locationInView(this).x);
}

void TSScrubberView::touchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    finishTracking(touches);
}

void TSScrubberView::touchesCancelled(const platform::TouchSet& touches, const platform::Event&)
{
    finishTracking(touches);
}

void TSScrubberView::finishTracking(const platform::TouchSet& touches)
{
    if (!trackingSelection_)
        return;
    auto self = sharedFrom(this);
    trackingSelection_ = false;
    if (!touches.empty())
        updateFromLocation(touches.front()->locationInView(this).x);
    const std::uint32_t from = selectedIndex_;
    const std::uint32_t to = displayedIndex_;
    selectedIndex_ = to;
    if (auto d = delegate())
        d->didFinishScrubbingToIndex(*this, to, from);
    if (shouldAnimateSelectionView_ && selectionView_) {
        const float offset = selectionOffset();
        platform::View::animate(
            kSelectionMoveDuration, [self, offset] { self->moveSelectionView(offset, false); });
    } else {
        moveSelectionView(selectionOffset(), false);
    }
    setShouldAnimateSelectionView(false);
}

// End buttons and accessibility.

void TSScrubberView::firstButtonPressed()
{
    selectedIndex_ = 0;
    forgetLayout();
    if (auto d = delegate())
        d->flipToPage(*this, selectedIndex_);
}

void TSScrubberView::lastButtonPressed()
{
    selectedIndex_ = count_ > 0 ? count_ - 1 : 0;
    forgetLayout();
    if (auto d = delegate())
        d->flipToPage(*this, selectedIndex_);
}

QString TSScrubberView::accessibilityText() const
{
    return platform::format(scrubberLocString("PAGE_COUNT_FORMAT"), selectedIndex_ + 1, count_);
}

void TSScrubberView::adjustByVisiblePages(std::int32_t amount)
{
    const std::uint32_t visible = visiblePageCount();
    if (visible == 0)
        return;
    const std::int64_t current = visibleIndexOf(displayedIndex_);
    const std::int64_t target = std::clamp<std::int64_t>(current + amount, 0, visible - 1);
    displayedIndex_ = pageForVisibleIndex(static_cast<std::uint32_t>(target));
    const std::uint32_t from = selectedIndex_;
    if (auto d = delegate())
        d->didFinishScrubbingToIndex(*this, displayedIndex_, from);
    selectedIndex_ = displayedIndex_;
    forgetLayout();
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::Announcement,
        platform::Value(
            platform::format(scrubberLocString("ACCESSIBILITY_PAGE_N_FORMAT"), selectedIndex_ + 1)));
}

void TSScrubberView::accessibilityIncrement()
{
    adjustByVisiblePages(2);
}

void TSScrubberView::accessibilityDecrement()
{
    adjustByVisiblePages(-2);
}
