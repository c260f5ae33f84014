// TSWebContainerView: the bars, their items, what a tap on each does, and how much of the page they
// take.
#include "web/TSWebContainerView.h"

#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "ui/TSDeviceIdiom.h"
#include "web/TSWebContainerViewDelegate.h"

#include <cmath>

namespace {

// Each of these names is used twice: makeItemsIfNeeded registers a handler under it, and a bar
// item carries it as its action with this view as target. A tap arrives only while both use the
// same constant.
inline constexpr platform::ControlAction kWebBarClose { "webContainerCloseButtonTapped:" };
inline constexpr platform::ControlAction kWebBarBack { "webContainerGoBack:" };
inline constexpr platform::ControlAction kWebBarForward { "webContainerGoForward:" };
inline constexpr platform::ControlAction kWebBarReload { "webContainerToggleLoading:" };
inline constexpr platform::ControlAction kWebBarAction { "webContainerActionButtonTapped:" };
inline constexpr platform::ControlAction kWebBarFlip { "webContainerPickButtonTapped:" };

// Read from the user defaults each time shouldShowFlipButton runs, so a changed value takes effect
// at the next updateToolbarItems.
const QString kForceHideFlipButtonKey = QStringLiteral("ForceHideFlipButton");

// A width above zero makes a fixed gap, and zero makes a flexible one that takes up the free room:
// spaceItem(12) is a gap of 12 points, spaceItem(0) stretches.
std::shared_ptr<platform::BarButtonItem> spaceItem(float width)
{
    auto item = platform::BarButtonItem::withSystemItem(
        width > 0 ? platform::BarButtonSystemItem::FixedSpace : platform::BarButtonSystemItem::FlexibleSpace);
    item->setWidth(width);
    return item;
}

std::shared_ptr<platform::BarButtonItem> imageItem(std::shared_ptr<platform::Image> image)
{
    auto item = std::make_shared<platform::BarButtonItem>();
    item->setImage(std::move(image));
    item->setStyle(platform::BarButtonItemStyle::Plain);
    return item;
}

std::shared_ptr<platform::Image> tintedMask(const QString& name)
{
    return imageWithMaskImageNamed(name, TSColorPalette::buttonColor());
}

} // namespace

// Decides between the two layouts in updateToolbarItems: with a bottom toolbar the items are split
// over two bars, without one they all go into the navigation bar.
bool TSWebContainerView::shouldShowBottomToolbar() const
{
    return TSIsPhoneIdiom() && showsToolbars_;
}

// One objection is enough to hide the button: the container's own flags, the user default, the
// delegate or the magazine preference. Without a delegate the remaining checks decide.
bool TSWebContainerView::shouldShowFlipButton() const
{
    if (!showsActionButton_ || forceHideFlipButton_)
        return false;
    if (platform::UserDefaults::standard()->boolForKey(kForceHideFlipButtonKey))
        return false;
    if (const auto owner = delegate();
        owner && owner->webContainerViewShouldDisableFlipping(const_cast<TSWebContainerView&>(*this)))
        return false;
    return !TSPreferences::sharedInstance()->shouldHideMagazines();
}

// With no delegate the action item is enabled; only a delegate that answers yes disables it. The
// cast drops const because the delegate method takes a mutable container.
bool TSWebContainerView::shouldEnableActionItem() const
{
    const auto owner = delegate();
    return !(owner
        && owner->webContainerViewShouldDisableShowingActionSheet(const_cast<TSWebContainerView&>(*this)));
}

bool TSWebContainerView::shouldIgnoreToolbarButtonTaps() const
{
    const auto owner = delegate();
    return owner
        && owner->webContainerViewShouldDisableToolbarButtons(const_cast<TSWebContainerView&>(*this));
}

std::shared_ptr<platform::Font> TSWebContainerView::titleFont() const
{
    const float size = TSIsPhoneIdiom() ? 16 : 18;
    // Falls back to the system font of the same size, because makeItemsIfNeeded reads the point
    // size from the result without a null check.
    auto font = defaultFontOfSize(size, 1);
    return font ? font : platform::Font::systemFont(size);
}

