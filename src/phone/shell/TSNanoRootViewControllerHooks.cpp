// TSNanoRootViewController: the common root's hooks, the actions views send up the chain (the
// catalogue's and the timelines' own), escape and the debug keys, and what the phone leaves to later
// subsystems.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootSocialFlow.h"
#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "guide/TSNanoFirstLaunchViewController.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

namespace {

// The phone's own arrow keys, as the hardware keyboard gives them.
constexpr std::uint16_t kPhoneKeyUp = 0xF700;
constexpr std::uint16_t kPhoneKeyDown = 0xF701;
constexpr std::uint16_t kPhoneKeyLeft = 0xF702;
constexpr std::uint16_t kPhoneKeyRight = 0xF703;

} // namespace

std::span<const TSDeclinedAnswer> TSNanoRootViewController::declinedAnswers()
{
    // The phone answers every action and hook of the common root now.
    return {};
}

// --- The timelines' own actions ------------------------------------------------------------------------

void TSNanoRootViewController::registerPhoneActions()
{
    handle(kTSNanoCloseButtonTapped, [this](platform::Control*) {
        if (navigation_)
            navigation_->popViewControllerAnimated(true);
    });
    handle(kTSNanoCloseButtonLongPressed, [this](platform::Control*) {
        if (navigation_)
            navigation_->popViewControllerWithHistoryAnimated(true);
    });
    // A timeline answers its own header's menu and search buttons; these serve any other header.
    handle(kTSNanoSidebarButtonTapped, [this](platform::Control*) {
        if (isShowingTOCDrawer())
            hideTOCDrawer();
        else
            showTOCDrawer();
    });
    handle(kTSNanoSearchButtonTapped, [this](platform::Control* sender) {
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->logEventWithIdentifierLocally(QStringLiteral("nanoSearchButtonTapped"));
        presentQuickSearchForSearchView(sender, true);
    });
    handle(kTSNanoAddSectionButtonTapped, [this](platform::Control*) {
        // Following a section adds it to the reader's contents (the server follows it later).
        auto timeline = topTimelineViewController();
        auto feed = timeline ? timeline->selectedFeed() : nullptr;
        auto user = TSUser::currentUser();
        if (!feed || !feed->section() || !user)
            return;
        setAddSectionEventTriggeredByString(QStringLiteral("sectionHeader"));
        user->followSectionOnServerOrAddToTOC(feed->section());
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->logEventWithIdentifierLocally(QStringLiteral("sectionAddButtonTapped"));
    });
    handle(kTSNanoSectionTitleButtonTapped, [this](platform::Control*) {
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->logEventWithIdentifierLocally(QStringLiteral("sectionTitleButtonTapped"));
        if (isShowingTOCDrawer()) {
            hideTOCDrawer();
            return;
        }
        // The title opens the service's sub-sections under the header.
        auto timeline = topTimelineViewController();
        if (timeline && shouldEnableTimelineHeaderViewTitleButtonForFeed(timeline->selectedFeed()))
            timelineViewControllerDidTapFSSButton(*timeline);
    });
    handle(kTSNanoHeaderTapped, [this](TSNanoTimelineHeaderView*, platform::GestureRecognizer* tap) {
        if (isShowingTOCDrawer()) {
            hideTOCDrawer();
            return;
        }
        // A tap on the status bar's strip turns the timeline back to its first page.
        auto flip = topFlipViewController();
        if (flip && tap && tap->locationInView(nullptr).y <= 20)
            flip->tryFlipToTopFromStatusBarTap();
    });
    handle(kTSNanoHideUserFeedbackView, [this] { hideUserFeedbackView(); });
}

// --- Hooks -------------------------------------------------------------------------------------------

std::shared_ptr<TSFlipViewController> TSNanoRootViewController::topFlipViewController() const
{
    if (auto firstLaunch = firstLaunchViewController())
        return firstLaunch->flipViewController();
    // An opened item turns its own inner pages, or none: never the timeline hidden under it.
    if (auto detail = topDetailViewController())
        return detail->existingFlipViewController();
    auto timeline = topTimelineViewController();
    return timeline ? timeline->flipViewController() : nullptr;
}

