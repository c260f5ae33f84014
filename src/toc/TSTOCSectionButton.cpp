/*
 * Drives one tile: it follows a feed, picks the item to show, waits for that item's picture and
 * commits both together, folding the halves over when old content is on screen. Control runs from
 * updateItemAndLoadingState through setItem, tryUpdateImage and loadBackgroundImage to
 * beginPendingItemUpdate, where a waiting item becomes the shown one. Image notifications enter
 * that path later, once a load ends. Changes to the content go through resetSubviews, which clears
 * lastLayoutSize_ so that the next layoutSubviews rebuilds the tile instead of returning early.
 */
#include "toc/TSTOCSectionButton.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSAnimatedImage.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "items/TSFeedFailureText.h"
#include "layout/TSNanoPageBuilder.h"
#include "layout/TSPage.h"
#include "layout/TSPageBuilder.h"
#include "layout/text/FontUtility.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "toc/TSTOCSectionContentView.h"
#include "toc/TSTOCSocialFormatting.h"
#include "toc/TSTileGradientStyle.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSSmallSpinnyView.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kRemoveButtonPressed { "removeButtonPressed:" };
constexpr platform::Action<void()> kUpdateItemAndLoadingState { "updateItemAndLoadingState" };
constexpr platform::Action<void()> kHideTemporaryLoadingProgress { "hideTemporaryLoadingProgress" };
// With changes at 0, 0.05 and 0.08 seconds, the first two waits are cancelled and a single update
// runs at about 0.18 seconds.
constexpr double kItemChangeDelay = 0.1;
constexpr double kTemporaryLoadingDuration = 1.0;

bool debugShowsImageLoading()
{
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowTOCImageLoading"));
}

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
    // The remove button is placed partly outside the tile's bounds and would be cut off if the
    // tile clipped its subviews.
    setClipsToBounds(false);
    setBackgroundColor(TSColorPalette::pageColor());
    handle(kRemoveButtonPressed, [this](platform::Control*) {
        // The strong reference keeps the tile alive through the delegate's call, which may drop
        // the tile in answer to the press.
        auto self = sharedFrom(this);
        if (auto d = delegate())
            d->sectionButtonDidPressRemoveButton(*this);
    });
    handle(kUpdateItemAndLoadingState, [this] { updateItemAndLoadingState(); });
    handle(kHideTemporaryLoadingProgress, [this] { hideTemporaryLoadingProgress(); });
    setNeedsLayout();
}

// The controller is shared, so its link back to the tile is cut in case something else still holds
// it.
TSTOCSectionButton::~TSTOCSectionButton()
{
    if (flipController_)
        flipController_->setDelegate({});
}

// The counter is shared by all tiles of the process, so a test that expects particular gradients
// has to start it from zero.
void TSTOCSectionButton::resetGradientCounterForTesting()
{
    gGradientCounter = 0;
}

// The old observers are released before new ones are made, so the tile follows one feed at a time.
// The callbacks hold the tile weakly, so observing a feed does not keep the tile alive.
// observingFeed_ tells a feed that is really followed from one the constructor merely stored.
void TSTOCSectionButton::observeFeed()
{
    feedObserver_ = {};
    loadingObserver_ = {};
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
        // Each change restarts the wait, so changes that keep coming less than 0.1 seconds apart
        // keep postponing the update.
        ts_cancelDelayed(static_cast<const platform::Responder*>(self.get()), kUpdateItemAndLoadingState);
        ts_afterDelay(weak, kItemChangeDelay, kUpdateItemAndLoadingState);
    });
    // A change of the loading state leaves the item alone and updates the indicator. Hiding the
    // indicator asks for a new layout, and that layout brings out the error text when a load has
    // ended without items.
    loadingObserver_ = feed_->addObserver(kTSFeedLoadingKey, [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock())
            self->updateLoadingState();
    });
}

