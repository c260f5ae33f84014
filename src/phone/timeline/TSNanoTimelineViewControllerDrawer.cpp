// TSNanoTimelineViewController: the drawer, a panel that opens under the page header while the page
// below the line (a picture of it) slides down.
#include "TSNanoTimelineViewController.h"

#include "TSNanoMediaParts.h"
#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineHeaderView.h"
#include "TSNanoTimelineViewControllerDelegate.h"
#include "items/TSNanoTimelineStyle.h"

#include "flip/TSFlipViewController.h"
#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSButton.h"
#include "ui/TSContainerViewControllerCallbacks.h"

#include <cmath>

namespace {

// Opens and closes a panel under the page header, while a picture of the page, the lid, slides
// down out of its way. The controller overloads lead into openDrawerAndDisplayView, which gets the
// picture, stacks the views and moves the lid; closing slides it back, fades it and then clears
// the views in one final step. showingDrawer_ is set before the views are built and cleared just
// before they go, and opening, closing and header taps branch on it. Touches are ignored for a
// bounded time around either animation.
constexpr platform::ControlAction kDrawerLidTapped { "drawerLidTapped:" };
constexpr double kDrawerOpenDuration = 0.35;
constexpr double kDrawerCloseDuration = 0.3;
constexpr double kDrawerFadeDuration = 0.15;
// The band above the dividing line that holds the pointer. The pointer's height and the offsets of
// the shadow and glow lines all come from it, so they move together.
constexpr float kDrawerBandTop = 8;
constexpr float kDrawerShadowHeight = 20;

// The screen reader finds its elements again once the drawer has opened or gone: the page below
// moved, and the drawer's own controls came or went.
void postDrawerLayoutChanged()
{
    auto& reader = platform::ScreenReader::shared();
    if (reader.isRunning())
        reader.post(platform::AccessibilityNotification::LayoutChanged);
}
constexpr float kDrawerDefaultBottomLidHeight = 28;
constexpr float kAudioControlsDrawerHeight = 366;
// A tap on the header this near the window's top is one on the status bar.
constexpr float kStatusBarTapHeight = 20;

// The pointer at the dividing point: a dark notch 16 wide and 8 high, its tip up.
std::shared_ptr<platform::Image> drawerNippleImage()
{
    // The path runs from (0, 8) to the tip at (8, 0) and on to (16, 8). The tip is in the middle,
    // so a caller centres the image by taking 8 off the x it points at.
    auto context = platform::GraphicsContext::createImageContext(
        platform::Size(16, kDrawerBandTop), false, platform::Screen::mainScreen().scale());
    platform::Path path;
    path.moveTo(platform::Point(0, kDrawerBandTop));
    path.lineTo(platform::Point(8, 0));
    path.lineTo(platform::Point(16, kDrawerBandTop));
    path.closeSubpath();
    context->setFillColor(platform::Color::white(0.2f, 1));
    context->fillPath(path);
    return context->takeImage();
}

// The soft shadow a band of 20 points: darkest at `darkTop` (the top or the bottom edge).
std::shared_ptr<platform::Image> drawerShadowImage(float width, bool darkTop)
{
    // One gradient serves both edges, and only its end points swap. With darkTop it runs from 30%
    // black at y 0 to clear at y 20, otherwise from 30% black at y 20 to clear at y 0.
    auto context = platform::GraphicsContext::createImageContext(
        platform::Size(width, kDrawerShadowHeight), false, platform::Screen::mainScreen().scale());
    const platform::Gradient gradient({ platform::Color::white(0, 0.3f), platform::Color::white(0, 0) });
    context->drawLinearGradient(gradient, platform::Point(0, darkTop ? 0 : kDrawerShadowHeight),
        platform::Point(0, darkTop ? kDrawerShadowHeight : 0));
    return context->takeImage();
}

std::shared_ptr<platform::View> drawerLine(float x, float y, float width)
{
    auto line = platform::View::create(platform::Rect(x, y, width, 1));
    line->setBackgroundColor(platform::Color::white(1, 0.2f));
    return line;
}

} // namespace

// The style is stored as well as applied, because viewForPage hands the stored value to a selected
// page view that is made anew while the drawer is open.
void TSNanoTimelineViewController::setHeaderButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style)
{
    if (style == headerButtonHidingStyle_)
        return;
    headerButtonHidingStyle_ = style;
    if (auto grid = selectedGridView())
        grid->setHeaderViewHidingStyle(style);
}