std::uint32_t TSNanoRootViewController::selectedContentPageIndex() const
{
    auto timeline = selectedTimelineViewController();
    auto flip = timeline ? timeline->flipViewController() : nullptr;
    return flip ? std::uint32_t(std::max(0, flip->selectedIndex())) : 0;
}

void TSNanoRootViewController::flipToPreviousPage()
{
    if (auto flip = topFlipViewController())
        flip->flipToPreviousView();
}

void TSNanoRootViewController::flipToNextPage()
{
    if (auto flip = topFlipViewController())
        flip->flipToNextView();
}

QString TSNanoRootViewController::inferredContextForUsage() const
{
    if (isShowingTOCDrawer())
        return QStringLiteral("toc");
    if (topDetailViewController())
        return QStringLiteral("detailView");
    if (topTimelineViewController())
        return QStringLiteral("section");
    return QStringLiteral("toc");
}

void TSNanoRootViewController::reloadSelectedSection()
{
    if (auto timeline = topTimelineViewController())
        timeline->tryReloadCurrentFeedUserInitiated(true);
}

void TSNanoRootViewController::setNavFromValueForUsageWithIsFromPasteboard(bool)
{
}

void TSNanoRootViewController::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(
    const FeedPtr& feed)
{
    if (const auto timeline = topTimelineViewController())
        timeline->invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

bool TSNanoRootViewController::isPopoverShown() const
{
    auto popover = popoverController();
    return popover && popover->isPopoverVisible();
}

void TSNanoRootViewController::showSearchWithTerm(const QString& term)
{
    escapeToTopNavigationView();
    presentQuickSearchForSearchView(nullptr, term.isEmpty());
    if (quickSearch_ && !term.isEmpty())
        quickSearch_->setSearchTerm(term);
}

// The own-account screens' answers.
void TSNanoRootViewController::tessaryAccountLoginViewControllerDidCancel(
    const std::shared_ptr<platform::ViewController>&)
{
    dismissPresentedViewControllers(true, {});
}
void TSNanoRootViewController::tessaryAccountLoginViewControllerDidLogin(
    const std::shared_ptr<platform::ViewController>&, const std::shared_ptr<TSUser>&,
    const QString& successToastMessage, double successToastDuration)
{
    if (firstLaunchViewController())
        finishFirstLaunchTessaryAccountStepForNewUser(false);
    dismissPresentedViewControllers(true, {});
    if (!successToastMessage.isEmpty()) {
        setTessaryAccountSignInSuccessToastMessage(successToastMessage);
        setTessaryAccountSignInSuccessToastDuration(successToastDuration);
        tryShowTessaryAccountSignInSuccessToastMessage();
    }
}
void TSNanoRootViewController::tessaryAccountSignUpViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>&, bool didCreateNewUser)
{
    dismissPresentedViewControllers(true, {});
    if (didCreateNewUser) {
        setUserDidCreateAccountInThisSession(true);
        if (firstLaunchViewController())
            didCreateTessaryAccountDuringFirstLaunch();
    }
}
// --- Debug pictures and keys -------------------------------------------------------------------------