void TSTOCSectionButton::setFeed(std::shared_ptr<TSFeed> feed)
{
    TS_ASSERT_MAIN_THREAD();
    // The same feed is let through while it is not yet followed, so a tile built with a feed and
    // then given that feed again still gets its observers. Null over null changes nothing.
    if (feed_ == feed && (observingFeed_ || !feed_))
        return;
    feed_ = std::move(feed);
    observeFeed();
    // With the old feed's item gone, updateItem picks from the new feed right away, even off
    // screen; with an item still in place it would wait until the tile is displayed and marked for
    // an update.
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
    // An expired delegate locks to null and so matches no argument, and a null argument is refused
    // before the comparison.
    return delegate && delegate_.lock().get() == delegate;
}

// The delegate decides. Without one the tile counts as not displayed, so it does not flip and does
// not exchange an item it already has for a newer one.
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
    // The next call of fillColor draws a fresh random colour.
    textBackgroundColor_.reset();
    resetSubviews();
}

void TSTOCSectionButton::setShowsRemoveButton(bool on)
{
    if (showsRemoveButton_ == on)
        return;
    showsRemoveButton_ = on;
    // layoutSubviews returns early while the size equals the last one it handled, so without
    // clearing it the button would not appear or vanish until the tile was resized.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// Choosing and committing the item.

std::shared_ptr<TSItem> TSTOCSectionButton::itemToShow() const
{
    if (!feed_)
        return nullptr;
    const TSItemList shown = TSPageBuilder::itemsToShowFromItems(feed_->items(), feed_.get());
    if (shown.empty() || !shown.front())
        return nullptr;
    std::shared_ptr<TSItem> chosen = shown.front();
    if (const auto franchise = std::dynamic_pointer_cast<TSFranchise>(chosen)) {
        // A franchise shows the first item with a picture on its first page, else its first item.
        const TSPageList pages = TSIsPhoneIdiom() ? TSNanoPageBuilder::pagesForFranchise(franchise, feed_)
                                                  : TSPageBuilder::pagesFromFranchise(franchise, 0, feed_);
        chosen = nullptr;
        // If the first page holds A without a picture and B with one, B is chosen. If no item
        // there has a picture, the franchise's own first item is taken, and a franchise without
        // items stands for itself.
        if (!pages.empty() && pages.front())
            for (const auto& item : pages.front()->items())
                if (item && item->contentImage()) {
                    chosen = item;
                    break;
                }
        if (!chosen)
            chosen = franchise->items().empty() ? std::shared_ptr<TSItem>(franchise)
                                                : franchise->items().front();
    } else if (const auto group = std::dynamic_pointer_cast<TSGroup>(chosen)) {
        // An empty group stays the chosen item.
        if (!group->items().empty())
            chosen = group->items().front();
    }
    return TSAttributionController::displayedContentItemForItem(chosen, *feed_);
}

void TSTOCSectionButton::updateItemAndLoadingState()
{
    // A direct call takes the place of a delayed one still waiting, so the same change is not
    // handled twice.
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kUpdateItemAndLoadingState);
    // The feed given at creation is followed from the first update on (a constructor cannot hand
    // out a weak reference to the tile).
    if (!observingFeed_ && feed_)
        observeFeed();
    // These observers are made once and survive a change of feed, because their handlers compare
    // each notice with the picture wanted at that moment.
    if (imageObservers_.empty())
        observeImages();
    updateItem();
    updateLoadingState();
}

void TSTOCSectionButton::updateItem()
{
    // A tile with an item takes a new one only while it is displayed and a feed change has marked
    // it; off screen the mark stays set for a later call. A tile without an item tries at every
    // call. A live tile being removed keeps what it shows.
    if (((isDisplayed() && needsDisplayedItemUpdate_) || !item_) && !removing_ && showsLiveContent_) {
        auto next = itemToShow();
        // No item is committed while the feed is still loading and has nothing to offer, so a
        // reload that empties the list for a while does not blank the tile.
        if (next || !feed_ || !feed_->isLoading())
            setItem(next);
        needsDisplayedItemUpdate_ = false;
    } else if (!showsLiveContent_) {
        setItem(nullptr);
        // setItem returns early when there was no item to clear, so the section's picture is
        // requested here as well.
        tryUpdateImage();
    }
    updateProvenanceString();
}

// The new item is only parked as pending; the old one stays on the tile until the new picture is
// found, has failed or turns out not to exist. Null has nothing to wait for and is committed at
// once. An item equal to the shown one changes nothing.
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

