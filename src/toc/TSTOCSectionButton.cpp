#include "toc/TSTOCSectionButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "toc/TSTOCSectionContentView.h"
#include "toc/TSTileGradientStyle.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kRemoveButtonPressed { "removeButtonPressed:" };
constexpr platform::Action<void()> kUpdateItemAndLoadingState { "updateItemAndLoadingState" };
constexpr double kItemChangeDelay = 0.1;

// Successive text tiles take the gradients in turn, across every page.
std::uint32_t gGradientCounter = 0;

} // namespace

TSTOCSectionButton::TSTOCSectionButton(
    const platform::Rect& frame, std::shared_ptr<TSFeed> feed, bool isCoverStories, bool showsLiveContent)
    : TSTOCButton(frame)
    , feed_(std::move(feed))
    , isCoverStories_(isCoverStories)
    , showsLiveContent_(showsLiveContent)
{
    setClipsToBounds(false);
    setBackgroundColor(TSColorPalette::pageColor());
    handle(kRemoveButtonPressed, [this](platform::Control*) {
        auto self = sharedFrom(this);
        if (auto d = delegate())
            d->sectionButtonDidPressRemoveButton(*this);
    });
    handle(kUpdateItemAndLoadingState, [this] { updateItemAndLoadingState(); });
    setNeedsLayout();
}

TSTOCSectionButton::~TSTOCSectionButton()
{
    if (flipController_)
        flipController_->setDelegate({});
}

void TSTOCSectionButton::resetGradientCounterForTesting()
{
    gGradientCounter = 0;
}

void TSTOCSectionButton::observeFeed()
{
    feedObserver_ = {};
    observingFeed_ = feed_ != nullptr;
    if (!feed_)
        return;
    const std::weak_ptr<TSTOCSectionButton> weak = sharedFrom(this);
    feedObserver_ = feed_->addObserver(QStringLiteral("items"), [weak](const platform::KeyValueChange&) {
        auto self = weak.lock();
        if (!self)
            return;
        // A burst of changes to the items collapses into one update.
        self->needsDisplayedItemUpdate_ = true;
        ts_cancelDelayed(static_cast<const platform::Responder*>(self.get()), kUpdateItemAndLoadingState);
        ts_afterDelay(weak, kItemChangeDelay, kUpdateItemAndLoadingState);
    });
}

void TSTOCSectionButton::setFeed(std::shared_ptr<TSFeed> feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed_ == feed && (observingFeed_ || !feed_))
        return;
    feed_ = std::move(feed);
    observeFeed();
    setItem(nullptr);
    updateItemAndLoadingState();
}

std::shared_ptr<TSSection> TSTOCSectionButton::section() const
{
    return feed_ ? feed_->section() : nullptr;
}

QString TSTOCSectionButton::sectionIdentifier() const
{
    const auto s = section();
    return s ? s->identifier() : QString();
}

bool TSTOCSectionButton::hasDelegate(const TSTOCSectionButtonDelegate* delegate) const
{
    return delegate && delegate_.lock().get() == delegate;
}

bool TSTOCSectionButton::isDisplayed()
{
    auto d = delegate();
    return d && d->isDisplayingSectionButton(*this);
}

void TSTOCSectionButton::setShowsLiveContent(bool on)
{
    if (showsLiveContent_ == on)
        return;
    showsLiveContent_ = on;
    textBackgroundColor_.reset();
    resetSubviews();
}

void TSTOCSectionButton::setShowsRemoveButton(bool on)
{
    if (showsRemoveButton_ == on)
        return;
    showsRemoveButton_ = on;
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// Choosing and committing the item.

std::shared_ptr<TSItem> TSTOCSectionButton::itemToShow() const
{
    if (!feed_)
        return nullptr;
    const auto user = TSCurrentUser::current();
    for (const auto& item : feed_->items()) {
        if (!item || (user && !user->shouldShowItem(item, *feed_)))
            continue;
        if (auto group = std::dynamic_pointer_cast<TSGroup>(item))
            return group->items().empty() ? item : group->items().front();
        return item;
    }
    return nullptr;
}

void TSTOCSectionButton::updateItemAndLoadingState()
{
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kUpdateItemAndLoadingState);
    // The feed given at creation is followed from the first update on (a constructor cannot hand
    // out a weak reference to the tile).
    if (!observingFeed_ && feed_)
        observeFeed();
    if (imageObservers_.empty())
        observeImages();
    updateItem();
}

void TSTOCSectionButton::updateItem()
{
    if (((isDisplayed() && needsDisplayedItemUpdate_) || !item_) && !removing_ && showsLiveContent_) {
        auto next = itemToShow();
        if (next || !feed_ || !feed_->isLoading())
            setItem(next);
        needsDisplayedItemUpdate_ = false;
    } else if (!showsLiveContent_) {
        setItem(nullptr);
    }
}

