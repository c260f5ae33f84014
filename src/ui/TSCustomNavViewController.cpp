/*
 * Lays a screen out as stacked parts: an optional accessory view at the top, the custom navigation
 * bar under it, and the content view in the space that is left. Each part is placed from the
 * bottom edge of the one before, so layoutAll has to keep its order. The bar and the content view
 * are created on first request. Stack operations go to the nano navigation controller if there is
 * one and otherwise to the platform's. Keyboard notifications record how much of the content is
 * covered and lay the content view out again.
 */
#include "ui/TSCustomNavViewController.h"

#include "foundation/DeviceUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;

TSCustomNavViewController::TSCustomNavViewController() = default;
TSCustomNavViewController::~TSCustomNavViewController() = default;

void TSCustomNavViewController::viewDidLoad()
{
    TSNanoViewController::viewDidLoad();
    // Asked here rather than at construction, where a subclass's answer cannot be heard yet.
    if (useAutomaticKeyboardAdjustment()) {
        // The callbacks capture a bare this, so the registrations must not outlast the controller;
        // their tokens are held as members.
        auto& center = platform::NotificationCenter::defaultCenter();
        keyboardShowToken_ = center.addObserver(platform::kKeyboardWillShowNotification, {},
            [this](const platform::Notification& n) { keyboardWillShow(n); });
        keyboardHideToken_ = center.addObserver(platform::kKeyboardWillHideNotification, {},
            [this](const platform::Notification& n) { keyboardWillHide(n); });
    }
}