// The flag marks work to do, not a non-null pending item, because a pending null is a real change
// that clears the tile. Clearing the flag makes a second call harmless.
void TSTOCSectionButton::updateFromPendingItemIfNeeded()
{
    if (!shouldUpdateFromPendingItem_)
        return;
    item_ = pendingItem_;
    updateProvenanceString();
    pendingItem_.reset();
    shouldUpdateFromPendingItem_ = false;
}

std::shared_ptr<TSRemoteImage> TSTOCSectionButton::remoteImageToShow() const
{
    if (!showsLiveContent_) {
        const auto s = section();
        return s ? std::dynamic_pointer_cast<TSRemoteImage>(s->sectionImage()) : nullptr;
    }
    // The pending item comes first: while it waits, arriving notices have to be matched against
    // its picture and not against the one on screen.
    const auto& item = pendingItem_ ? pendingItem_ : item_;
    return item ? item->contentImage() : nullptr;
}

void TSTOCSectionButton::observeImages()
{
    // No sender is named in these registrations; the handlers pick out the tile's own picture by
    // its unique identifier.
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
        loadBackgroundImage(remoteImageToShow());
        return;
    }
    if (!pendingItem_) {
        // With nothing pending, a shown item keeps its picture. A tile without an item is redrawn
        // without one, which also drops a picture left from before.
        if (!item_)
            beginPendingItemUpdate(nullptr);
        return;
    }
    if (const auto remote = pendingItem_->contentImage()) {
        loadBackgroundImage(remote);
        return;
    }
    // A track of the device's music library brings its cover art along.
    if (const auto audio = std::dynamic_pointer_cast<TSAudio>(pendingItem_))
        if (const auto artwork = audio->albumArtMediaItem(); artwork && !artwork->imageData.isEmpty())
            if (auto picture = platform::Image::createWithData(artwork->imageData)) {
                beginPendingItemUpdate(imageScaledWithinSize(picture, bounds().size, 0));
                return;
            }
    // Artwork that is empty or cannot be decoded ends up here as well, and the item is committed
    // as a text tile.
    beginPendingItemUpdate(nullptr);
}

void TSTOCSectionButton::loadBackgroundImage(const std::shared_ptr<TSRemoteImage>& remote)
{
    // A tile without an area asks for nothing and its item stays pending; sizeDidChange calls
    // tryUpdateImage again once there is a size to load for.
    if (!remote || bounds().size.width <= 0 || bounds().size.height <= 0)
        return;
    auto cache = TSImageCache::sharedCache();
    const std::uint32_t size = TSImageView::preferredImageSizeForSize(
        platform::Size(static_cast<float>(remote->width()), static_cast<float>(remote->height())),
        bounds().size, platform::ViewContentMode::ScaleAspectFill, TSIsPhoneIdiom() ? 1.35f : 1.25f);
    const auto found = cache ? cache->imageForRemoteImage(remote, size) : nullptr;
    std::shared_ptr<platform::Image> picture = std::dynamic_pointer_cast<platform::Image>(found);
    // The halves take a plain platform::Image, so an animated picture is represented by its poster
    // image.
    if (!picture)
        if (const auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(found))
            picture = animated->posterImage();
    if (picture) {
        beginPendingItemUpdate(picture);
        return;
    }
    TS_LOG_VERBOSE(platform::format(QStringLiteral("Loading TOC image for feed %@: %@"),
        feed_ ? feed_->identifier() : QString(), remote->bestAvailableURLStringForImageSize(size)));
    // Marks the picture as awaited. The two notification handlers commit the pending item only
    // while this is set, and updateLoadingState reads it to show the indicator.
    isLoadingBackgroundImage_ = true;
    if (debugShowsImageLoading())
        setNeedsLayout();
    if (cache)
        cache->prioritizeImageLoadingForImage(remote);
    updateLoadingState();
}