void TSTOCSectionButton::setItem(std::shared_ptr<TSItem> item)
{
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    pendingItem_ = std::move(item);
    shouldUpdateFromPendingItem_ = true;
    if (!pendingItem_)
        updateFromPendingItemIfNeeded();
    tryUpdateImage();
}

void TSTOCSectionButton::updateFromPendingItemIfNeeded()
{
    if (!shouldUpdateFromPendingItem_)
        return;
    item_ = pendingItem_;
    pendingItem_.reset();
    shouldUpdateFromPendingItem_ = false;
}

std::shared_ptr<TSRemoteImage> TSTOCSectionButton::remoteImageToShow() const
{
    const auto& item = pendingItem_ ? pendingItem_ : item_;
    return item ? item->contentImage() : nullptr;
}

void TSTOCSectionButton::observeImages()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<TSTOCSectionButton> weak = sharedFrom(this);
    imageObservers_.push_back(
        center.addObserver(TSImageDidLoadNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->imageDidBecomeReady(n);
        }));
    imageObservers_.push_back(
        center.addObserver(TSImageFailedToLoadNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->imageDidFailToLoad(n);
        }));
}

// A picture in memory shows at once; otherwise the item waits for its picture (a failure makes it a
// text tile), and an item without a picture is a text tile at once.
void TSTOCSectionButton::tryUpdateImage()
{
    if (!showsLiveContent_) {
        beginPendingItemUpdate(nullptr);
        return;
    }
    if (!pendingItem_) {
        if (!item_)
            beginPendingItemUpdate(nullptr);
        return;
    }
    const auto remote = pendingItem_->contentImage();
    if (!remote) {
        beginPendingItemUpdate(nullptr);
        return;
    }
    if (bounds().size.width <= 0 || bounds().size.height <= 0)
        return;
    auto cache = TSImageCache::sharedCache();
    const auto size
        = static_cast<std::uint32_t>(std::ceil(std::max(bounds().size.width, bounds().size.height)));
    auto picture = cache
        ? std::dynamic_pointer_cast<platform::Image>(cache->imageForRemoteImage(remote, size))
        : nullptr;
    if (picture) {
        beginPendingItemUpdate(picture);
        return;
    }
    isLoadingBackgroundImage_ = true;
    if (cache)
        cache->prioritizeImageLoadingForImage(remote);
}

void TSTOCSectionButton::imageDidBecomeReady(const platform::Notification& notification)
{
    const auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    const auto wanted = remoteImageToShow();
    if (!notice || !wanted || notice->uniqueIdentifier() != wanted->uniqueIdentifier())
        return;
    auto picture = std::dynamic_pointer_cast<platform::Image>(notice->image());
    if (isLoadingBackgroundImage_) {
        isLoadingBackgroundImage_ = false;
        beginPendingItemUpdate(picture);
        return;
    }
    // A later, wider version of the picture on screen replaces it without a flip.
    if (!picture || (backgroundImage_ && picture->size().width <= backgroundImage_->size().width))
        return;
    backgroundImage_ = picture;
    resetSubviews();
}

void TSTOCSectionButton::imageDidFailToLoad(const platform::Notification& notification)
{
    const auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    const auto wanted = remoteImageToShow();
    // Only a picture still awaited turns the item into a text tile; a failed refresh of a picture
    // already shown leaves it in place.
    if (!isLoadingBackgroundImage_ || !notice || !wanted
        || notice->uniqueIdentifier() != wanted->uniqueIdentifier())
        return;
    isLoadingBackgroundImage_ = false;
    beginPendingItemUpdate(nullptr);
}

void TSTOCSectionButton::beginPendingItemUpdate(std::shared_ptr<platform::Image> image)
{
    auto self = sharedFrom(this);
    if (!item_ && showsLiveContent_)
        resetSubviews();
    const bool flip = pendingItem_ && item_ && isDisplayed() && topHalfView_ && bottomHalfView_
        && topHalfView_->superview() == this;
    if (!flip) {
        updateFromPendingItemIfNeeded();
        backgroundImage_ = std::move(image);
        resetSubviews();
        contentDidChange();
        return;
    }
    if (flipController_)
        flipController_->setDelegate({});
    flipController_ = std::make_shared<TSVerticalFlipLayerController>(bounds());
    flipController_->setDelegate(std::static_pointer_cast<TSVerticalFlipLayerControllerDelegate>(self));
    flipController_->setupFlipFromTopHalfView(topHalfView_, bottomHalfView_);
    topHalfView_.reset();
    bottomHalfView_.reset();
    layer()->addSublayer(flipController_->layer());
    updateFromPendingItemIfNeeded();
    backgroundImage_ = std::move(image);

    // The new halves are laid out, then handed over to fold in.
    resetSubviews();
    forceLayoutImmediately(this);
    flipController_->layer()->setHidden(false);
    layer()->addSublayer(flipController_->layer());
    flipController_->startFlipToTopHalfView(topHalfView_, bottomHalfView_);
    if (removeButton_)
        bringSubviewToFront(removeButton_.get());
}