// Refuses while a drawer is open, a flip is running or an item is zoomed. A missing flip
// controller or grid does not stand in the way.
bool TSNanoTimelineViewController::canOpenDrawer() const
{
    auto grid = selectedGridView();
    return !showingDrawer_ && !(flipViewController_ && flipViewController_->isCurrentlyFlipping())
        && !(grid && grid->isZoomed());
}

// Gives the flip engine's stored picture of the selected page, or null when there is none, so a
// caller must have another source ready.
std::shared_ptr<platform::Image> TSNanoTimelineViewController::drawerLidSnapshot()
{
    auto image = flipViewController_
        ? flipViewController_->snapshotImageAtIndex(flipViewController_->selectedIndex())
        : nullptr;
    if (!image && isViewLoaded())
        setNeedsSnapshot(view().get());
    return image;
}

// Lays everything out in the closed position: the lid covers the drawer from point.y down until
// the opening animation moves it. drawerView_ must be set beforehand, and `point` is in the root
// view's coordinates, y being the dividing line and x the place the pointer aims at.
void TSNanoTimelineViewController::buildDrawerViews(
    platform::Point point, float height, const std::shared_ptr<platform::Image>& lid)
{
    auto root = view();
    const platform::Rect b = root->bounds();
    const float w = b.size.width;

    drawerView_->setFrame(platform::Rect(0, point.y, w, height));
    root->addSubview(drawerView_);

    // The picture's bottom at the lid's bottom, its top cut off by a clipping frame around it.
    drawerLidView_ = platform::View::create(platform::Rect(0, point.y, w, b.size.height - point.y - 1));
    drawerLidView_->setClipsToBounds(true);
    drawerLidImageView_ = std::make_shared<platform::ImageView>(drawerLidView_->bounds());
    drawerLidView_->addSubview(drawerLidImageView_);
    setDrawerLidImage(lid);
    drawerLidView_->setUserInteractionEnabled(true);
    drawerLidView_->setExclusiveTouch(true);
    // The dimming layer doubles as the close button. It starts clear and fades in with the
    // opening, and a touch released inside it sends kDrawerLidTapped, which registerDrawerActions
    // ties to closing.
    drawerLidOverlayView_ = std::make_shared<platform::Control>(drawerLidView_->bounds());
    drawerLidOverlayView_->setBackgroundColor(platform::Color::white(0, 0.5f));
    drawerLidOverlayView_->setAlpha(0);
    drawerLidOverlayView_->setAccessibilityLabel(TSNanoLocString("CLOSE_BUTTON"));
    drawerLidOverlayView_->addSubview(drawerLine(0, 0, w));
    drawerLidOverlayView_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kDrawerLidTapped,
        platform::ControlEventTouchUpInside);
    drawerLidView_->addSubview(drawerLidOverlayView_);

    // The height of 28 is the pointer's 8 points plus the shadow's 20. The view starts 8 above the
    // dividing line, so y 8 inside it is that line.
    drawerTopDividerView_ = platform::View::create(platform::Rect(0, point.y - kDrawerBandTop, w, 28));
    drawerTopDividerView_->setUserInteractionEnabled(false);
    // Half the pointer's width comes off to put its tip at point.x. Rounding to the screen's grid
    // keeps its edges from blurring between pixels.
    const float nippleX = TSRoundToScreenGrid(point.x - 8);
    drawerNipple_ = std::make_shared<platform::ImageView>(platform::Rect(nippleX, 0, 16, kDrawerBandTop));
    drawerNipple_->setImage(drawerNippleImage());
    drawerTopDividerView_->addSubview(drawerNipple_);
    auto shadow
        = std::make_shared<platform::ImageView>(platform::Rect(0, kDrawerBandTop, w, kDrawerShadowHeight));
    shadow->setImage(drawerShadowImage(w, true));
    drawerTopDividerView_->addSubview(shadow);
    drawerGlowView_ = platform::View::create(drawerTopDividerView_->bounds());
    drawerGlowView_->setAlpha(0);
    drawerGlowView_->addSubview(drawerLine(0, kDrawerBandTop, nippleX));
    // The two lines leave a gap as wide as the pointer. With w 320 and nippleX 152, the first
    // covers 0 to 152 and the second starts at 168 and is 152 wide.
    drawerGlowView_->addSubview(drawerLine(nippleX + 16, kDrawerBandTop, w - nippleX - 16));
    drawerTopDividerView_->addSubview(drawerGlowView_);

    // Ends at the drawer's lower edge, where the lid's top comes to rest, so it reads as the lid's
    // shadow on the drawer.
    drawerBottomDividerView_ = std::make_shared<platform::ImageView>(
        platform::Rect(0, point.y + height - kDrawerShadowHeight, w, kDrawerShadowHeight));
    drawerBottomDividerView_->setImage(drawerShadowImage(w, false));
    drawerBottomDividerView_->setUserInteractionEnabled(false);

    // Bottom to top: the pages, the drawer, its shadows, the lid.
    root->addSubview(drawerLidView_);
    // Each insertion goes directly under the lid, so the top divider lands above the bottom one.
    // Both lie over the drawer, which was added first.
    root->insertSubviewBelow(drawerBottomDividerView_, drawerLidView_.get());
    root->insertSubviewBelow(drawerTopDividerView_, drawerLidView_.get());
}