void TSTOCSectionButton::imageDidBecomeReady(const platform::Notification& notification)
{
    const auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    const auto wanted = remoteImageToShow();
    // A late notice for an item that has since been replaced does not match the picture wanted now
    // and is ignored.
    if (!notice || !wanted || notice->uniqueIdentifier() != wanted->uniqueIdentifier())
        return;
    auto picture = std::dynamic_pointer_cast<platform::Image>(notice->image());
    if (!picture)
        if (const auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(notice->image()))
            picture = animated->posterImage();
    if (isLoadingBackgroundImage_) {
        // Cleared before the update, because a flip lays the new halves out at once, and that
        // layout reads the flag when it chooses the title, the picture and the gradient.
        isLoadingBackgroundImage_ = false;
        beginPendingItemUpdate(picture);
        updateLoadingState();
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
    TS_LOG_WARNING(platform::format(QStringLiteral("Failed to load TOC image for feed %@: %@ (%@)"),
        feed_ ? feed_->identifier() : QString(), wanted->bestAvailableURLStringForImageSize(0),
        notification.userInfo().debugDescription()));
    isLoadingBackgroundImage_ = false;
    // Passing no picture still commits the pending item, so a failed load does not leave the tile
    // waiting with the old content.
    beginPendingItemUpdate(nullptr);
    updateLoadingState();
}

void TSTOCSectionButton::beginPendingItemUpdate(std::shared_ptr<platform::Image> image)
{
    // Held to the end, since the delegate told by contentDidChange may let go of the tile. The
    // flip controller gets its delegate from it too.
    auto self = sharedFrom(this);
    if (!item_ && showsLiveContent_)
        resetSubviews();
    // A flip needs an old and a new item, a tile on display and halves that are its own subviews.
    // While an earlier flip holds the halves, new content is committed without another flip, and
    // the layout after that flip ends puts it on the halves.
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
    // The old halves now belong to the flip. Emptying the members makes the forced layout below
    // create new ones for the incoming content.
    topHalfView_.reset();
    bottomHalfView_.reset();
    layer()->addSublayer(flipController_->layer());
    // The item and its picture have to be in place before the forced layout, which fills the new
    // halves from item_ and backgroundImage_.
    updateFromPendingItemIfNeeded();
    backgroundImage_ = std::move(image);

    // The new halves are laid out, then handed over to fold in.
    resetSubviews();
    // This builds the halves only because the remembered size has just been cleared. Otherwise
    // layoutSubviews would return early and the flip would be handed null halves.
    forceLayoutImmediately(this);
    flipController_->layer()->setHidden(false);
    // The layout has just inserted new halves and rearranged the subviews, so the flip's layer is
    // added again to lie above them.
    layer()->addSublayer(flipController_->layer());
    flipController_->startFlipToTopHalfView(topHalfView_, bottomHalfView_);
    if (removeButton_)
        bringSubviewToFront(removeButton_.get());
}

void TSTOCSectionButton::animationDidStopForVerticalFlip(TSVerticalFlipLayerController& controller)
{
    // Only the current controller may end the flip; a report from one already replaced is ignored.
    if (&controller != flipController_.get())
        return;
    auto self = sharedFrom(this);
    flipController_->layer()->removeFromSuperlayer();
    flipController_->setDelegate({});
    flipController_.reset();
    restoreContentViews();
    // After a flip the delegate hears of the change here, once the halves are back on the tile. An
    // update without a flip reports it immediately.
    contentDidChange();
}

void TSTOCSectionButton::restoreContentViews()
{
    for (const auto& half : { topHalfView_, bottomHalfView_ }) {
        if (!half)
            continue;
        insertSubview(half, 0);
        // The flip may have left a transform on the half. It is undone before the next layout
        // gives the half its frame or bounds and centre.
        half->setTransform(platform::AffineTransform::identity());
    }
    resetSubviews();
}

void TSTOCSectionButton::showTemporaryLoadingProgress()
{
    showTemporarySpinny_ = true;
    updateLoadingState();
    ts_afterDelay(std::weak_ptr<TSTOCSectionButton>(sharedFrom(this)), kTemporaryLoadingDuration,
        kHideTemporaryLoadingProgress);
}

// Only the temporary reason ends here. The indicator stays if the feed is still on its first load
// or a picture is awaited.
void TSTOCSectionButton::hideTemporaryLoadingProgress()
{
    showTemporarySpinny_ = false;
    updateLoadingState();
}

// Add-service tiles, tiles without live content and sections with fetching disabled show no
// progress, even while a picture loads. A feed whose load was not yet attempted counts as loading,
// which keeps shouldShowError from calling it empty too early.
bool TSTOCSectionButton::shouldShowLoadingProgress() const
{
    const auto s = section();
    if (isAddServiceButton() || !showsLiveContent_ || (s && s->feedFetchingDisabled()))
        return false;
    if (feed_ && (feed_->isReloadingFromScratch() || !feed_->hasAttemptedLoad()))
        return true;
    return isLoadingBackgroundImage_ || showTemporarySpinny_;
}

void TSTOCSectionButton::updateLoadingState()
{
    if (shouldShowLoadingProgress()) {
        startShowingLoadingSpinny();
        return;
    }
    // Stopping clears the layout size and asks for a new layout, so it is skipped when neither
    // indicator is visible.
    const bool showing = (spinny_ && spinny_->superview() == this && !spinny_->isHidden())
        || (smallSpinny_ && smallSpinny_->superview() == this && !smallSpinny_->isHidden());
    if (showing)
        stopShowingLoadingSpinny();
}

// With something on the tile already, a small indicator in its corner; on an empty tile, a large
// one in its middle.
void TSTOCSectionButton::startShowingLoadingSpinny()
{
    // Both indicators are stopped first, because the tile may have gained or lost its content
    // since the last call and need the other one now.
    stopShowingLoadingSpinny();
    const platform::Rect b = bounds();
    // An item alone is not enough: while its picture is due but not there, the tile counts as
    // empty and gets the large indicator.
    if (item_ && (!shouldShowImage() || backgroundImage_)) {
        if (!smallSpinny_) {
            smallSpinny_ = std::make_shared<TSSmallSpinnyView>(0);
            smallSpinny_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleTopMargin);
            smallSpinny_->sizeToFit();
        }
        addSubview(smallSpinny_);
        const platform::Size size = smallSpinny_->frame().size;
        // The indicator's centre lies 12 in from the right and bottom edges. On a 300 by 200 tile,
        // a 20 by 20 indicator gets the origin (278, 178).
        smallSpinny_->setFrame(platform::Rect(std::floor(b.size.width - 12 - size.width / 2),
            std::floor(b.size.height - 12 - size.height / 2), size.width, size.height));
        bringSubviewToFront(smallSpinny_.get());
        smallSpinny_->setHidden(false);
        smallSpinny_->startAnimating();
    } else {
        if (!spinny_) {
            spinny_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::White);
            spinny_->setUserInteractionEnabled(false);
            spinny_->sizeToFit();
        }
        addSubview(spinny_);
        spinny_->setCenter(platform::Point(b.midX(), b.midY()));
        spinny_->setHidden(false);
        spinny_->startAnimating();
    }
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSTOCSectionButton::stopShowingLoadingSpinny()
{
    if (spinny_) {
        spinny_->stopAnimating();
        spinny_->setHidden(true);
    }
    if (smallSpinny_) {
        smallSpinny_->stopAnimatingWithFadeOutAnimation(false);
        smallSpinny_->setHidden(true);
    }
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// True implies a non-null feed, which layoutErrorTextLabel relies on when it dereferences feed_.
bool TSTOCSectionButton::shouldShowError() const
{
    return !isAddServiceButton() && showsLiveContent_ && !item_ && !shouldShowLoadingProgress() && feed_
        && feed_->items().empty();
}

void TSTOCSectionButton::layoutErrorTextLabel()
{
    const bool show = shouldShowError();
    // The label is made at the first error and then kept; later layouts show or hide it through
    // its alpha.
    if (!show && !errorTextLabel_)
        return;
    const bool phone = TSIsPhoneIdiom();
    if (!errorTextLabel_) {
        errorTextLabel_ = std::make_shared<platform::Label>();
        errorTextLabel_->setAutoresizingMask({});
        errorTextLabel_->setTextAlignment(
            phone ? platform::TextAlignment::Left : platform::TextAlignment::Center);
        errorTextLabel_->setBackgroundColor(backgroundColor());
        errorTextLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        errorTextLabel_->setNumberOfLines(0);
        errorTextLabel_->setUserInteractionEnabled(false);
        addSubview(errorTextLabel_);
    }
    if (show) {
        const platform::Rect b = bounds();
        errorTextLabel_->setFont(defaultFontOfSize(phone ? 14 : 18, 1));
        // A feed whose load failed is not empty: the tile says what went wrong (opening the section,
        // or the page's refresh button, tries again).
        const QString failure = TSFeedFailureText(*feed_);
        // Only a null failure text gives way to the feed's wording for having no items.
        errorTextLabel_->setText(failure.isNull() ? feed_->noItemsString() : failure);
        // The width leaves 10 on each side on a phone and 25 elsewhere. The lower bound matters on
        // a narrow tile: a phone tile 16 wide would otherwise ask for a width of -4.
        const platform::Size size = errorTextLabel_->sizeThatFits(
            platform::Size(std::max(0.f, b.size.width - (phone ? 20 : 50)), b.size.height));
        errorTextLabel_->setBounds(platform::Rect(platform::Point(), size));
        // On a phone the text sits at the lower left, except on the cover tile, where it is
        // centred as on a tablet.
        if (phone && !isCoverStories_)
            errorTextLabel_->setFrame(
                platform::Rect(10, b.size.height - 10 - size.height, size.width, size.height));
        else
            errorTextLabel_->setCenter(platform::Point(b.midX(), b.midY()));
    }
    errorTextLabel_->setAlpha(show ? 1 : 0);
}

void TSTOCSectionButton::setBackgroundColor(const platform::Color& color)
{
    TSTOCButton::setBackgroundColor(color);
    // The label carries its own copy of the colour, so both have to change together.
    if (errorTextLabel_)
        errorTextLabel_->setBackgroundColor(color);
}

void TSTOCSectionButton::sizeDidChange()
{
    TSTOCButton::sizeDidChange();
    // On a phone the provenance text is fitted to the tile's width, and the picture is chosen by
    // the tile's size, so both are worked out again before the layout.
    updateProvenanceString();
    tryUpdateImage();
    resetSubviews();
}

// The close button stands half outside the tile and still takes its touches.
platform::View* TSTOCSectionButton::hitTest(platform::Point point, const platform::Event* event)
{
    if (auto* hit = TSTOCButton::hitTest(point, event))
        return hit;
    if (!showsRemoveButton_ || !removeButton_ || removeButton_->isHidden())
        return nullptr;
    // Reached only when the tile itself reports no hit, so anything inside it takes precedence.
    // The point is in the tile's coordinates and has to be converted to the button's.
    return removeButton_->hitTest(removeButton_->convertPointFromView(point, this), event);
}

// Texts and decisions.

void TSTOCSectionButton::setProvenanceString(const QString& provenance)
{
    // Qt compares a null and an empty QString as equal, so nullness is checked separately and a
    // change between the two still counts.
    if (provenance == provenanceString_ && provenance.isNull() == provenanceString_.isNull())
        return;
    provenanceString_ = provenance;
    setNeedsDisplayOfContent();
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSTOCSectionButton::updateProvenanceString()
{
    if (!isCoverStories_) {
        setProvenanceString(QString());
        return;
    }
    auto formatting = TSTOCSocialFormatting::shared();
    if (!TSIsPhoneIdiom()) {
        const auto provenance = formatting->coverProvenanceStringForFeed(feed_, 1, 3);
        setProvenanceString(provenance ? ts_uppercaseString(provenance->names) : QString());
        return;
    }
    const auto font = TSTOCSectionContentView::coverSubtitleFont();
    // The phone text is fitted to the space it will have: a tile 320 wide allows 300, with the
    // height of the permitted number of subtitle lines.
    setProvenanceString(formatting->coverProvenanceStringForFeed(feed_, font,
        platform::Size(
            bounds().size.width - 20, maxHeightForStringWithFont(font, subtitleMaxNumberOfLines()))));
}

bool TSTOCSectionButton::shouldShowImage() const
{
    // Without a picture in hand, the answer is yes only while the committed item waits for its
    // own. If a pending item is the one waiting, the shown item stays a text tile until it is
    // replaced.
    if (!backgroundImage_ && (!isLoadingBackgroundImage_ || pendingItem_))
        return false;
    // A phone shows a post's picture only when its timeline would: not too narrow, not too small.
    if (TSIsPhoneIdiom())
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item_)) {
            const auto image = post->inlineImage();
            // Each limit counts by itself: a picture of 190 by 400 fails on width, and one of 400
            // by 149 fails on height.
            return image && TSSizeShortToLongRatio(image->originalSize()) >= 0.33f && image->height() >= 150
                && image->width() >= 200;
        }
    return true;
}

