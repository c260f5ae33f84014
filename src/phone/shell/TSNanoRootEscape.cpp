/*
 * Closes or leaves whatever is in front on the phone, one thing per call, and turns
 * single-character keys into page flips, redraws and moves through the stack.
 * escapeLayerAboveStack is the shared first step: escapeCurrentView runs it animated before it
 * tries the linked page, the stack and the cover stories, and escapeToTopNavigationView hands it
 * on as an unanimated step. A true result means something was closed or left, false that nothing
 * applied. Apart from the host reference no state is kept, so every call asks the host again what
 * is showing.
 */
#include "TSNanoRootEscape.h"

#include "TSHistoryViewController.h"
#include "TSNanoDetailPostView.h"
#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootEscapeHost.h"

#include "app/TSRootViewController.h"
#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "web/TSWebContainerView.h"

namespace {

// The phone's own arrow keys, as the hardware keyboard gives them.
constexpr std::uint16_t kEscapeKeyUp = 0xF700;
constexpr std::uint16_t kEscapeKeyDown = 0xF701;
constexpr std::uint16_t kEscapeKeyLeft = 0xF702;
constexpr std::uint16_t kEscapeKeyRight = 0xF703;
constexpr std::uint16_t kEscapeKeyRelayout = 'l';
constexpr std::uint16_t kEscapeKeyNewContentOverlay = 'o';
constexpr std::int32_t kEscapeSimpleInterface = 1;

// Without preferences the type is 0, which differs from kEscapeSimpleInterface, so callers take
// their ordinary branches.
std::int32_t escapeInterfaceType()
{
    const auto preferences = TSPreferences::sharedInstance();
    return preferences ? preferences->interfaceType() : 0;
}

} // namespace

std::shared_ptr<TSNanoRootEscape> TSNanoRootEscape::create(TSNanoRootEscapeHost& host)
{
    return std::make_shared<TSNanoRootEscape>(Key(), host);
}

// Only a reference to the host is stored, so the host must outlive this object.
TSNanoRootEscape::TSNanoRootEscape(Key, TSNanoRootEscapeHost& host)
    : host_(host)
{
}

TSNanoRootEscape::~TSNanoRootEscape() = default;

// Each branch returns as soon as it has closed its layer, so with a popover over a zoomed item the
// first call dismisses the popover and the next one zooms out. Moving a branch changes what the
// user sees close first.
bool TSNanoRootEscape::escapeLayerAboveStack(bool animated)
{
    // One layer at a time, from the top: the card stack, the search over the screen, the lightbox, a
    // popover, a presented screen, the zoomed item, the timeline's drawer, then the side drawers.
    const auto navigation = host_.nanoNavigationController();
    // close() takes no animation flag, so the animated argument has no effect on this layer.
    if (navigation && navigation->historyViewController()) {
        navigation->historyViewController()->close();
        return true;
    }
    if (host_.isQuickSearchPresentedOverStack()) {
        host_.dismissQuickSearchAnimated(animated);
        return true;
    }
    if (host_.hasLightbox()) {
        host_.dismissLightboxAnimated(animated);
        return true;
    }
    if (host_.isPopoverShown()) {
        host_.dismissPopoverAnimated(animated);
        return true;
    }
    if (host_.hasPresentedViewController()) {
        host_.dismissNestedModalViewControllerAnimated(animated);
        return true;
    }
    // This call both tests and acts: it has already zoomed out when it returns true, and changes
    // nothing when it returns false.
    if (tryZoomingOutSelectedTimelineItemViewAnimated(animated))
        return true;
    if (const auto timeline = host_.topTimelineViewController(); timeline && timeline->isShowingDrawer()) {
        timeline->closeDrawerAnimated(animated);
        return true;
    }
    if (host_.isShowingTOCDrawer()) {
        host_.hideTOCDrawerAnimated(animated, {});
        return true;
    }
    if (host_.isShowingSearchDrawer()) {
        host_.hideSearchDrawerAnimated(animated, {});
        return true;
    }
    return false;
}

bool TSNanoRootEscape::tryZoomingOutSelectedTimelineItemViewAnimated(bool animated)
{
    // A missing timeline, grid or zoomed view each leaves zoomed null, so all three cases end in
    // the same false.
    const auto timeline = host_.topTimelineViewController();
    const auto grid = timeline ? timeline->selectedGridView() : nullptr;
    auto* zoomed = grid ? grid->zoomedView() : nullptr;
    if (!zoomed)
        return false;
    zoomed->setZoomed(false, animated);
    return true;
}