const std::shared_ptr<TSCustomNavBar>& TSCustomNavViewController::customNavBar()
{
    if (!customNavBar_) {
        // The member is set before view() is called below, so a nested call made while the view
        // loads gets this bar instead of creating a second one.
        customNavBar_ = std::make_shared<TSCustomNavBar>(Rect());
        customNavBar_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        // The bar takes a weak pointer: the controller owns the bar, and a strong one back would
        // keep both alive.
        customNavBar_->setDelegate(
            std::weak_ptr<TSCustomNavBarDelegate>(std::static_pointer_cast<TSCustomNavViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        const auto root = view();
        root->addSubview(customNavBar_);
        // The autoresizing mask only follows later changes of the root's width, so the starting
        // width is set by hand.
        setFrameWidth(customNavBar_.get(), root->bounds().size.width);
    }
    return customNavBar_;
}

const std::shared_ptr<platform::View>& TSCustomNavViewController::contentView()
{
    if (!contentView_) {
        const auto root = view();
        // It starts out filling the root view; layoutContentView then takes off the space for the
        // bar and the bottom inset.
        contentView_ = std::make_shared<platform::View>(root->bounds());
        contentView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        contentView_->setBackgroundColor(TSColorPalette::addMoreBackgroundColor());
        root->addSubview(contentView_);
    }
    return contentView_;
}

void TSCustomNavViewController::layoutAll()
{
    layoutTopAccessoryView();
    layoutCustomNavBar();
    layoutContentView();
}

void TSCustomNavViewController::viewDidLayoutSubviews()
{
    TSNanoViewController::viewDidLayoutSubviews();
    layoutAll();
}

void TSCustomNavViewController::setShowCustomNavBar(bool show)
{
    if (show == showCustomNavBar_)
        return;
    showCustomNavBar_ = show;
    // Before the view is loaded only the flag changes. Laying out here would call view() and so
    // load it too early.
    if (isViewLoaded())
        layoutAll();
}

void TSCustomNavViewController::setTopAccessoryView(std::shared_ptr<platform::View> view)
{
    if (view == topAccessoryView_)
        return;
    // Only the old view is detached here. The new one joins the root view in
    // layoutTopAccessoryView, at once if the view is loaded and otherwise at the first layout.
    if (topAccessoryView_)
        topAccessoryView_->removeFromSuperview();
    topAccessoryView_ = std::move(view);
    if (isViewLoaded())
        layoutAll();
}

void TSCustomNavViewController::layoutTopAccessoryView()
{
    if (!topAccessoryView_)
        return;
    const auto root = view();
    // Layout runs many times, so the accessory is added only when it is not yet in the root view.
    if (topAccessoryView_->superview() != root.get())
        root->addSubview(topAccessoryView_);
    setFrameOrigin(topAccessoryView_.get(), platform::Point(0, 0));
    // The width is set before sizeToFit so that the accessory can choose its height for it.
    setFrameWidth(topAccessoryView_.get(), root->bounds().size.width);
    topAccessoryView_->sizeToFit();
}

void TSCustomNavViewController::layoutCustomNavBar()
{
    const auto root = view();
    const auto& bar = customNavBar();
    setFrameOriginY(bar.get(), topAccessoryView_ ? bottomEdge(topAccessoryView_.get()) : 0);
    if (ts_systemVersionIs7_0OrGreater()) {
        float inset = 0;
        // Without a window there is nothing to compare the status bar with, and the inset stays 0.
        if (root->window()) {
            // Both rectangles are compared in window coordinates, and the overlap is converted
            // back so that its height is measured along the root view's own axes. A root view at
            // the top of the window under a status bar 20 high gets an inset of 20; one that
            // starts at y 20 does not overlap it and gets 0.
            const Rect inWindow = root->convertRectToView(root->bounds(), nullptr);
            const Rect overlap = inWindow.intersection(platform::Application::shared().statusBarFrame());
            if (!overlap.isNull() && !overlap.isEmpty())
                // Turned interfaces convert with a little float noise; the overlap is on the grid.
                inset = TSRoundToPixelGrid(root->convertRectFromView(overlap, nullptr).size.height);
        }
        bar->setTopContentInset(inset);
    }
    // Comes after the inset is set, so the bar measures itself with the current value.
    bar->sizeToFit();

    const auto stack = currentNavStackViewControllers();
    const bool first = !stack.empty() && stack.front().get() == this;
    // The size test guards the index below: size - 2 is unsigned and would wrap around for a stack
    // of one entry or none. The first controller of a stack, or one in no stack, gets no back
    // button.
    if (!first && stack.size() > 1) {
        bar->setShowBackButton(true);
        bar->setBackButtonText(stack[stack.size() - 2]->title());
    } else {
        bar->setShowBackButton(false);
        bar->setBackButtonText(QString());
        // The menu button is asked for only in this branch, where there is no back button.
        if (showMenuButton_)
            bar->setShowMenuButton(true);
    }
    if (showSearchButton_)
        bar->setShowSearchButton(true);
    bar->setNavigationItem(navigationItem());
    bar->setTitleText(title());
    // A bar that is not wanted is hidden, not removed, and is still sized and filled like a
    // visible one.
    bar->setHidden(!showCustomNavBar_);
}

float TSCustomNavViewController::contentViewTopInset()
{
    // The flag has to be tested because a hidden bar keeps its frame; its bottom edge would
    // otherwise still push the content down.
    if (showCustomNavBar_)
        return bottomEdge(customNavBar().get());
    return topAccessoryView_ ? bottomEdge(topAccessoryView_.get()) : 0;
}

void TSCustomNavViewController::layoutContentView()
{
    const Rect b = view()->bounds();
    const float top = contentViewTopInset();
    const float bottom = contentViewBottomInset();
    // In a view 320 by 480 with a top inset of 64 and a bottom inset of 216, the content starts at
    // y 64 and is 480 - 280 = 200 high.
    contentView()->setFrame(Rect(b.origin.x, b.origin.y + top, b.size.width, b.size.height - (top + bottom)));
}

void TSCustomNavViewController::setTitle(const QString& title)
{
    TSNanoViewController::setTitle(title);
    // The member is tested instead of calling customNavBar(), which would create the bar and load
    // the view just to set a title. A bar made later gets the title from layoutCustomNavBar.
    if (customNavBar_)
        customNavBar_->setTitleText(title);
}

void TSCustomNavViewController::setEditing(bool editing, bool animated)
{
    TSNanoViewController::setEditing(editing, animated);
    // Toggling edit mode need not change the bar's size, and the bar skips layout passes when
    // nothing has changed, so this one is forced.
    customNavBar()->forceLayoutImmediately();
}

void TSCustomNavViewController::backButtonTappedInCustomNavBar(TSCustomNavBar&)
{
    currentNavStackPopViewControllerAnimated(true);
}

void TSCustomNavViewController::menuButtonTappedInCustomNavBar(TSCustomNavBar&)
{
    ts_onResponderChain(this, kTSShowContentGuide, nullptr);
}

void TSCustomNavViewController::searchButtonTappedInCustomNavBar(TSCustomNavBar&)
{
    ts_onResponderChain(this, kTSPresentQuickSearchForSearchView, nullptr, true);
}

void TSCustomNavViewController::currentNavStackPushViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (auto stack = nanoNavigationController()) {
        // The nano stack takes only TSNanoViewController objects. Anything else, a null pointer
        // included, raises the assertion failure and is not pushed.
        auto nano = std::dynamic_pointer_cast<TSNanoViewController>(controller);
        if (!nano) {
            TS_ASSERTION_FAILURE(QStringLiteral(
                "Attempting to push a non-compatible view controller of class %1 on the nano nav stack.")
                                     .arg(controller ? controller->className() : QStringLiteral("(null)")));
            return;
        }
        // A controller that already has a context keeps it. Otherwise it gets this one's before
        // the push, so that it is there for whatever the push sets off.
        if (!nano->context())
            nano->setContext(context());
        stack->pushViewController(nano, animated);
        return;
    }
    // With neither kind of stack the push does nothing.
    if (auto* navigation = navigationController())
        navigation->pushViewController(controller, animated);
}

std::shared_ptr<platform::ViewController> TSCustomNavViewController::currentNavStackPopViewControllerAnimated(
    bool animated)
{
    if (auto stack = nanoNavigationController())
        return stack->popViewControllerAnimated(animated);
    if (auto* navigation = navigationController())
        return navigation->popViewControllerAnimated(animated);
    // Null here means that there was no stack to pop from.
    return nullptr;
}

std::vector<std::shared_ptr<platform::ViewController>>
TSCustomNavViewController::currentNavStackViewControllers() const
{
    if (auto stack = nanoNavigationController())
        return stack->viewControllers();
    if (auto* navigation = navigationController())
        return navigation->viewControllers();
    // For a controller in no stack the list is empty, which layoutCustomNavBar treats as a case
    // without a back button.
    return {};
}

std::shared_ptr<platform::ViewController> TSCustomNavViewController::currentNavStackTopViewController() const
{
    if (auto stack = nanoNavigationController())
        return stack->topViewController();
    if (auto* navigation = navigationController())
        return navigation->topViewController();
    return nullptr;
}

float TSCustomNavViewController::overlapHeightWithKeyboardNotification(
    const platform::Notification& notification)
{
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    auto* window = platform::Application::shared().keyWindow();
    // With no end frame or no key window the overlap cannot be worked out, and it counts as none.
    if (!info.hasEndFrame || !window)
        return 0;
    Rect frame = info.endFrame;
    // Only the origin is converted from screen to window coordinates; the size stays as the
    // notification gave it. The next conversion goes from the window to the content view.
    frame.origin = window->convertPointFromScreen(frame.origin);
    const auto& content = contentView();
    const Rect inContent = content->convertRectFromView(frame, nullptr);
    const Rect overlap = inContent.intersection(content->bounds());
    // Rectangles that do not meet give a null intersection, reported as 0. With content 416 high
    // and a keyboard whose top is at y 200 in it and which reaches its bottom, the result is 216.
    return overlap.isNull() ? 0 : overlap.size.height;
}

void TSCustomNavViewController::keyboardWillShow(const platform::Notification& notification)
{
    const float overlap = overlapHeightWithKeyboardNotification(notification);
    // A keyboard that does not cover the content clears an overlap left from before, so the content
    // never stays shrunk for a keyboard that is no longer in its way.
    if (overlap <= 0 && keyboardOverlapHeight_ <= 0)
        return;
    keyboardOverlapHeight_ = std::max(0.0f, overlap);
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    // The notification's own duration and options are used, so the content moves together with the
    // keyboard.
    platform::View::animate(info.duration, 0, info.animationOptions(), [this] { layoutContentView(); });
}

void TSCustomNavViewController::keyboardWillHide(const platform::Notification& notification)
{
    // Read before the field is cleared, since the choice below depends on whether there was an
    // overlap.
    const float previous = keyboardOverlapHeight_;
    const bool onTop = currentNavStackTopViewController().get() == this;
    // Cleared before either layout below runs, so that neither works with the old overlap.
    keyboardOverlapHeight_ = 0;
    if (onTop && previous > 0) {
        const auto info = platform::KeyboardNotificationInfo::from(notification);
        platform::View::animate(info.duration, 0, info.animationOptions(), [this] { layoutContentView(); });
    } else {
        // The content is laid out here too, without animation, so a controller that is not on top
        // also gets its layout brought up to date.
        layoutContentView();
    }
}