// Showing unhides the bars first, puts newly made ones just outside the edges without animation,
// and then animates a layout pass that brings them in. Hiding runs the same layout pass outwards
// and sets the bars hidden only once it has ended, so they stay visible while they move.
void TSWebContainerView::setShowsToolbars(bool shows, bool animated)
{
    if (shows == showsToolbars_)
        return;
    // Set before any layout below, since layoutTopToolbar and shouldShowBottomToolbar both read
    // it.
    showsToolbars_ = shows;
    // Holds the bars as they are now; either may be null, because a bar is made only when a layout
    // first needs it.
    const std::vector<platform::View*> bars { topNavigationBar_.get(), bottomToolbar_.get() };
    if (shows) {
        for (auto* bar : bars)
            if (bar)
                bar->setHidden(false);
    }
    if (!animated) {
        setNeedsLayout();
        if (!shows) {
            for (auto* bar : bars)
                if (bar)
                    bar->setHidden(true);
        }
        return;
    }
    platform::View::performWithoutAnimation([&] {
        if (shows) {
            // Remembers whether the bar existed, so that only one made by this call is moved to a
            // starting place. layoutTopToolbar can also return without making a bar, when the top
            // bar is force-hidden, hence the null check after it.
            const bool hadBar = topNavigationBar_ != nullptr;
            layoutTopToolbar();
            if (topNavigationBar_ && !hadBar) {
                platform::Rect frame = topNavigationBar_->frame();
                // Just above the top edge: with bounds starting at 0 and a bar 44 high, y becomes
                // -44 and the animated layout slides it down from there.
                frame.origin.y = bounds().minY() - frame.size.height;
                topNavigationBar_->setFrame(frame);
            }
        }
        if (shouldShowBottomToolbar() && !bottomToolbar_) {
            // The condition above is the one layoutBottomToolbar tests, so the bar exists after
            // this call. It is then moved to just below the bottom edge, to rise from there.
            layoutBottomToolbar();
            platform::Rect frame = bottomToolbar_->frame();
            frame.origin.y = bounds().maxY();
            bottomToolbar_->setFrame(frame);
        }
    });
    // The animation blocks may run after the view has gone, so they hold it weakly and do nothing
    // if it can't be locked.
    auto weak = weakFrom(this);
    platform::View::animate(
        kBarAnimationDuration, 0, {},
        [weak] {
            if (auto self = std::static_pointer_cast<TSWebContainerView>(weak.lock())) {
                // The layout has to happen inside this block: frames set during layoutIfNeeded are
                // animated, while a layout left for later would make the bars jump.
                self->setNeedsLayout();
                self->layoutIfNeeded();
            }
        },
        [weak, shows](bool) {
            auto self = std::static_pointer_cast<TSWebContainerView>(weak.lock());
            if (!self)
                return;
            // Reads the members again instead of using the list from the start, which lacks a bar
            // made in between.
            for (platform::View* bar : { static_cast<platform::View*>(self->topNavigationBar_.get()),
                     static_cast<platform::View*>(self->bottomToolbar_.get()) }) {
                if (bar)
                    bar->setHidden(!shows);
            }
        });
}

// Affects the position and not the hidden flag: layoutTopToolbar parks the bar above the top edge,
// and webViewInsets stops counting it.
void TSWebContainerView::setShouldForceHideTopNavigationBar(bool hide)
{
    if (hide == shouldForceHideTopNavigationBar_)
        return;
    shouldForceHideTopNavigationBar_ = hide;
    setNeedsLayout();
}

void TSWebContainerView::setShowsActionButton(bool shows)
{
    showsActionButton_ = shows;
    updateToolbarItems();
}

void TSWebContainerView::setForceHideFlipButton(bool hide)
{
    forceHideFlipButton_ = hide;
    updateToolbarItems();
}

// Overwrites the flags that setShowsActionButton and setForceHideFlipButton set, so the last of
// these calls wins. On the bottom toolbar it also selects the row with back and forward set close
// together. The second argument is not used.
void TSWebContainerView::setSocialButtonsHidden(bool hidden, bool)
{
    socialButtonsHidden_ = hidden;
    showsActionButton_ = !hidden;
    forceHideFlipButton_ = hidden;
    updateToolbarItems();
}

void TSWebContainerView::setCloseButtonTitle(const QString& title)
{
    if (title == closeButtonTitle_)
        return;
    closeButtonTitle_ = title;
    // Before the items are made there is nothing to retitle; makeItemsIfNeeded then takes the
    // stored title.
    if (closeItem_)
        closeItem_->setTitle(title);
    updateToolbarItems();
}

// --- Taps --------------------------------------------------------------------------------------------------

bool TSWebContainerView::toolbarTapIsIgnored()
{
    if (!shouldIgnoreToolbarButtonTaps())
        return false;
    // The delegate hears of the ignored tap here, so a tap handler should call this method once
    // per tap and stop when it answers true.
    if (const auto owner = delegate())
        owner->webContainerViewDidTapDisabledToolbarButton(*this);
    return true;
}