QString TSTOCSectionButton::title() const
{
    if (isLoadingBackgroundImage_ && debugShowsImageLoading())
        return QStringLiteral("Loading Image\u2026");
    const auto s = section();
    return s ? s->displayName() : QString();
}

bool TSTOCSectionButton::shouldShowSubtitle() const
{
    if (isCoverStories_ && TSIsPhoneIdiom())
        return true;
    const auto s = section();
    const auto author = s && s->isMagazine() ? s->author() : nullptr;
    return author && !author->displayName().isEmpty();
}

// On a phone's cover this returns the provenance, which may be null. A tablet's cover does not
// depend on this method; layoutContentViews passes its provenance directly.
QString TSTOCSectionButton::subtitle() const
{
    if (!shouldShowSubtitle())
        return QString();
    if (isCoverStories_)
        return provenanceString_;
    const auto s = section();
    if (const auto author = s && s->isMagazine() ? s->author() : nullptr;
        author && !author->displayName().isEmpty())
        return platform::format(
            TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_MAGAZINE_BYLINE")),
            author->displayName());
    return item_ ? item_->title() : QString();
}

QString TSTOCSectionButton::backgroundText() const
{
    // The text is empty whenever a picture is shown or due, so the halves do not draw it over the
    // picture.
    if (!item_ || shouldShowImage())
        return QString();
    if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item_))
        return status->plainText();
    if (const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item_))
        return sectionItem->section() ? sectionItem->section()->displayName() : QString();
    const QString title = item_->title();
    return title.isEmpty() ? item_->contentText() : title;
}