TSRootViewController::ImagePtr TSNanoRootViewController::debugCachedImageAtIndex(std::int32_t index)
{
    auto flip = topFlipViewController();
    // The last page (the bookend) is a page too.
    if (!flip || index < 0 || index > flip->maximumViewIndex())
        return nullptr;
    return flip->snapshotImageAtIndex(index);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugLiveImageAtIndex(std::int32_t index)
{
    auto flip = topFlipViewController();
    if (!flip || index < 0 || index > flip->maximumViewIndex())
        return nullptr;
    auto page = flip->cachedDataSourceViewAtIndex(index);
    return page ? copySnapshotImage(page.get()) : nullptr;
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugImage(std::int32_t offset, bool cached)
{
    auto flip = topFlipViewController();
    if (!flip)
        return nullptr;
    const std::int32_t index = offset < 0 ? flip->previousViewIndex()
        : offset > 0                      ? flip->nextViewIndex()
                                          : flip->selectedIndex();
    return cached ? debugCachedImageAtIndex(index) : debugLiveImageAtIndex(index);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugCurrentCachedImage()
{
    return debugImage(0, true);
}
TSRootViewController::ImagePtr TSNanoRootViewController::debugCurrentLiveImage()
{
    return debugImage(0, false);
}
TSRootViewController::ImagePtr TSNanoRootViewController::debugPreviousCachedImage()
{
    return debugImage(-1, true);
}
TSRootViewController::ImagePtr TSNanoRootViewController::debugPreviousLiveImage()
{
    return debugImage(-1, false);
}
TSRootViewController::ImagePtr TSNanoRootViewController::debugNextCachedImage()
{
    return debugImage(1, true);
}
TSRootViewController::ImagePtr TSNanoRootViewController::debugNextLiveImage()
{
    return debugImage(1, false);
}

void TSNanoRootViewController::debugKeyboardReloadPressed()
{
    if (auto timeline = topTimelineViewController())
        timeline->tryReloadCurrentFeedUserInitiated(true);
    else
        reloadAllSections(nullptr);
}

void TSNanoRootViewController::debugKeyPressed(const QString& key, std::uint32_t modifiers)
{
    if (key.size() != 1)
        return;
    const std::uint16_t code = key.at(0).unicode();
    auto flip = topFlipViewController();
    switch (code) {
    case kPhoneKeyUp:
        if ((modifiers & 2) && flip)
            flip->flipToTop();
        else
            flipToPreviousPage();
        break;
    case kPhoneKeyDown:
        flipToNextPage();
        break;
    case kPhoneKeyLeft:
        if (navigation_ && navigation_->stack().size() > 1)
            navigation_->popViewControllerAnimated(true);
        else
            showTOCDrawer();
        break;
    case kPhoneKeyRight:
        if (isShowingTOCDrawer())
            hideTOCDrawer();
        break;
    default:
        break;
    }
}

// --- Escape ------------------------------------------------------------------------------------------

bool TSNanoRootViewController::escapeLayerAboveStack(bool animated)
{
    // One layer at a time: the card stack, the search, a popover, a presented screen, the drawer.
    if (navigation_ && navigation_->historyViewController()) {
        navigation_->historyViewController()->close();
        return true;
    }
    if (quickSearch_ && quickSearch_->isPresented()) {
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(animated);
        return true;
    }
    if (isPopoverShown()) {
        dismissPopoverAnimated(animated);
        return true;
    }
    if (presentedViewController()) {
        dismissNestedModalViewControllerAnimated(animated);
        return true;
    }
    if (isShowingTOCDrawer()) {
        hideTOCDrawerAnimated(animated, {});
        return true;
    }
    return false;
}

bool TSNanoRootViewController::escapeCurrentView()
{
    if (TSRootViewController::escapeCurrentView() || escapeLayerAboveStack(true))
        return true;
    // Then the stack, one screen back.
    return navigation_ && navigation_->popViewControllerAnimated(true) != nullptr;
}

void TSNanoRootViewController::escapeToTopNavigationView()
{
    escapeRepeatedly([this] { return escapeLayerAboveStack(false); });
}

void TSNanoRootViewController::escapeCurrentFeed()
{
    if (navigation_)
        navigation_->popToRootViewControllerAnimated(true);
}

// --- Catalogue actions -------------------------------------------------------------------------------

void TSNanoRootViewController::answerFollowAuthorOfItem(std::shared_ptr<TSItem> item)
{
    // Asks first; without an account on the author's service, signs in and then follows.
    if (item)
        flows().social().tryFollowAuthorOfItem(item);
}
void TSNanoRootViewController::answerItemViewDidTapShowSection(std::shared_ptr<TSSection> section)
{
    if (!section)
        return;
    usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("sectionItem"), selectedSection(), selectedItem());
    showFeedForSection(section, true);
}
void TSNanoRootViewController::answerPresentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    presentQuickSearchForSearchView(searchView, presentKeyboard);
}

// --- The timeline's requests that go beyond it -------------------------------------------------------

void TSNanoRootViewController::timelineViewControllerDisplayShoppingCartWithURL(
    TSNanoTimelineViewController&, const platform::URL& url)
{
    answerDisplayShoppingCartWithURL(url, nullptr);
}

void TSNanoRootViewController::timelineViewControllerOpenURL(
    TSNanoTimelineViewController&, const platform::URL& url)
{
    openURLFromInside(url);
}