void TSWebContainerView::closeButtonTapped()
{
    // Keeps the view alive until the method returns, since a handler of the close command may drop
    // the last other reference to it.
    auto self = sharedFrom(this);
    if (toolbarTapIsIgnored())
        return;
    ts_onResponderChain(
        static_cast<platform::Responder*>(this), kTSCloseWebView, static_cast<platform::View*>(this));
}

void TSWebContainerView::actionButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (toolbarTapIsIgnored())
        return;
    // Starts at the next responder, not at this view as the close and pick commands do, and passes
    // on the control that was tapped.
    ts_onResponderChain(nextResponder(), kTSActionButtonTapped, sender);
}

void TSWebContainerView::pickButtonTapped()
{
    auto self = sharedFrom(this);
    if (toolbarTapIsIgnored())
        return;
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSWebViewPickButtonTapped,
        static_cast<platform::View*>(this));
}

void TSWebContainerView::toggleLoading()
{
    if (toolbarTapIsIgnored())
        return;
    if (!webView_)
        return;
    // Decided by the web view's state at the moment of the tap, not by the symbol shown, which
    // dates from the last updateToolbarItems.
    if (webView_->isLoading())
        webView_->stopLoading();
    else
        webView_->reload();
}

// --- Items -------------------------------------------------------------------------------------------------