// The controller overloads end here. A call while a drawer is open closes it instead of replacing
// its content, so one button can toggle; null content or an unloaded view changes nothing.
void TSNanoTimelineViewController::openDrawerAndDisplayView(const std::shared_ptr<platform::View>& content,
    platform::Point point, float height, std::int32_t, TSNanoTimelineHeaderButtonHidingStyle hidingStyle,
    const QString& context)
{
    TS_ASSERT_MAIN_THREAD();
    if (showingDrawer_) {
        closeDrawer();
        return;
    }
    if (!content || !isViewLoaded())
        return;
    auto self = sharedFrom(this);
    drawerView_ = content;
    // The picture is obtained before any drawer view joins the root, so the drawer cannot appear
    // in it.
    auto lid = drawerLidSnapshot();
    if (!lid)
        if (auto grid = selectedGridView())
            lid = copySnapshotImageWithScale(grid.get(), platform::Screen::mainScreen().scale());
    showingDrawer_ = true;
    drawerContext_ = context;
    buildDrawerViews(point, height, lid);
    // The picture the flip engine keeps replaces one taken now as soon as it is made.
    drawerSnapshotObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSViewDidSnapshotNotification, {}, [this](const platform::Notification& n) {
            // The observer is not tied to one sender, so pictures of other views are turned away
            // here, as are those that come when there is no lid.
            auto grid = selectedGridView();
            if (!drawerLidView_ || !grid || n.sender().get() != grid.get())
                return;
            if (auto image = drawerLidSnapshot())
                setDrawerLidImage(image);
        });

    // A bound on the ignoring: it ends with the animation, or at the latest soon after it.
    drawerIgnoring_
        = TSBoundedInteractionIgnoring::begin(kDrawerOpenDuration + TSBoundedInteractionIgnoring::kSlack);
    platform::View::animate(
        kDrawerOpenDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [this, height, hidingStyle] {
            // Only the transform moves and the bounds stay as built, so a new picture can still be
            // placed correctly on the shifted lid. A height of 300 takes a top edge at 64 to 364.
            drawerLidView_->setTransform(platform::AffineTransform::makeTranslation(0, height));
            drawerGlowView_->setAlpha(1);
            drawerLidOverlayView_->setAlpha(1);
            setHeaderButtonHidingStyle(hidingStyle);
        },
        [weak = weakFrom(this)](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // Touches return as soon as the slide ends, without waiting for the bound, and before
            // the controller and delegate are told.
            if (self->drawerIgnoring_)
                self->drawerIgnoring_->end();
            postDrawerLayoutChanged();
            if (self->drawerViewController_)
                ts_tryForwardViewDidAppear(self->drawerViewController_.get(), true);
            if (auto d = self->delegate())
                d->timelineViewControllerDidShowDrawer(*self, self->drawerView_.get());
        });
}

void TSNanoTimelineViewController::openDrawerAndDisplayViewController(
    const std::shared_ptr<platform::ViewController>& controller, platform::Point point, float height,
    std::int32_t style, TSNanoTimelineHeaderButtonHidingStyle hidingStyle, const QString& context)
{
    // This test must come before the will-appear call. Otherwise a toggle would announce a
    // controller that is never shown and overwrite the one the closing still has to notify.
    if (showingDrawer_) {
        closeDrawer();
        return;
    }
    if (!controller)
        return;
    // Stored before the opening starts, since the end of the animation and the later closing read
    // it to forward their appearance calls.
    drawerViewController_ = controller;
    ts_tryForwardViewWillAppear(controller.get(), true);
    openDrawerAndDisplayView(controller->view(), point, height, style, hidingStyle, context);
}

