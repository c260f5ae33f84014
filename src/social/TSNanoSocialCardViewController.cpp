/*
 * Hosts the social card's view on a navigation stack, passes its events on and records how long
 * the card is viewed. loadView() copies the controller's settings into the view and starts the
 * commentary fetch. Events from the view go to two weakly held delegates, the controller's own
 * first and then the grid's. A pair of usage events begins when the card appears, pauses while
 * another screen covers it, and finishes when it leaves the stack or is destroyed.
 */
#include "social/TSNanoSocialCardViewController.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "items/TSItemNotifications.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URL.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageStringsV2.h"

#include <algorithm>

// Registers for link taps that labels send along the responder chain, so that links to a section
// can be opened from the card.
TSNanoSocialCardViewController::TSNanoSocialCardViewController()
{
    handle(kAttributedLabelTappedURL,
        [this](TSLabel* label, platform::URL url, platform::Rect rect, QString text) {
            attributedLabelTappedURL(label, url, rect, text);
        });
}

TSNanoSocialCardViewController::~TSNanoSocialCardViewController()
{
    inappropriateToken_ = platform::ObservationToken();
    // Covers a card that is destroyed without a last viewDidDisappear(). If the events were
    // already finished, their fields are empty and this does nothing.
    tryFinishSocialCardUsageEventLogging();
}

void TSNanoSocialCardViewController::loadView()
{
    TSCustomNavViewController::loadView();
    const auto& content = contentView();
    socialCardView_ = TSNanoSocialCardView::create(content->bounds());
    // The item and the feed have to be set before setShowsDetails(true) below, because that call
    // starts the fetch at once: without an item it would return without a request, and the feed is
    // handed over with it.
    socialCardView_->setItem(item_);
    socialCardView_->setFeed(feed_);
    socialCardView_->setDelegate(std::static_pointer_cast<TSNanoSocialCardViewDelegate>(
        std::static_pointer_cast<TSNanoSocialCardViewController>(sharedFrom(this))));
    socialCardView_->setShowsToolbar(showsToolbar_);
    socialCardView_->setShowsBackButton(showsBackButton_);
    socialCardView_->setShowsContentPreview(showsContentPreview_);
    socialCardView_->setContentPreviewItem(contentPreviewItem_);
    socialCardView_->setShowsPrimarySourceMiniSocialButtons(showsPrimarySourceMiniSocialButtons_);
    socialCardView_->setHidePrimarySourcePickButton(hidePrimarySourcePickButton_);
    // The commentary is asked for now.
    socialCardView_->setShowsDetails(true);
    socialCardView_->setAvoidOverlappingKeyboard(avoidOverlappingKeyboard_);
    socialCardView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(socialCardView_);
    // Tied to the item held at this moment, so reports about other items do not reach the card.
    // The weak capture keeps the observer from extending the controller's life.
    inappropriateToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSItemMarkedInappropriateNotification,
            platform::SenderIdentity(item_), [weak = weakFrom(this)](const platform::Notification&) {
                if (const auto self = weak.lock())
                    self->itemMarkedInappropriate();
            });
}

void TSNanoSocialCardViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    if (socialCardView_) {
        socialCardView_->tryShowHint();
        if (replyFieldPreselected_) {
            // Cleared on first use, so the reply field opens by itself once and not again each
            // time the user comes back to the card.
            replyFieldPreselected_ = false;
            socialCardView_->beginEditingCommentView();
        }
    }
    // Begin comes before unpause. On a first appearance it creates the events; on a return it
    // finds them still there and leaves them, and the unpause lets them run on.
    tryBeginSocialCardUsageEventLogging();
    tryUnpauseUsageEvents();
}