QString TSTOCSectionButton::backgroundAttribution() const
{
    if (TSIsPhoneIdiom() || !item_ || shouldShowImage())
        return QString();
    if (std::dynamic_pointer_cast<TSStatusUpdate>(item_))
        return item_->authorDisplayName();
    return item_->siteAttributionText();
}

// A post titled "Breaking!" has nine characters and is spoken with its site after a dash, while a
// title of ten or more stands alone. A video's title gets the site at any length. With a picture
// showing, the provenance is the value instead.
QString TSTOCSectionButton::accessibilityValue() const
{
    if (shouldShowImage())
        return provenanceString_;
    if (!item_)
        return QString();
    const QString title = item_->title();
    const QString site = item_->siteAttributionText();
    if (std::dynamic_pointer_cast<TSVideo>(item_))
        return site.isEmpty() ? title : title + platform::format(QStringLiteral(" - %@"), site);
    if (std::dynamic_pointer_cast<TSPost>(item_)) {
        // A short title is spoken with its source, so that it is not mistaken for something else.
        if (title.length() <= 9 && !site.isEmpty())
            return title + platform::format(QStringLiteral(" - %@"), site);
        return title;
    }
    return QString();
}

// Removes no views. It clears the remembered size so that the next layoutSubviews does its work,
// and marks the tile and both halves for redrawing.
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

