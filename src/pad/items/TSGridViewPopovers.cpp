// TSGridView: the social card popover and its usage events.

#include "foundation/StringFormatting.h"
#include "foundation/TSStringManager.h"
#include "items/TSGridPopoverContents.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSGridViewDelegate.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/layers/Layer.h"
#include "platform/ui/NavigationController.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"

using platform::Rect;

// A null view is ignored. Otherwise the card is requested with the view as its anchor, and the
// arrow target is taken from that view's own bounds.
void TSGridView::showSocialPopoverFromView(
    const std::shared_ptr<platform::View>& view, const std::shared_ptr<TSItem>& item)
{
    if (view)
        showSocialPopoverFromRect(view->bounds(), view, item);
}

// Builds the card in three layers: the card controller, a navigation controller around it, and the
// popover around that. socialPopoverController_ doubles as the mark that a card is open, so it is
// set only once the card exists. A failure before that point leaves it empty, and a later tap can
// try again.
void TSGridView::showSocialPopoverFromRect(
    const Rect&, const std::shared_ptr<platform::View>& anchor, const std::shared_ptr<TSItem>& item)
{
    // One social card at a time; its usage events are not restarted either.
    if (socialPopoverController_ || !anchor || !item)
        return;
    const auto maker = TSGridPopoverContents::shared();
    if (!maker)
        return;
    // The grid is the card's delegate, so taps inside the card come back through the socialCard...
    // methods below.
    socialCardViewController_ = maker->makeSocialCard(
        item, feed_, std::static_pointer_cast<TSGridSocialCardDelegate>(sharedFrom(this)));
    if (!socialCardViewController_)
        return;
    socialCardViewController_->view()->layer()->setCornerRadius(4);
    socialCardViewController_->view()->setClipsToBounds(true);
    // The bar stays hidden, yet the navigation controller is needed: the lists of likes and shares
    // are pushed onto it, and socialListDidFinish pops them again.
    socialCardNavigationController_ = platform::NavigationController::create(socialCardViewController_);
    socialCardNavigationController_->setNavigationBarHidden(true);
    socialPopoverController_ = TSPopoverController::create(socialCardNavigationController_);
    // Set before presenting, because the dismissal callbacks are what clear
    // socialPopoverController_. Without them the check at the top of this method would turn down
    // every later card.
    socialPopoverController_->setDelegate(
        std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
    socialPopoverController_->setPopoverContentSize(platform::Size(450, 500));
    socialPopoverController_->presentPopover(anchor->bounds(), anchor, true);
    tryBeginSocialCardUsageEventLoggingForItem(item);
}

// A held controller need not be on screen, so both the pointer and its visibility are checked.
bool TSGridView::isSocialPopoverVisible() const
{
    return socialPopoverController_ && socialPopoverController_->isPopoverVisible();
}

bool TSGridView::isAudioPopoverVisible() const
{
    return playbackPopoverController_ && playbackPopoverController_->isPopoverVisible();
}

bool TSGridView::isPopoverVisible() const
{
    return isSocialPopoverVisible() || isAudioPopoverVisible();
}

// Asks both popovers, playback first. Members are not cleared here: that happens in
// tsPopoverControllerDidDismissPopover, once a popover has really gone.
void TSGridView::dismissPopoverAnimated(bool animated)
{
    // The local copy keeps the controller alive for the length of the call, even if the
    // did-dismiss callback resets the member meanwhile.
    if (auto popover = playbackPopoverController_)
        popover->tryDismissPopover(animated);
    if (auto popover = socialPopoverController_)
        popover->tryDismissPopover(animated);
}

// Needs the controls, the button and the footer. If one of them is absent, nothing is shown, no
// usage event is recorded and a playback popover already open is left alone.
void TSGridView::showPlaybackPopover()
{
    const auto audio = TSGridAudioControls::shared();
    auto controls = audio ? audio->makeAudioPlaybackControls() : nullptr;
    if (!controls || !playbackButton_ || !footerView_)
        return;
    if (playbackPopoverController_)
        playbackPopoverController_->tryDismissPopover(false, true, 0);
    playbackPopoverController_ = TSPopoverController::create(std::move(controls));
    playbackPopoverController_->setDelegate(
        std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
    playbackPopoverController_->presentPopover(
        playbackButton_->frame(), footerView_, TSPopoverArrowDirectionDown, true);
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(
            TSUsageEventV1::eventWithDebugIdentifier(QStringLiteral("Audio ControlsUsed")));
}

// Drops the whole card state together. Clearing socialPopoverController_ is what allows the next
// card to open. The usage events are left in place, since finishSocialCardUsageEventLogging still
// has to send them.
void TSGridView::cleanupSocialPopover()
{
    if (socialPopoverAnchorView_)
        socialPopoverAnchorView_->removeFromSuperview();
    socialPopoverAnchorView_.reset();
    socialPopoverController_.reset();
    socialCardViewController_.reset();
    socialCardNavigationController_.reset();
}

// Starts a V2 and a V1 event for the same viewing. Each is created only if none is held, so
// calling this again before the finish keeps the first start. The item must not be null.
void TSGridView::tryBeginSocialCardUsageEventLoggingForItem(const std::shared_ptr<TSItem>& item)
{
    TS_LOG_VERBOSE(platform::format(QStringLiteral("%@ Started viewing social card for item with id %@"),
        QStringLiteral("[usage]"), item->remoteID()));
    if (!socialCardViewEventV2_)
        socialCardViewEventV2_ = TSUsageFactoryV2::socialCardViewedEventForItem(item, feed_);
    if (!socialCardViewEventV1_) {
        socialCardViewEventV1_ = TSUsageFactoryV1::socialCardItemViewEventForItem(
            item, QStringLiteral("selected"), feed_, platform::Value());
        if (socialCardViewEventV1_)
            socialCardViewEventV1_->setInteractionDataValue(
                platform::Value(true), QStringLiteral("deprecated"));
    }
}

// Ends and sends what tryBeginSocialCardUsageEventLoggingForItem started. Moving each event out of
// its member empties the member, so a second call sends nothing twice. Without a logger the events
// are still finished, but then dropped.
void TSGridView::finishSocialCardUsageEventLogging()
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    if (auto event = std::move(socialCardViewEventV2_)) {
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
    if (auto event = std::move(socialCardViewEventV1_)) {
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
    socialCardViewEventV2_.reset();
    socialCardViewEventV1_.reset();
}

// Only the social card can hold a dismissal back, and only while its controller reports that it
// cannot lose data. The playback popover may close at any time.
bool TSGridView::tsPopoverControllerShouldDismissPopover(TSPopoverController& controller)
{
    if (&controller != socialPopoverController_.get())
        return true;
    if (!socialCardViewController_ || !socialCardViewController_->canLoseData())
        return true;
    // A reply is being written: ask before throwing it away. The popover stays until the answer.
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("SOCIAL_POPOVER_CANCEL_MESSAGE_TITLE")),
        TSLocString(QStringLiteral("SOCIAL_POPOVER_CANCEL_MESSAGE_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("DELETE_DRAFT_BUTTON")) });
    // The answer can come after the grid is gone. A weak pointer lets the block notice this and do
    // nothing, and keeps the alert from prolonging the grid's life.
    auto weak = weakFrom(this);
    alert->showWithCompletionBlock([weak](const QString&, bool cancelled) {
        auto self = weak.lock();
        if (!self || cancelled)
            return;
        // With the card controller gone, the next pass through this check returns true at its null
        // test. If it were kept, canLoseData would still refuse and the same question would be
        // asked again.
        self->socialCardViewController_.reset();
        self->dismissPopoverAnimated(true);
    });
    // Refuses for now. If the user chooses to delete the draft, the block above starts a new
    // dismissal.
    return false;
}

// Tells the popovers apart by address. A controller that matches neither member, such as one
// already replaced, is ignored.
void TSGridView::tsPopoverControllerDidDismissPopover(TSPopoverController& controller)
{
    if (&controller == playbackPopoverController_.get()) {
        playbackPopoverController_.reset();
        return;
    }
    if (&controller != socialPopoverController_.get())
        return;
    // Keeps the grid alive to the end of the method, as the delegate may release it in its
    // callback.
    auto self = sharedFrom(this);
    // All comparisons with controller come before this line: the cleanup releases the grid's hold
    // on it, so it must not be used afterwards.
    cleanupSocialPopover();
    if (auto d = delegate())
        d->gridViewDidDismissSocialPopover(*this);
    finishSocialCardUsageEventLogging();
}

// Only asks for the dismissal. The state is cleared by the did-dismiss callback, as when the
// popover is closed in another way.
void TSGridView::socialCardDidFinish()
{
    if (socialPopoverController_)
        socialPopoverController_->tryDismissPopover(true);
}

// Passed straight on to the grid's delegate. The card is not closed here.
void TSGridView::socialCardShowSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    if (auto d = delegate())
        d->gridViewDidTapShowSectionForAuthorOfItem(*this, item);
}

void TSGridView::socialCardDidSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (auto d = delegate())
        d->gridViewDidSelectSection(*this, section, nullptr);
}

// The list opens inside the card's popover, on top of the card. Without a navigation controller no
// card is open, and the request is dropped.
void TSGridView::socialCardDidTapShowAllLikesForItem(const std::shared_ptr<TSItem>& item)
{
    const auto maker = TSGridPopoverContents::shared();
    if (!maker || !socialCardNavigationController_)
        return;
    if (auto list = maker->makeLikesList(item, feed_))
        socialCardNavigationController_->pushViewController(list, true);
}

void TSGridView::socialCardDidTapShowAllSharesForItem(const std::shared_ptr<TSItem>& item)
{
    const auto maker = TSGridPopoverContents::shared();
    if (!maker || !socialCardNavigationController_)
        return;
    if (auto list = maker->makeSharesList(item, feed_))
        socialCardNavigationController_->pushViewController(list, true);
}

// Goes back one step, from the list to the card, and leaves the popover open.
void TSGridView::socialListDidFinish()
{
    if (socialCardNavigationController_)
        socialCardNavigationController_->popViewControllerAnimated(true);
}

// The button comes as a pointer and may be null, unlike the references in the two methods below.
void TSGridView::didTapCommentButton(TSItemView&, platform::View* button, const std::shared_ptr<TSItem>& item)
{
    if (button)
        showSocialPopoverFromView(sharedFrom(button), item);
}

void TSGridView::didTapSocialAttributionView(
    TSItemView&, platform::View& anchor, const std::shared_ptr<TSItem>& item)
{
    showSocialPopoverFromView(sharedFrom(&anchor), item);
}

void TSGridView::summaryViewDidTapSocialAttributionView(
    platform::View& attribution, const std::shared_ptr<TSItem>& item)
{
    showSocialPopoverFromView(sharedFrom(&attribution), item);
}