void TSNanoSocialCardViewController::viewDidDisappear(bool animated)
{
    TSCustomNavViewController::viewDidDisappear(animated);
    const auto stack = currentNavStackViewControllers();
    const bool stillStacked
        = std::any_of(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
    // Tells being covered from being removed. If a section is pushed over the card, the card is
    // still in the stack and its events pause; once the card is popped, it is no longer found and
    // they finish.
    if (stillStacked)
        pauseUsageEvents();
    else
        tryFinishSocialCardUsageEventLogging();
}

void TSNanoSocialCardViewController::willShowInHistoryStack()
{
    TSCustomNavViewController::willShowInHistoryStack();
    if (socialCardView_) {
        // Changes the view only. The controller's own flags keep their values, and
        // didShowInHistoryStack() uses them to put the buttons back.
        socialCardView_->setShowsBackButton(false);
        socialCardView_->setShowsSocialButtonsView(false);
    }
}

void TSNanoSocialCardViewController::didShowInHistoryStack()
{
    TSCustomNavViewController::didShowInHistoryStack();
    if (socialCardView_) {
        socialCardView_->setShowsBackButton(showsBackButton_);
        socialCardView_->setShowsSocialButtonsView(showsSocialButton_);
    }
}

bool TSNanoSocialCardViewController::canLoseData() const
{
    // Text typed into a comment is what could be lost. Before the view is loaded there is none, so
    // the answer is false.
    return socialCardView_ && socialCardView_->isCommentEdited();
}

void TSNanoSocialCardViewController::itemMarkedInappropriate()
{
    // Only this card leaves, and only while it is the one on top of its stack.
    if (currentNavStackTopViewController().get() == this)
        currentNavStackPopViewControllerAnimated(true);
}

// --- Usage ----------------------------------------------------------------------------------------------

void TSNanoSocialCardViewController::tryBeginSocialCardUsageEventLogging()
{
    // With logging off neither event is created, and the pause, unpause and finish methods then
    // find nothing to act on.
    if (!logsUsageEvents_)
        return;
    // Each event is created only if its field is empty, so appearing again does not start a second
    // one. The two are checked separately because a factory may have returned nothing for one of
    // them.
    if (!eventV2_ && item_) {
        eventV2_ = TSUsageFactoryV2::socialCardViewedEventForItem(item_, feed_);
        if (eventV2_)
            eventV2_->setEventDataValue(
                platform::Value(usageFromContextDict_.value(QStringLiteral("source")).toString()),
                TSUsageV2::NavFrom);
    }
    if (!eventV1_ && item_) {
        eventV1_ = TSUsageFactoryV1::socialCardItemViewEventForItem(
            item_, QStringLiteral("selected"), feed_, usageFromContextDict_);
        TS_LOG_VERBOSE(platform::format(QStringLiteral("%@ Started viewing social card for item with id %@"),
            QStringLiteral("[usage]"), item_->remoteID()));
        if (eventV1_)
            eventV1_->setInteractionDataValue(platform::Value(true), QStringLiteral("deprecated"));
    }
}

void TSNanoSocialCardViewController::tryFinishSocialCardUsageEventLogging()
{
    // Uses the logger only if it already exists. Without one the events are still finished and
    // their fields cleared, but they are not recorded.
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    // Moving the event out empties the field before anything else happens. A second call, such as
    // the destructor's after viewDidDisappear(), therefore cannot log it twice, and a later
    // appearance can begin a new one.
    if (auto event = std::move(eventV2_)) {
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
    if (auto event = std::move(eventV1_)) {
        event->finish();
        if (logger)
            logger->tryAddUsageEvent(event);
    }
}

void TSNanoSocialCardViewController::pauseUsageEvents()
{
    // Either event may be missing, so each is tested by itself.
    if (eventV2_)
        eventV2_->tryPause();
    if (eventV1_)
        eventV1_->tryPause();
}

void TSNanoSocialCardViewController::tryUnpauseUsageEvents()
{
    if (eventV2_)
        eventV2_->tryUnpause();
    if (eventV1_)
        eventV1_->tryUnpause();
}

// --- What the card passes on ----------------------------------------------------------------------------

void TSNanoSocialCardViewController::attributedLabelTappedURL(
    TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text)
{
    // The scheme is compared without regard to case, the host exactly as written.
    if (url.scheme().compare(QStringLiteral("tessary"), Qt::CaseInsensitive) == 0
        && url.host() == QStringLiteral("showSection")) {
        // A URL that has the right form but yields no link falls through and is passed on like
        // other URLs.
        if (const auto link = TSSectionLink::sectionLinkFromURL(url)) {
            socialCardViewDidSelectSection(*socialCardView_, link);
            return;
        }
    }
    // Starts at the next responder, since this controller handles the same action and would
    // otherwise receive its own call again without end.
    ts_onResponderChain(nextResponder(), kAttributedLabelTappedURL, label, url, rect, text);
}

void TSNanoSocialCardViewController::socialCardViewShowSectionForAuthorOfItem(
    TSNanoSocialCardView&, const ItemPtr& item)
{
    // The first delegate may remove the card from the screen, and gridDelegate_ is read after that
    // call. Holding a reference keeps the controller valid until both have been told. The
    // forwarding methods below follow the same pattern.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewControllerShowSectionForAuthorOfItem(*this, item);
    if (const auto grid = gridDelegate_.lock())
        grid->socialCardShowSectionForAuthorOfItem(item);
}

void TSNanoSocialCardViewController::socialCardViewDidSelectSection(
    TSNanoSocialCardView&, const std::shared_ptr<TSSectionLink>& section)
{
    auto self = sharedFrom(this);
    // Both delegates are told if both are set; the second is not a fallback for the first. Links
    // handled in attributedLabelTappedURL() take this path too.
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewControllerDidSelectSection(*this, section);
    if (const auto grid = gridDelegate_.lock())
        grid->socialCardDidSelectSection(section);
}

void TSNanoSocialCardViewController::socialCardViewDidTapShowAllLikesForItem(
    TSNanoSocialCardView&, const ItemPtr& item)
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewControllerDidTapShowAllLikesForItem(*this, item);
    if (const auto grid = gridDelegate_.lock())
        grid->socialCardDidTapShowAllLikesForItem(item);
}

void TSNanoSocialCardViewController::socialCardViewDidTapShowAllSharesForItem(
    TSNanoSocialCardView&, const ItemPtr& item)
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewControllerDidTapShowAllSharesForItem(*this, item);
    if (const auto grid = gridDelegate_.lock())
        grid->socialCardDidTapShowAllSharesForItem(item);
}

void TSNanoSocialCardViewController::dismissNanoSocialCardView(TSNanoSocialCardView&)
{
    // Matters most here, because a delegate that hears the card has finished is likely to release
    // the controller before the grid delegate is reached.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewControllerDidFinish(*this);
    if (const auto grid = gridDelegate_.lock())
        grid->socialCardDidFinish();
}