void TSTOCSectionButton::animationDidStopForVerticalFlip(TSVerticalFlipLayerController& controller)
{
    if (&controller != flipController_.get())
        return;
    auto self = sharedFrom(this);
    flipController_->layer()->removeFromSuperlayer();
    flipController_->setDelegate({});
    flipController_.reset();
    restoreContentViews();
    contentDidChange();
}

void TSTOCSectionButton::restoreContentViews()
{
    for (const auto& half : { topHalfView_, bottomHalfView_ }) {
        if (!half)
            continue;
        insertSubview(half, 0);
        half->setTransform(platform::AffineTransform::identity());
    }
    resetSubviews();
}

void TSTOCSectionButton::showTemporaryLoadingProgress()
{
    setNeedsLayout();
}

void TSTOCSectionButton::resetSubviews()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
    setNeedsDisplayOfContent();
}

void TSTOCSectionButton::setNeedsDisplayOfContent()
{
    setNeedsDisplay();
    for (const auto& half : { topHalfView_, bottomHalfView_ })
        if (half)
            half->setNeedsDisplay();
}

void TSTOCSectionButton::contentDidChange()
{
    if (auto d = delegate())
        d->sectionButtonContentDidChange(*this);
}

QString TSTOCSectionButton::backgroundText() const
{
    if (backgroundImage_ || !item_)
        return QString();
    const QString title = item_->title();
    return title.isEmpty() ? item_->contentText() : title;
}

std::optional<platform::Color> TSTOCSectionButton::fillColor()
{
    if (!textBackgroundColor_)
        textBackgroundColor_ = TSColorPalette::randomTileBackgroundColor();
    return textBackgroundColor_;
}

bool TSTOCSectionButton::shouldShowHighlightView() const
{
    // A live tile shows no pressed look, unless it is a sign-in tile with an item.
    return TSTOCButton::shouldShowHighlightView() && (!showsLiveContent_ || (item_ && isAddServiceButton()));
}

// Layout.

void TSTOCSectionButton::layoutContentViews()
{
    for (auto* half : { &topHalfView_, &bottomHalfView_ }) {
        if (!*half) {
            *half = std::make_shared<TSTOCSectionContentView>();
            insertSubview(*half, 0);
        }
    }
    // While a flip holds the halves, it lays them out.
    if (topHalfView_->superview() != this || bottomHalfView_->superview() != this)
        return;
    const platform::Rect b = bounds();
    const float split = std::floor(b.size.height * 0.5f);
    topHalfView_->setFrame(platform::Rect(0, 0, b.size.width, split));
    bottomHalfView_->setFrame(platform::Rect(0, split, b.size.width, b.size.height - split));
    bottomHalfView_->setBounds(platform::Rect(0, split, b.size.width, b.size.height - split));

    const std::optional<platform::Color> fill = fillColor();
    const QString subtitleText = subtitle();
    const auto s = section();
    const QString text = backgroundText();
    const bool textTile = !backgroundImage_ && item_;
    if (textTile && topHalfView_->gradientStyle() < 0 && bottomHalfView_->gradientStyle() < 0) {
        const auto style = static_cast<std::int32_t>(gGradientCounter % TSTileGradientStyle::count);
        ++gGradientCounter;
        topHalfView_->setGradientStyle(style);
        bottomHalfView_->setGradientStyle(style);
    }
    for (const auto& half : { topHalfView_, bottomHalfView_ }) {
        half->setFullSize(b.size);
        half->setFillColor(fill.value_or(platform::Color::clear()));
        half->setBackgroundImage(backgroundImage_);
        half->setBackgroundText(text);
        half->setTitle(s ? s->displayName() : QString());
        half->setSubtitle(subtitleText, subtitleMaxNumberOfLines());
        half->setNeedsDisplay();
    }
    sendSubviewToBack(bottomHalfView_.get());
    sendSubviewToBack(topHalfView_.get());
}

void TSTOCSectionButton::layoutSubviews()
{
    TSTOCButton::layoutSubviews();
    if (bounds().size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds().size;
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    if (showsRemoveButton_ && !removeButton_) {
        removeButton_ = TSButton::buttonWithImage(ts_imageNamed(QStringLiteral("circle-x-white.png")));
        removeButton_->setExclusiveTouch(true);
        removeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRemoveButtonPressed,
            platform::ControlEventTouchUpInside);
        removeButton_->setHitOutset(8);
        removeButton_->setAlpha(0);
        addSubview(removeButton_);
        const platform::Size size = removeButton_->frame().size;
        setFrameOrigin(removeButton_.get(),
            platform::Point(4 - std::floor(size.width / 2), -std::floor(size.height / 2)));
    }
    if (removeButton_) {
        removeButton_->setHidden(!showsRemoveButton_);
        removeButton_->setAlpha(showsRemoveButton_ ? 1 : 0);
        bringSubviewToFront(removeButton_.get());
    }
    platform::View::setAnimationsEnabled(enabled);
    layoutContentViews();
}