// The colour is drawn once and kept, so repeated layouts do not change it; setShowsLiveContent
// discards it.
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
            (*half)->setIsCover(isCoverStories_);
            insertSubview(*half, 0);
        }
    }
    // While a flip holds the halves, it lays them out.
    if (topHalfView_->superview() != this || bottomHalfView_->superview() != this)
        return;
    const platform::Rect b = bounds();
    // The halves share the tile's full coordinates. At a height of 201 the split is 100: the top
    // half covers 0 to 100, and the bottom half's bounds start at y 100 with height 101, centred
    // at 150.5. That bounds origin makes the bottom half draw its own part of the same content.
    const float split = std::floor(b.size.height * 0.5f);
    topHalfView_->setFrame(platform::Rect(0, 0, b.size.width, split));
    bottomHalfView_->setBounds(platform::Rect(0, split, b.size.width, b.size.height - split));
    bottomHalfView_->setCenter(platform::Point(b.midX(), split + (b.size.height - split) / 2));

    const std::optional<platform::Color> fill = fillColor();
    const auto remote = backgroundImage_ ? remoteImageToShow() : nullptr;
    const QString text = backgroundText();
    const QString attribution = backgroundAttribution();
    for (const auto& half : { topHalfView_, bottomHalfView_ }) {
        half->setFullSize(b.size);
        half->setShowsLiveContent(showsLiveContent_);
        half->setBackgroundColor(fill.value_or(platform::Color::clear()));
        half->setBackgroundImage(backgroundImage_);
        half->setBackgroundRemoteImage(remote);
        half->setBackgroundText(text);
        half->setBackgroundAttribution(attribution);
    }
    // Successive text tiles take the gradients in turn; a half keeps its style for its life.
    if (!isLoadingBackgroundImage_ && !shouldShowImage() && item_ && topHalfView_->gradientStyle() < 0
        && bottomHalfView_->gradientStyle() < 0) {
        // A negative style means none was assigned yet. Both halves take the same one so that they
        // match across the fold, and the counter advances only when a pair is given its style. A
        // flip makes new halves, so a following text tile may take the next gradient.
        const auto style = static_cast<std::int32_t>(gGradientCounter % TSTileGradientStyle::count);
        ++gGradientCounter;
        topHalfView_->setGradientStyle(style);
        bottomHalfView_->setGradientStyle(style);
    }
    const QString subtitleText = isCoverStories_ && !TSIsPhoneIdiom() ? provenanceString_ : subtitle();
    for (const auto& half : { topHalfView_, bottomHalfView_ }) {
        half->setTitle(title());
        half->setSubtitle(subtitleText, subtitleMaxNumberOfLines());
        half->setShouldBottomAlignSubtitle(shouldBottomAlignSubtitle());
    }
    if (errorTextLabel_)
        errorTextLabel_->setBackgroundColor(bottomHalfView_->backgroundColor());
    // The bottom half goes back first and the top half after it, which leaves both beneath the
    // label, the indicators and the remove button.
    sendSubviewToBack(bottomHalfView_.get());
    sendSubviewToBack(topHalfView_.get());
    const auto s = section();
    setAccessibilityLabel(s ? s->displayName() : QString());
}

