#include "TSNanoRootEscape.h"

#include "TSHistoryViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootEscapeHost.h"

#include "app/TSRootViewController.h"
#include "flip/TSFlipViewController.h"

namespace {

// The phone's own arrow keys, as the hardware keyboard gives them.
constexpr std::uint16_t kEscapeKeyUp = 0xF700;
constexpr std::uint16_t kEscapeKeyDown = 0xF701;
constexpr std::uint16_t kEscapeKeyLeft = 0xF702;
constexpr std::uint16_t kEscapeKeyRight = 0xF703;

} // namespace

std::shared_ptr<TSNanoRootEscape> TSNanoRootEscape::create(TSNanoRootEscapeHost& host)
{
    return std::make_shared<TSNanoRootEscape>(Key(), host);
}

TSNanoRootEscape::TSNanoRootEscape(Key, TSNanoRootEscapeHost& host)
    : host_(host)
{
}

TSNanoRootEscape::~TSNanoRootEscape() = default;

bool TSNanoRootEscape::escapeLayerAboveStack(bool animated)
{
    // One layer at a time: the card stack, the search, a popover, a presented screen, the drawer.
    const auto navigation = host_.nanoNavigationController();
    if (navigation && navigation->historyViewController()) {
        navigation->historyViewController()->close();
        return true;
    }
    if (host_.isQuickSearchPresented()) {
        host_.dismissQuickSearchAnimated(animated);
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
    if (host_.isShowingTOCDrawer()) {
        host_.hideTOCDrawerAnimated(animated, {});
        return true;
    }
    return false;
}

bool TSNanoRootEscape::escapeCurrentView()
{
    if (escapeLayerAboveStack(true))
        return true;
    // Then the stack, one screen back.
    const auto navigation = host_.nanoNavigationController();
    return navigation && navigation->popViewControllerAnimated(true) != nullptr;
}

void TSNanoRootEscape::escapeToTopNavigationView()
{
    TSRootViewController::escapeRepeatedly([this] { return escapeLayerAboveStack(false); });
}

void TSNanoRootEscape::escapeCurrentFeed()
{
    if (const auto navigation = host_.nanoNavigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void TSNanoRootEscape::debugKeyPressed(const QString& key, std::uint32_t modifiers)
{
    if (key.size() != 1)
        return;
    const std::uint16_t code = key.at(0).unicode();
    auto flip = host_.topFlipViewController();
    const auto navigation = host_.nanoNavigationController();
    switch (code) {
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
        if (navigation && navigation->stack().size() > 1)
            navigation->popViewControllerAnimated(true);
        else
            host_.showTOCDrawer();
        break;
    case kEscapeKeyRight:
        if (host_.isShowingTOCDrawer())
            host_.hideTOCDrawerAnimated(true, {});
        break;
    default:
        break;
    }
}