void TSNanoTimelineViewController::openDrawerAndDisplayViewController(
    const std::shared_ptr<platform::ViewController>& controller, float bottomLidHeight,
    const QString& context)
{
    // This overload does not toggle: with a drawer already open canOpenDrawer is false, and the
    // call does nothing.
    if (!canOpenDrawer() || !isViewLoaded())
        return;
    auto* header = headerView();
    const platform::Rect b = view()->bounds();
    const float y = (header ? header->convertRectToView(header->bounds(), view().get()).maxY() : 0) - 1;
    const float x = std::floor(b.size.width / 2);
    // What remains below the line once the lid's visible strip is kept. In a page 568 high with
    // the header ending at 65, y is 64 and a strip of 28 gives 568 - 64 - 28 = 476, so the lid's
    // top rests at 540.
    const float height = b.maxY() - y - bottomLidHeight;
    const std::int32_t style = header && header->fullBleedBackgroundImageStyle() ? 1 : 0;
    openDrawerAndDisplayViewController(controller, platform::Point(x, y), height, style,
        TSNanoTimelineHeaderButtonHidingStyle::AllButTitle, context);
}

void TSNanoTimelineViewController::openDrawerAndDisplayViewController(
    const std::shared_ptr<platform::ViewController>& controller, const QString& context)
{
    openDrawerAndDisplayViewController(controller, kDrawerDefaultBottomLidHeight, context);
}

void TSNanoTimelineViewController::closeDrawerAnimated(bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    // Having nothing to close counts as done, so the completion runs before this call returns.
    if (!showingDrawer_) {
        if (completion)
            completion();
        return;
    }
    auto self = sharedFrom(this);
    if (drawerViewController_)
        ts_tryForwardViewWillDisappear(drawerViewController_.get(), animated);
    // An opening still under way may be holding touches. That hold ends before another, long
    // enough for slide and fade together, takes its place.
    if (drawerIgnoring_)
        drawerIgnoring_->end();
    drawerIgnoring_ = TSBoundedInteractionIgnoring::begin(
        kDrawerCloseDuration + kDrawerFadeDuration + TSBoundedInteractionIgnoring::kSlack);
    // The last step of both the animated and the immediate closing. It holds the controller weakly
    // and does nothing once that has gone.
    auto cleanUp = [weak = weakFrom(this), animated, completion = std::move(completion)] {
        auto self = weak.lock();
        if (!self)
            return;
        // Both are copied out first because removeDrawerViews resets the members, while the
        // delegate and the controller must still be told what went away.
        auto content = self->drawerView_;
        auto controller = self->drawerViewController_;
        self->showingDrawer_ = false;
        self->removeDrawerViews();
        if (auto d = self->delegate())
            d->timelineViewControllerDidCloseDrawer(*self, content.get());
        if (controller)
            ts_tryForwardViewDidDisappear(controller.get(), animated);
        if (auto grid = self->selectedGridView())
            setNeedsSnapshot(grid.get());
        postDrawerLayoutChanged();
        if (self->drawerIgnoring_)
            self->drawerIgnoring_->end();
        self->drawerIgnoring_.reset();
        if (completion)
            completion();
    };
    // Without animation the clean-up happens inside this call, so on return the drawer is gone and
    // the completion has run.
    if (!animated) {
        setHeaderButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::None);
        cleanUp();
        return;
    }
    platform::View::animate(
        kDrawerCloseDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [this] {
            drawerLidView_->setTransform(platform::AffineTransform());
            drawerLidOverlayView_->setAlpha(0);
            drawerGlowView_->setAlpha(0);
            setHeaderButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::None);
        },
        [weak = weakFrom(this), cleanUp = std::move(cleanUp)](bool) mutable {
            // An immediate close during the slide may already have reset the views, so the lid is
            // tested as well as the controller.
            auto self = weak.lock();
            if (!self || !self->drawerLidView_)
                return;
            // The drawer and its edges go before the fade, or they would show through the lid as
            // it turns clear. The fade then uncovers the live page.
            self->drawerNipple_->setHidden(true);
            self->drawerTopDividerView_->setHidden(true);
            self->drawerView_->removeFromSuperview();
            self->drawerBottomDividerView_->removeFromSuperview();
            platform::View::animate(
                kDrawerFadeDuration, [self] { self->drawerLidView_->setAlpha(0); },
                [cleanUp = std::move(cleanUp)](bool) { cleanUp(); });
        });
}

// Aligns the picture with the lid's bottom and centre. For a lid of 320 by 503 and a picture of
// 320 by 568, x is 0 and y is 503 - 568 = -65, so the top 65 points are clipped away. A null
// picture leaves an empty image view the size of the lid.
void TSNanoTimelineViewController::setDrawerLidImage(const std::shared_ptr<platform::Image>& image)
{
    if (!drawerLidView_ || !drawerLidImageView_)
        return;
    drawerLidImageView_->setImage(image);
    const platform::Size size = image ? image->size() : drawerLidView_->bounds().size;
    const platform::Rect lid = drawerLidView_->bounds();
    drawerLidImageView_->setFrame(
        platform::Rect(lid.midX() - size.width / 2, lid.maxY() - size.height, size.width, size.height));
}