bool TSNanoRootEscape::escapeCurrentView()
{
    if (escapeLayerAboveStack(true))
        return true;
    // An opened story whose page went on to a linked page goes back in that page, to the story.
    const auto detail = host_.topDetailViewController();
    // The cast gives null for a selected item of another kind, which skips the web step and goes
    // on to the stack.
    const auto post
        = detail ? std::dynamic_pointer_cast<TSNanoDetailPostView>(detail->selectedItemView()) : nullptr;
    if (post && post->isWebViewNavigatingInline() && post->webView() && post->webView()->canGoBack()) {
        post->webView()->goBack();
        return true;
    }
    // Then the stack, one screen back; at its bottom the simple interface goes back to the cover
    // stories.
    const auto navigation = host_.nanoNavigationController();
    // A null result means no screen was popped, and only then is the fallback to the cover stories
    // considered.
    if (navigation && navigation->popViewControllerAnimated(true) != nullptr)
        return true;
    const auto feed = host_.selectedFeed();
    // With no selected feed the bracket is false and its negation true, so the simple interface
    // still goes to the cover stories. When they are already selected nothing is replaced and the
    // result is false, which keeps repeated escapes from rebuilding the same screen.
    if (escapeInterfaceType() == kEscapeSimpleInterface && !(feed && feed->isCoverStoriesFeed())) {
        host_.replaceNavStackWithCoverStoriesTimeline();
        return true;
    }
    return false;
}

void TSNanoRootEscape::escapeToTopNavigationView()
{
    // The step returns false once no layer is left. A new branch in escapeLayerAboveStack must
    // therefore return true only when it really closes something.
    TSRootViewController::escapeRepeatedly([this] { return escapeLayerAboveStack(false); });
}

void TSNanoRootEscape::escapeCurrentFeed()
{
    // The simple interface swaps the stack for a cover stories timeline, while the other one pops
    // to the root screen it already has.
    if (escapeInterfaceType() == kEscapeSimpleInterface) {
        host_.replaceNavStackWithCoverStoriesTimeline();
        return;
    }
    if (const auto navigation = host_.nanoNavigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void TSNanoRootEscape::debugKeyPressed(const QString& key, std::uint32_t modifiers)
{
    // Empty strings and longer text are ignored, as is a character that takes two UTF-16 units,
    // because the switch compares exactly one unit.
    if (key.size() != 1)
        return;
    const std::uint16_t code = key.at(0).unicode();
    auto flip = host_.topFlipViewController();
    const auto navigation = host_.nanoNavigationController();
    switch (code) {
    // Only the bit of value 2 is tested, so modifiers of 2 or 3 both jump to the top, while 0 or 1
    // go back one page.
    case kEscapeKeyUp:
        if ((modifiers & 2) && flip)
            flip->flipToTop();
        else if (flip)
            flip->flipToPreviousView();
        break;
    case kEscapeKeyDown:
        if (flip)
            flip->flipToNextView();
        break;
    case kEscapeKeyLeft:
        // At least two screens are needed to go back. With a single one left, the simple interface
        // opens the contents drawer instead and the other interface does nothing.
        if (navigation && navigation->stack().size() > 1)
            navigation->popViewControllerAnimated(true);
        else if (escapeInterfaceType() == kEscapeSimpleInterface)
            host_.showTOCDrawer();
        break;
    case kEscapeKeyRight:
        // The right key only closes an open contents drawer; it never moves forward in the stack.
        if (escapeInterfaceType() == kEscapeSimpleInterface && host_.isShowingTOCDrawer())
            host_.hideTOCDrawerAnimated(true, {});
        break;
    case kEscapeKeyRelayout:
        // The letter alone does nothing: the modifier bit, a flip controller and an active view
        // are all required. Upper-case letters fall through to the default case.
        if ((modifiers & 2) && flip && flip->activeView())
            forceRelayoutAndResnapshot(flip->activeView().get());
        break;
    case kEscapeKeyNewContentOverlay:
        if (const auto timeline = host_.topTimelineViewController())
            timeline->debugShowNewContentStatusBarOverlay();
        break;
    default:
        break;
    }
}