void TSWebContainerView::makeItemsIfNeeded()
{
    // The close item stands for the whole set: the handlers, lasting items and title label are
    // made together, so this one check keeps them from being made twice. The reload, action and
    // flip items are made in updateToolbarItems.
    if (closeItem_)
        return;
    auto target = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    handle(kWebBarClose, [this](platform::Control*) { closeButtonTapped(); });
    handle(kWebBarBack, [this](platform::Control*) { goBack(); });
    handle(kWebBarForward, [this](platform::Control*) { goForward(); });
    handle(kWebBarReload, [this](platform::Control*) { toggleLoading(); });
    handle(kWebBarAction, [this](platform::Control* sender) { actionButtonTapped(sender); });
    handle(kWebBarFlip, [this](platform::Control*) { pickButtonTapped(); });
    auto wire
        = [&](const std::shared_ptr<platform::BarButtonItem>& item, const platform::ControlAction& action) {
              item->setTarget(target);
              item->setAction(action);
          };
    closeItem_
        = platform::BarButtonItem::withTitle(closeButtonTitle_, platform::BarButtonItemStyle::Bordered);
    wire(closeItem_, kWebBarClose);
    backItem_ = imageItem(ts_imageNamed(QStringLiteral("arrow-left-ios7.png")));
    backItem_->setWidth(40);
    backItem_->setAccessibilityLabel(TSLocString(QStringLiteral("BACK_BUTTON")));
    wire(backItem_, kWebBarBack);
    forwardItem_ = imageItem(ts_imageNamed(QStringLiteral("arrow-right-ios7.png")));
    forwardItem_->setWidth(40);
    forwardItem_->setAccessibilityLabel(TSLocString(QStringLiteral("FORWARD_BUTTON")));
    wire(forwardItem_, kWebBarForward);
    flexibleSpaceItem_ = spaceItem(0);
    fixed12_ = spaceItem(12);
    fixed16_ = spaceItem(16);
    fixed22_ = spaceItem(22);
    titleLabel_ = platform::Label::create();
    titleLabel_->setFont(titleFont());
    titleLabel_->setTextColor(TSColorPalette::grayBarTextColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    // Limits how far a long title shrinks before it is cut off with an ellipsis: a 16 point font
    // goes down to 12, an 18 point font to 13, as 13.5 is rounded down.
    titleLabel_->setMinimumFontSize(std::floor(titleFont()->pointSize() * 0.75f));
    titleLabel_->setOpaque(false);
    titleLabel_->setBackgroundColor(platform::Color::clear());
}

float TSWebContainerView::titleLabelMaxWidth() const
{
    // The label stands in a navigation bar, which keeps it clear of the buttons itself.
    return bounds().size.width;
}

// Brings the items in line with the current page, flags and delegate answers, then deals them out
// to the bars. It can be called before either bar exists: the navigation item is kept for later,
// and the bottom row is set only on an existing toolbar. Animation is off so that replaced items
// don't fade or slide.
void TSWebContainerView::updateToolbarItems()
{
    platform::View::performWithoutAnimation([this] {
        makeItemsIfNeeded();
        const bool leafbook = showAsMagazine_;
        backItem_->setEnabled(canGoBack());
        forwardItem_->setEnabled(canGoForward());
        const QString title = webViewTitle();
        titleLabel_->setText(title);
        const platform::Size fitted = titleLabel_->sizeThatFits(platform::Size(titleLabelMaxWidth(), 44));
        // The fitted width is capped as well, since a label may ask for more than it was offered:
        // 500 wanted in a container 320 wide gives 320.
        titleLabel_->setFrame(
            platform::Rect(0, 0, std::min(fitted.width, titleLabelMaxWidth()), fitted.height));
        // Cleared first, so that in magazine form it stays null and add leaves it out of the row.
        reloadItem_.reset();
        if (!leafbook) {
            // Made anew each time, to show "reload" or "stop" for the page's state.
            const bool finished = isPageCompletelyFinishedLoading();
            reloadItem_ = finished ? imageItem(tintedMask(QStringLiteral("icon-refresh-mask")))
                                   : platform::BarButtonItem::withTitle(
                                       QStringLiteral("\u2715"), platform::BarButtonItemStyle::Plain);
            reloadItem_->setAccessibilityLabel(
                TSLocString(finished ? QStringLiteral("RELOAD_BUTTON") : QStringLiteral("STOP_BUTTON")));
            reloadItem_->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
            reloadItem_->setAction(kWebBarReload);
        }
        auto target = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
        // Made the first time it is wanted and then kept. When the action button is switched off
        // again, the rows below simply leave it out.
        if (showsActionButton_ && !actionItem_) {
            actionItem_ = imageItem(tintedMask(QStringLiteral("icon-more-mask")));
            actionItem_->setAccessibilityLabel(TSLocString(QStringLiteral("ACTION_BUTTON")));
            actionItem_->setTarget(target);
            actionItem_->setAction(kWebBarAction);
        }
        if (actionItem_)
            actionItem_->setEnabled(shouldEnableActionItem());
        const bool showFlip = shouldShowFlipButton();
        if (showFlip && !flipItem_) {
            flipItem_ = imageItem(tintedMask(QStringLiteral("icon-flip-mask")));
            flipItem_->setAccessibilityLabel(TSLocString(QStringLiteral("FLIP_UI_TITLE")));
            flipItem_->setTarget(target);
            flipItem_->setAction(kWebBarFlip);
        }
        if (flipItem_)
            flipItem_->setEnabled(showFlip);

        using Items = std::vector<std::shared_ptr<platform::BarButtonItem>>;
        // Skips null items, so the rows below can name an item that does not exist in the current
        // form.
        auto add = [](Items& items, const std::shared_ptr<platform::BarButtonItem>& item) {
            if (item)
                items.push_back(item);
        };
        // Made once and then changed in place: layoutTopToolbar hands this object to the bar a
        // single time, so a new one made later would not be shown.
        if (!navigationItem_)
            navigationItem_ = std::make_shared<platform::NavigationItem>();
        navigationItem_->setTitle(title);
        navigationItem_->setTitleView(titleLabel_);
        if (shouldShowBottomToolbar()) {
            navigationItem_->setLeftBarButtonItems({});
            navigationItem_->setRightBarButtonItems({ closeItem_ });
            Items bottom;
            add(bottom, reloadItem_);
            // In magazine form the page has no back, forward or reload, and null keeps them out of
            // whichever row is chosen.
            const auto back = leafbook ? nullptr : backItem_;
            const auto forward = leafbook ? nullptr : forwardItem_;
            // From left to right: reload, back, forward, action and, if made, flip, with flexible
            // gaps that spread them evenly over the width.
            if (showsActionButton_) {
                add(bottom, flexibleSpaceItem_);
                add(bottom, back);
                add(bottom, flexibleSpaceItem_);
                add(bottom, forward);
                add(bottom, flexibleSpaceItem_);
                add(bottom, actionItem_);
                // The gap is added together with the item, so that without a flip button the
                // action button ends the row at the right edge.
                if (flipItem_) {
                    add(bottom, flexibleSpaceItem_);
                    add(bottom, flipItem_);
                }
            } else if (socialButtonsHidden_) {
                add(bottom, fixed22_);
                add(bottom, back);
                add(bottom, fixed22_);
                add(bottom, forward);
            } else {
                add(bottom, flexibleSpaceItem_);
                add(bottom, back);
                add(bottom, fixed16_);
                add(bottom, forward);
            }
            // On the first layout the toolbar does not exist until layoutBottomToolbar makes it,
            // and that method calls back here to fill it.
            if (bottomToolbar_)
                bottomToolbar_->setItems(bottom);
        } else {
            Items left;
            add(left, closeItem_);
            if (!leafbook) {
                add(left, fixed12_);
                add(left, backItem_);
                add(left, forwardItem_);
            }
            // From the right edge inwards.
            Items right;
            // A flip item once made stays, disabled while flipping is not offered.
            if (showsActionButton_) {
                add(right, flipItem_);
                add(right, actionItem_);
            }
            add(right, reloadItem_);
            navigationItem_->setLeftBarButtonItems(left);
            navigationItem_->setRightBarButtonItems(right);
        }
    });
}

// --- Bars --------------------------------------------------------------------------------------------------

void TSWebContainerView::layoutTopToolbar()
{
    const platform::Rect b = bounds();
    // A bar that is not wanted is moved out above the top edge if it exists, and is not made if it
    // doesn't.
    if (!showsToolbars_ || shouldForceHideTopNavigationBar_) {
        if (topNavigationBar_) {
            platform::Rect frame = topNavigationBar_->frame();
            frame.origin.y = b.minY() - frame.size.height;
            topNavigationBar_->setFrame(frame);
        }
        return;
    }
    if (!topNavigationBar_) {
        platform::View::performWithoutAnimation([&] {
            // Must come first: it makes the navigation item and the title label that the lines
            // below use.
            updateToolbarItems();
            topNavigationBar_ = std::make_shared<platform::NavigationBar>(
                platform::Rect(0, 0, b.size.width, platform::NavigationBar::kHeight));
            topNavigationBar_->setTintColor(TSColorPalette::tessaryLinkColor());
            topNavigationBar_->setItems(navigationItem_, nullptr);
            titleLabel_->setTextColor(TSColorPalette::textColor());
            titleLabel_->setFont(titleFont());
            addSubview(topNavigationBar_);
        });
    }
    // The bar reaches under the status bar where that overlaps the container.
    float top = b.minY();
    // Converted from window coordinates into the container's own, so that it can be compared with
    // the bounds.
    const platform::Rect statusBar
        = convertRectFromView(platform::Application::shared().statusBarFrame(), nullptr);
    const platform::Rect overlap = statusBar.intersection(b);
    // Counts only in a window, with a visible status bar that really covers part of the container.
    // A container at the top of the screen under a 20 point status bar puts its bar at 20; one
    // that starts further down keeps it at its own top edge.
    if (window() && !overlap.isNull() && overlap.size.height > 0
        && !platform::Application::shared().isStatusBarHidden())
        top += overlap.size.height;
    topNavigationBar_->setFrame(
        platform::Rect(b.minX(), top, b.size.width, platform::NavigationBar::kHeight));
}

void TSWebContainerView::layoutBottomToolbar()
{
    const platform::Rect b = bounds();
    if (!shouldShowBottomToolbar()) {
        if (bottomToolbar_) {
            platform::Rect frame = bottomToolbar_->frame();
            frame.origin.y = b.maxY();
            bottomToolbar_->setFrame(frame);
        }
        return;
    }
    // The toolbar is stored before updateToolbarItems runs, because that method sets the bottom
    // row only on an existing toolbar.
    if (!bottomToolbar_) {
        platform::View::performWithoutAnimation([&] {
            bottomToolbar_ = std::make_shared<platform::Toolbar>(b);
            addSubview(bottomToolbar_);
            updateToolbarItems();
        });
    }
    const platform::Size size = bottomToolbar_->sizeThatFits(b.size);
    // The toolbar chooses its own height and sits on the bottom edge: in bounds 480 high, a bar of
    // 44 starts at 436.
    bottomToolbar_->setFrame(platform::Rect(b.minX(), b.maxY() - size.height, b.size.width, size.height));
}

// Reads the bars' current frames, so the answer is right only after they have been laid out. A bar
// that shows replaces the content inset on its side and is not added to it.
platform::EdgeInsets TSWebContainerView::webViewInsets() const
{
    platform::EdgeInsets insets;
    insets.top = topContentInset_;
    insets.bottom = bottomContentInset_;
    // Measured to the bar's lower edge, which takes in the status bar overlap: a bar at 20 with
    // height 44 gives 64.
    if (showsToolbars_ && !shouldForceHideTopNavigationBar_ && topNavigationBar_
        && topNavigationBar_->frame().size.height > 0)
        insets.top = topNavigationBar_->frame().maxY() - bounds().minY();
    if (shouldShowBottomToolbar() && bottomToolbar_ && bottomToolbar_->frame().size.height > 0)
        insets.bottom = bottomToolbar_->frame().size.height;
    return insets;
}