void TSTOCSectionButton::layoutSubviews()
{
    TSTOCButton::layoutSubviews();
    if (bounds().size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds().size;
    const bool enabled = platform::View::areAnimationsEnabled();
    // A layout may run inside someone else's animation; switching animations off keeps the label,
    // the button and the indicator from sliding into place.
    platform::View::setAnimationsEnabled(false);
    if (showsRemoveButton_ && !removeButton_) {
        removeButton_ = TSButton::buttonWithImage(ts_imageNamed(QStringLiteral("close-x.png")));
        removeButton_->setExclusiveTouch(true);
        removeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRemoveButtonPressed,
            platform::ControlEventTouchUpInside);
        removeButton_->setHitOutset(8);
        removeButton_->setAlpha(0);
        addSubview(removeButton_);
        const platform::Size size = removeButton_->frame().size;
        // A 30 by 30 button gets the origin (-11, -15), which puts its centre at (4, 0), by the
        // tile's top left corner.
        setFrameOrigin(removeButton_.get(),
            platform::Point(4 - std::floor(size.width / 2), -std::floor(size.height / 2)));
    }
    layoutErrorTextLabel();
    if (removeButton_) {
        removeButton_->setHidden(!showsRemoveButton_);
        removeButton_->setAlpha(showsRemoveButton_ ? 1 : 0);
        bringSubviewToFront(removeButton_.get());
    }
    // Only the large indicator is centred again here; the small one keeps to its corner through
    // its flexible left and top margins.
    if (spinny_ && spinny_->superview() == this) {
        spinny_->setCenter(platform::Point(bounds().midX(), bounds().midY()));
        bringSubviewToFront(spinny_.get());
    }
    // The former setting is put back before the halves are laid out, so they can still take part
    // in an animation running around this layout.
    platform::View::setAnimationsEnabled(enabled);
    layoutContentViews();
}