// Empties the members that belong to one opening, so the next starts fresh; pieces that were never
// made are skipped. showingDrawer_ and the hold on touches are left to the caller.
void TSNanoTimelineViewController::removeDrawerViews()
{
    for (platform::View* piece : { drawerLidView_.get(), drawerView_.get(), drawerTopDividerView_.get(),
             static_cast<platform::View*>(drawerBottomDividerView_.get()) })
        if (piece)
            piece->removeFromSuperview();
    // The observer's block uses this controller and its lid, so it is let go along with the views.
    drawerSnapshotObservation_ = {};
    drawerView_.reset();
    drawerViewController_.reset();
    drawerLidView_.reset();
    drawerLidImageView_.reset();
    drawerLidOverlayView_.reset();
    drawerTopDividerView_.reset();
    drawerNipple_.reset();
    drawerGlowView_.reset();
    drawerBottomDividerView_.reset();
    drawerContext_.clear();
}

// The page may have changed behind the drawer. A new picture makes the lid match the live page
// that the fade uncovers; with no drawer open, the closing call finds nothing to do.
void TSNanoTimelineViewController::resnapshotLidAndCloseDrawerAnimated(bool animated)
{
    if (drawerLidView_)
        if (auto grid = selectedGridView())
            setDrawerLidImage(copySnapshotImage(grid.get()));
    closeDrawerAnimated(animated);
}

void TSNanoTimelineViewController::showAudioControls(platform::Control* sender)
{
    const auto& make = TSNanoMediaParts::makers().audioControls;
    if (!make || !isViewLoaded())
        return;
    // Tested before the controller is made, so a tap that closes does not build one for nothing.
    if (showingDrawer_) {
        closeDrawer();
        return;
    }
    auto controller = make();
    if (!controller)
        return;
    auto* header = headerView();
    const platform::Rect b = view()->bounds();
    float x = std::floor(b.size.width / 2);
    // The button's middle is converted to the root view's coordinates, so the pointer aims at it
    // wherever the header puts it. Another kind of sender, or null, leaves the pointer in the
    // middle of the page.
    if (auto* button = dynamic_cast<TSButton*>(sender))
        x = button->convertPointToView(platform::Point(button->bounds().midX(), 0), view().get()).x;
    const float y = (header ? header->convertRectToView(header->bounds(), view().get()).maxY() : 0) - 1;
    const std::int32_t style = header && header->fullBleedBackgroundImageStyle() ? 1 : 0;
    openDrawerAndDisplayViewController(controller, platform::Point(x, y), kAudioControlsDrawerHeight, style,
        TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls, kAudioControlsDrawerContext);
}

bool TSNanoTimelineViewController::canRecognizeAppNavigationGestures() const
{
    auto grid = selectedGridView();
    if ((flipViewController_ && flipViewController_->isCurrentlyFlipping()) || (grid && grid->isZoomed()))
        return false;
    // Of the drawers, only the audio controls' one blocks these gestures; others are not tested
    // for here.
    return !isShowingAudioControlsDrawer();
}

void TSNanoTimelineViewController::registerDrawerActions()
{
    handle(kDrawerLidTapped, [this](platform::Control*) { closeDrawer(); });
    handle(
        kTSNanoAudioControlsButtonTapped, [this](platform::Control* sender) { showAudioControls(sender); });
    // While a drawer is open the header closes it. Otherwise the title opens the section's
    // sub-sections, and a tap on the status bar's strip turns back to the first page.
    handle(kTSNanoSectionTitleButtonTapped, [this](platform::Control*) {
        logEventLocally(QStringLiteral("sectionTitleButtonTapped"));
        if (showingDrawer_)
            closeDrawer();
        else
            fssButtonTapped();
    });
    // The drawer is tested first, so while one is open a tap near the top closes it and does not
    // flip. Otherwise a y of 20 still counts as the status bar and 21 does nothing.
    handle(kTSNanoHeaderTapped, [this](TSNanoTimelineHeaderView*, platform::GestureRecognizer* tap) {
        if (showingDrawer_)
            closeDrawer();
        else if (flipViewController_ && tap && tap->locationInView(nullptr).y <= kStatusBarTapHeight)
            flipViewController_->tryFlipToTopFromStatusBarTap();
    });
}
