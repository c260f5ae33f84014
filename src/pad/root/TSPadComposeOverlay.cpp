/*
 * Opens, moves and closes the compose panel over the tablet's root view and hands its text to the
 * host for sending. A show call fills the panel, stacks it with a dimming view and a padding
 * strip, and leaves the slide up to a zero-delay timer or the keyboard's show notification.
 * Closing slides the panel out, and the end of that animation takes the views down. An animation
 * running on the panel's layer turns away further shows and dismissals. A panel that is sending
 * stays in place until the outcome, or a time limit, ends the sending state.
 */
#include "pad/root/TSPadComposeOverlay.h"

#include "pad/root/TSPadComposeView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Path.h"
#include "platform/layers/Layer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSButton.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::ViewAnimationCurve;

namespace {

constexpr platform::GestureAction kHandleOverlayTap { "handleMagazineOverlayTap:" };

// Whether a keyboard frame (in the root view) starts at the bottom edge: its keys off screen. Turned
// interfaces convert through a rotation, so the edge is matched to a fraction of a point. While a
// physical keyboard types, the frame has no keys at all and stands at the edge for as long as the
// panel is written in, so it takes nothing away.
bool isAtBottomEdge(const Rect& keyboard, const platform::View& root)
{
    // With the root's bottom at 1024, a keyboard top at 1023.8 counts as the edge and one at 672
    // does not.
    return keyboard.size.height > 0 && std::abs(keyboard.minY() - root.bounds().maxY()) < 0.5f;
}

// Accounts match by identifier, so two objects for the same account are equal. Two nulls also
// match, while a null never matches an account.
bool sameComposeAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    return a == b || (a && b && a->identifier() == b->identifier());
}

} // namespace

std::shared_ptr<TSPadComposeOverlay> TSPadComposeOverlay::create(TSPadComposeOverlayHost& host)
{
    auto overlay = std::make_shared<TSPadComposeOverlay>(Key(), host);
    // Observing takes weak references to the overlay, which exist only once a shared pointer owns
    // it, so this cannot move into the constructor.
    overlay->startObservingKeyboard();
    return overlay;
}

TSPadComposeOverlay::TSPadComposeOverlay(Key, TSPadComposeOverlayHost& host)
    : host_(host)
{
    // Both tap recognizers added in revealComposeView name this action, so a tap with one finger
    // or two ends in the same handler.
    handle(kHandleOverlayTap,
        [this](platform::GestureRecognizer& recognizer) { handleMagazineOverlayTap(recognizer); });
}

TSPadComposeOverlay::~TSPadComposeOverlay()
{
    // The panel is also a subview of the root and can outlive this object, so it must not go on
    // calling it as its delegate.
    if (composeView_)
        composeView_->setDelegate({});
}

void TSPadComposeOverlay::startObservingKeyboard()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto observe
        = [&](const QString& name, void (TSPadComposeOverlay::*method)(const platform::Notification&)) {
              keyboardTokens_.push_back(center.addObserver(
                  name, {}, [weak = weakFrom(this), method](const platform::Notification& notification) {
                      // The observer holds the overlay weakly: being subscribed does not keep it
                      // alive, and a notification after its end does nothing.
                      if (auto self = weak.lock())
                          ((*self).*method)(notification);
                  }));
          };
    observe(platform::kKeyboardWillShowNotification, &TSPadComposeOverlay::keyboardWillShow);
    observe(platform::kKeyboardWillHideNotification, &TSPadComposeOverlay::keyboardWillHide);
    observe(platform::kKeyboardWillChangeFrameNotification, &TSPadComposeOverlay::keyboardWillChangeFrame);
    observe(platform::kKeyboardDidChangeFrameNotification, &TSPadComposeOverlay::keyboardDidChangeFrame);
}

bool TSPadComposeOverlay::isComposeRequestType(std::int32_t type)
{
    return type == TSSocialRequestTypeCompose || type == TSSocialRequestTypeReply
        || type == TSSocialRequestTypeShareWithComment;
}

float TSPadComposeOverlay::roundedComposeX(float width) const
{
    // A leftover width of 227 gives 113.5, which stays as it is at scale 2 and becomes 114 at
    // scale 1.
    const float x = (width - kComposeWidth) / 2;
    // The panel sits on the pixel grid: half points on a high-resolution screen.
    if (platform::Screen::mainScreen().scale() > 1.5f)
        return std::round(x * 2) / 2;
    return std::round(x);
}

// --- Opening -------------------------------------------------------------------------------------------

void TSPadComposeOverlay::showComposeForItem(const std::shared_ptr<TSItem>& item,
    std::int32_t socialRequestType, const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfoViewController();
        return;
    }
    // A section item without any link gets a short one before the panel opens. A null item, as in
    // a new post, fails the cast and skips this step.
    if (std::dynamic_pointer_cast<TSSectionItem>(item) && item->shortURLString().isEmpty()
        && item->sourceURLString().isEmpty()) {
        const bool taken = host_.tryShortenURLForItem(
            item, [weak = weakFrom(this), item, socialRequestType, account](platform::ErrorPtr error) {
                auto self = weak.lock();
                if (!self)
                    return;
                // The progress view goes away on both outcomes. Success starts the whole method
                // again instead of carrying on from here, so every check above is made afresh.
                self->host_.stopShowingURLShorteningProgressView(QString());
                if (error)
                    self->host_.showURLShorteningAlertViewForError(error);
                else
                    self->showComposeForItem(item, socialRequestType, account);
            });
        // When the host does not take the shortening on, no completion is waited for and the panel
        // opens without a short link.
        if (taken) {
            host_.tryStartShowingURLShorteningProgressView();
            return;
        }
    }
    layoutComposeView();
    composeView_->setSocialRequestItem(item);
    // The panel may be one that is already open. defaultTextForComposeView turns to the section
    // when there is no item, so a section left from earlier would give a new post that section's
    // share text.
    composeView_->setSocialRequestSection(nullptr);
    composeView_->setSocialRequestType(socialRequestType);
    // The requested account is only a wish: it is set if it is among those able to serve this
    // request, and otherwise the panel keeps its own choice without any message.
    if (account) {
        const auto accounts = host_.composeAccountsForItem(item, socialRequestType);
        if (std::any_of(accounts.begin(), accounts.end(),
                [&](const auto& a) { return sameComposeAccount(a, account); }))
            composeView_->setAccount(account);
    }
    revealComposeView();
}

void TSPadComposeOverlay::showCompose()
{
    showComposeForService(nullptr);
}

void TSPadComposeOverlay::showComposeForService(const std::shared_ptr<TSServiceDescription>& service)
{
    TS_ASSERT_MAIN_THREAD();
    // Checked before anything is touched, because showComposeForItem fills the panel first and the
    // animation is looked at only later, in revealComposeView.
    if (isAnimatingComposeView())
        return;
    std::shared_ptr<TSItem> item;
    std::int32_t type = TSSocialRequestTypeCompose;
    // A share that was waiting, for instance for a sign-in, takes the place of the empty post: its
    // item is loaded and the request becomes a share with comment.
    if (auto waiting = host_.pendingSocialComposeShareItem()) {
        item = waiting;
        type = TSSocialRequestTypeShareWithComment;
    }
    showComposeForItem(item, type, service ? host_.accountWithName(service->identifier()) : nullptr);
}

void TSPadComposeOverlay::showComposeForItemWithService(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
{
    if (isAnimatingComposeView())
        return;
    showComposeForItem(item, TSSocialRequestTypeShareWithComment,
        service ? host_.accountWithName(service->identifier()) : nullptr);
}

void TSPadComposeOverlay::commentButtonTapped(const std::shared_ptr<platform::View>& sender)
{
    if (isAnimatingComposeView())
        return;
    std::shared_ptr<TSItem> item;
    // A button that carries a context speaks for its own item. The selected item is used only when
    // the sender is no such button or has no context.
    if (const auto button = std::dynamic_pointer_cast<TSButton>(sender); button && button->context())
        item = std::dynamic_pointer_cast<TSItem>(button->context());
    else
        item = host_.selectedItem();
    showComposeForItem(item, TSSocialRequestTypeReply);
}

void TSPadComposeOverlay::layoutComposeView()
{
    TS_ASSERT_MAIN_THREAD();
    // Safe to call repeatedly: an existing panel is kept with its contents, and without a root
    // view none is made.
    if (composeView_)
        return;
    const auto root = host_.rootView();
    if (!root)
        return;
    auto view = host_.makeComposeView();
    if (!view)
        view = std::make_shared<TSPadComposeView>();
    view->setDelegate(std::static_pointer_cast<TSPadComposeViewDelegate>(sharedFrom(this)));
    // With the bottom margin fixed, the panel keeps its distance from the root's lower edge when
    // the root changes size.
    view->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin);
    composeView_ = view;
    // The host is told after composeView_ has its new value, here and in
    // removeAllViewsRelatedToComposeView, so it can work from the current state.
    host_.updateComposeGestureRecognizers();
    const Rect bounds = root->bounds();
    platform::View::performWithoutAnimation([&] {
        // The panel starts with its top on the root's bottom edge, just out of sight. Placing and
        // laying it out without animation keeps this first position from becoming a visible
        // movement, and the reveal then slides up from here.
        view->setFrame(Rect(bounds.minX() + roundedComposeX(bounds.size.width), bounds.maxY(), kComposeWidth,
            kComposeHeight));
        auto layer = view->layer();
        layer->setShadowOpacity(0.2f);
        layer->setShadowColor(platform::Color::white(0));
        // Starting at -4 and being 8 longer, the path reaches 4 points past the panel on every
        // side.
        layer->setShadowPath(platform::Path::rect(Rect(-4, -4, kComposeWidth + 8, kComposeHeight + 8)));
        root->addSubview(view);
        view->setNeedsLayout();
        view->layoutIfNeeded();
    });
}

void TSPadComposeOverlay::revealComposeView()
{
    TS_ASSERT_MAIN_THREAD();
    if (isAnimatingComposeView())
        return;
    // An earlier closing may have left this set, and then this showing's text could be thrown away
    // without a question.
    dismissalConfirmed_ = false;
    layoutComposeView();
    const auto root = host_.rootView();
    if (!root || !composeView_)
        return;
    // The strip hangs on the panel's lower edge and moves with it in
    // showComposeViewWithAnimationDuration, so that the page does not show directly beneath the
    // panel. Like the dimming view it is made once and reused until
    // removeAllViewsRelatedToComposeView, so showing an open panel again adds no second copy.
    const Rect panel = composeView_->frame();
    if (!paddingView_) {
        paddingView_ = std::make_shared<platform::View>(
            Rect(panel.minX(), panel.maxY(), kComposeWidth, kPaddingHeight));
        paddingView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
        paddingView_->setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
        root->addSubview(paddingView_);
    }
    if (!overlayView_) {
        overlayView_ = std::make_shared<platform::View>(root->bounds());
        overlayView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        overlayView_->setBackgroundColor(platform::Color::white(0));
        overlayView_->setAlpha(0);
        // A tap recognizer asks for an exact number of fingers, so taps with one and with two need
        // one each.
        for (std::uint32_t touches : { 1u, 2u }) {
            auto tap = std::make_shared<platform::TapGestureRecognizer>();
            tap->setNumberOfTouchesRequired(touches);
            tap->addTarget(sharedFrom(this), kHandleOverlayTap);
            overlayView_->addGestureRecognizer(tap);
        }
        root->insertSubviewBelow(overlayView_, composeView_.get());
    }
    // Each call puts its view on top of the one before, which gives, from the bottom up,
    // container, dimming view, padding, panel. The dimming view thus catches taps meant for the
    // page, while touches on the panel still reach the panel.
    if (auto container = host_.containerView())
        root->bringSubviewToFront(container.get());
    root->bringSubviewToFront(overlayView_.get());
    root->bringSubviewToFront(paddingView_.get());
    root->bringSubviewToFront(composeView_.get());

    // On the next turn, with the keyboard's height if it is already up; the keyboard's own show
    // (if it comes up now) moves the panel with the keyboard's timing first.
    delayedShow_ = platform::RunLoop::main().scheduleTimer(0, false, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->showComposeViewWithAnimationDuration(
                kAnimationDuration, ViewAnimationCurve::EaseInOut, self->verticalKeyboardOffset_);
    });
    // Comes after the timer is set, because the keyboard's show notification that this can cause
    // must find the timer to cancel it.
    composeView_->beginEditing();
}

// The layer's own animations serve as the lock, so there is no separate flag that an interrupted
// slide could leave set.
bool TSPadComposeOverlay::isAnimatingComposeView() const
{
    return composeView_ && composeView_->layer()->hasAnimations();
}

void TSPadComposeOverlay::showComposeViewWithAnimationDuration(
    double duration, ViewAnimationCurve curve, float keyboardOffset)
{
    TS_ASSERT_MAIN_THREAD();
    // A slide started by the keyboard drops the waiting timer here. If the timer ran first, the
    // animation check below turns the keyboard's call away.
    delayedShow_.reset();
    if (isAnimatingComposeView() || !composeView_)
        return;
    const auto root = host_.rootView();
    if (!root)
        return;
    // The page is told it will hide and the panel that it will show before the movement begins.
    // The matching didShow comes from keyboardAnimationDidStop, when the slide has ended.
    host_.selectedPageViewWillHide();
    host_.dismissAllPopoversAnimated(true);
    composeView_->willShow();

    const auto container = host_.containerView();
    const Rect containerBounds = container ? container->bounds() : root->bounds();
    platform::View::beginAnimations(kRevealAnimation);
    platform::View::setAnimationBeginsFromCurrentState(true);
    platform::View::setAnimationDuration(duration);
    platform::View::setAnimationCurve(curve);
    platform::View::setAnimationDidStopCallback([weak = weakFrom(this)](const QString& id, bool finished) {
        if (auto self = weak.lock())
            self->keyboardAnimationDidStop(id, finished);
    });
    Rect frame = composeView_->frame();
    // The horizontal place is worked out again for each show, since the width may have changed
    // with a rotation after the panel was made.
    frame.origin.x = roundedComposeX(containerBounds.size.width);
    // The panel's lower edge meets the keyboard's top. In a container 768 high, a panel of 200
    // over a keyboard of 352 gets y = 216 and ends at 416, which is where the keyboard starts.
    frame.origin.y = containerBounds.size.height - frame.size.height - keyboardOffset;
    composeView_->setFrame(frame);
    if (paddingView_) {
        Rect padding = paddingView_->frame();
        padding.origin = platform::Point(frame.minX(), frame.maxY());
        paddingView_->setFrame(padding);
    }
    if (overlayView_)
        overlayView_->setAlpha(kOverlayAlpha);
    platform::View::commitAnimations();
}

void TSPadComposeOverlay::showComposeViewAgainAfterRotation()
{
    TS_ASSERT_MAIN_THREAD();
    if (!composeView_)
        return;
    // A keyboard that stays up through the turn only changes its frame (it announces no new show), so
    // its height in the new orientation is read from it rather than waited for.
    delayedShow_ = platform::RunLoop::main().scheduleTimer(0, false, [weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto& keyboard = platform::Keyboard::shared();
        const Rect frame = keyboard.frame();
        // A hidden keyboard gives 0, which rests the panel on the bottom edge. The smaller side is
        // taken for the reason given in keyboardWillShow.
        self->verticalKeyboardOffset_
            = keyboard.isVisible() ? std::min(frame.size.width, frame.size.height) : 0;
        self->showComposeViewWithAnimationDuration(
            kAnimationDuration, ViewAnimationCurve::EaseInOut, self->verticalKeyboardOffset_);
    });
}

void TSPadComposeOverlay::hideComposeViewWithAnimationDuration(double duration, ViewAnimationCurve curve)
{
    TS_ASSERT_MAIN_THREAD();
    delayedHide_.reset();
    // A hide that arrives during a rotation is dropped, so the panel is still there for
    // showComposeViewAgainAfterRotation.
    if (!composeView_ || isAnimatingComposeView() || host_.isInterfaceRotating())
        return;
    const auto root = host_.rootView();
    if (!root)
        return;
    composeView_->willHide();
    host_.selectedPageViewWillShow();

    // The style was stored by confirmedDismissComposeViewWithStyle. It picks both the direction of
    // the slide and the animation's name.
    const bool sent = composeView_->dismissStyle() == TSPadComposeView::DismissStyleSent;
    const bool spinning = composeView_->showsSendingSpinny();
    const Rect bounds = root->bounds();
    platform::View::beginAnimations(sent ? kSentAnimation : kHideAnimation);
    platform::View::setAnimationDuration(duration);
    platform::View::setAnimationCurve(curve);
    platform::View::setAnimationDidStopCallback([weak = weakFrom(this)](const QString& id, bool finished) {
        if (auto self = weak.lock())
            self->keyboardAnimationDidStop(id, finished);
    });
    Rect frame = composeView_->frame();
    // A sent panel leaves over the top, in front of the page it crosses. With a root 768 high and
    // a panel of 200, it goes to y = -200 when sent, to 568 while still sending and to 768
    // otherwise.
    if (sent) {
        root->bringSubviewToFront(composeView_.get());
        frame.origin.y = bounds.minY() - frame.size.height;
    } else {
        // While the message is still being sent the panel stays in sight on the bottom edge.
        frame.origin.y = spinning ? bounds.maxY() - frame.size.height : bounds.maxY();
    }
    composeView_->setFrame(frame);
    if (auto container = host_.containerView()) {
        Rect containerFrame = container->frame();
        // Aligns the container's lower edge with the root's again; a container as high as the root
        // lands at y = 0.
        containerFrame.origin.y = bounds.size.height - containerFrame.size.height;
        container->setFrame(containerFrame);
    }
    if (paddingView_) {
        Rect padding = paddingView_->frame();
        padding.origin.y = bounds.maxY();
        paddingView_->setFrame(padding);
    }
    if (overlayView_) {
        // While a message is being sent the dimming stays, together with the panel left on the
        // bottom edge.
        if (!spinning)
            overlayView_->setAlpha(0);
        overlayView_->setFrame(bounds);
    }
    platform::View::commitAnimations();
}

void TSPadComposeOverlay::keyboardAnimationDidStop(const QString& animationID, bool /*finished*/)
{
    if (animationID == kRevealAnimation) {
        if (composeView_)
            composeView_->didShow();
        // Waits for the end of the slide because the alert's answer dismisses the panel, and a
        // dismissal during the slide would be ignored.
        showLoginAlertIfNoComposeAccount();
    } else if (animationID == kHideAnimation || animationID == kSentAnimation) {
        // During a rotation the views are kept to be shown again. With the spinner on they stay
        // until socialRequestFinished turns it off and dismisses the panel a second time.
        if (!host_.isInterfaceRotating() && !(composeView_ && composeView_->showsSendingSpinny()))
            removeAllViewsRelatedToComposeView();
    }
}

void TSPadComposeOverlay::showLoginAlertIfNoComposeAccount()
{
    if (!composeView_)
        return;
    const auto item = composeView_->socialRequestItem();
    const std::int32_t type = composeView_->socialRequestType();
    // One account able to serve this request is enough to stay silent, even if it belongs to
    // another service than the one selected in the panel.
    if (!host_.composeAccountsForItem(item, type).empty())
        return;
    // The table's sign-in texts name the service; a new post names none and asks plainly.
    const QString serviceName = host_.serviceDisplayNameForItem(item);
    const QString title = serviceName.isEmpty()
        ? TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON"))
        : platform::format(TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_TITLE")), serviceName);
    QString message;
    switch (type) {
    case TSSocialRequestTypeCompose:
        message = TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_COMPOSE_MSG"));
        break;
    case TSSocialRequestTypeReply:
        message = platform::format(
            TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_REPLY_MSG_FORMAT")), serviceName);
        break;
    case TSSocialRequestTypeShareWithComment:
        message = TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_SHARE_MSG"));
        break;
    default:
        message = platform::format(
            TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_DEFAULT_MSG")), serviceName);
    }
    host_.showAlert(title, message, TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
        { TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON")) },
        [weak = weakFrom(this), item, type](const QString&, bool cancelled) {
            auto self = weak.lock();
            if (!self)
                return;
            // The panel closes whichever button was tapped, since without an account it could not
            // send. The sign-in follows only if the person did not cancel.
            self->dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
            if (cancelled)
                return;
            // Stored before the sign-in screen opens, so that it is already waiting when the
            // account arrives. The action holds the overlay weakly and goes through showCompose,
            // which also picks up a share item still pending.
            self->host_.trySetPendingSocialAction([weak] {
                if (auto again = weak.lock())
                    again->showCompose();
            });
            // A reply belongs on the service its item came from, so it goes straight to that
            // sign-in when the service allows composing. Other requests let the person pick a
            // service.
            if (type == TSSocialRequestTypeReply && item && self->host_.canComposeOnServiceOfItem(item))
                self->host_.presentAccountSetupControllerWithServiceNamed(item->serviceName());
            else
                self->host_.showAddAccountWithCompose();
        });
}

// --- Closing -------------------------------------------------------------------------------------------

void TSPadComposeOverlay::dismissComposeViewWithStyle(std::int32_t style)
{
    TS_ASSERT_MAIN_THREAD();
    if (!composeView_ || isAnimatingComposeView())
        return;
    // Only a cancel can lose text, so only a cancel may be held up by the question. After a
    // successful send the panel closes at once.
    if (style == TSPadComposeView::DismissStyleCancelled && shouldShowComposeDataLossConfirmationAlert()) {
        showComposeDataLossConfirmationAlert();
        return;
    }
    confirmedDismissComposeViewWithStyle(style);
}

void TSPadComposeOverlay::confirmedDismissComposeViewWithStyle(std::int32_t style)
{
    if (!composeView_)
        return;
    // Set before the panel starts to close, so that a further cancel on the way out does not ask
    // again. It stays set until the next reveal.
    dismissalConfirmed_ = true;
    composeView_->setDismissStyle(style);
    // The slide starts before the keyboard is sent away. A hide prompted by the keyboard then
    // finds the panel animating and returns, so the two do not compete.
    hideComposeViewWithAnimationDuration(kAnimationDuration, ViewAnimationCurve::EaseInOut);
    composeView_->endEditing();
}

bool TSPadComposeOverlay::shouldShowComposeDataLossConfirmationAlert() const
{
    // Text on its way out is not lost by closing, and a person who has already agreed is not asked
    // twice.
    if (!composeView_ || composeView_->showsSendingSpinny() || dismissalConfirmed_)
        return false;
    const QString text = composeView_->text();
    if (text.isEmpty())
        return false;
    auto& self = const_cast<TSPadComposeOverlay&>(*this);
    // Text the panel filled in by itself is no loss. The default is worked out for the account now
    // chosen, because its wording may depend on the service.
    return text != self.defaultTextForComposeView(*composeView_, composeView_->account());
}

void TSPadComposeOverlay::showComposeDataLossConfirmationAlert()
{
    host_.showAlert(TSLocalizedStringForKey(QStringLiteral("COMPOSE_CLEAR_TITLE")),
        TSLocalizedStringForKey(QStringLiteral("COMPOSE_CLEAR_MSG")),
        TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
        { TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")) },
        [weak = weakFrom(this)](const QString&, bool cancelled) {
            // Cancelling the question leaves the panel open with its text. Agreeing calls the
            // confirmed variant, which does not come back to this check.
            if (auto self = weak.lock(); self && !cancelled)
                self->confirmedDismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
        });
}

void TSPadComposeOverlay::removeAllViewsRelatedToComposeView()
{
    TS_ASSERT_MAIN_THREAD();
    // Moving the pointer out empties the member first, so anything called while the view is being
    // taken down already sees that there is no panel.
    if (auto view = std::move(composeView_)) {
        // The delegate is cleared only if it is still this overlay, so one set by someone else in
        // the meantime is left alone.
        if (view->delegate().get() == this)
            view->setDelegate({});
        view->removeFromSuperview();
    }
    host_.updateComposeGestureRecognizers();
    if (auto padding = std::move(paddingView_))
        padding->removeFromSuperview();
    if (auto overlay = std::move(overlayView_))
        overlay->removeFromSuperview();
}

bool TSPadComposeOverlay::escapeComposeView()
{
    if (!composeView_)
        return false;
    // The key counts as used whenever a panel exists, even if the dismissal only raises the
    // question or is ignored during a slide.
    dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
    return true;
}

// --- Keyboard ------------------------------------------------------------------------------------------

Rect TSPadComposeOverlay::keyboardEndFrameInRootView(const platform::Notification& notification) const
{
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    const auto root = host_.rootView();
    if (!root)
        return info.endFrame;
    // Keyboard frames are in the key window's coordinates.
    return root->convertRectFromView(info.endFrame, nullptr);
}

void TSPadComposeOverlay::keyboardWillShow(const platform::Notification& notification)
{
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    // A turned interface can report the keyboard as 352 by 1024 instead of 1024 by 352, so the
    // smaller side is taken as its height. The value is kept even when the panel is not being
    // edited, because a later reveal may find this keyboard already up.
    verticalKeyboardOffset_ = std::min(info.endFrame.size.width, info.endFrame.size.height);
    if (composeView_ && composeView_->isEditing())
        showComposeViewWithAnimationDuration(info.duration, info.curve, verticalKeyboardOffset_);
}

void TSPadComposeOverlay::keyboardWillChangeFrame(const platform::Notification& notification)
{
    // A frame change right after a hide notice withdraws the waiting hide, since the keyboard may
    // only be changing its shape or place.
    delayedHide_.reset();
    const auto root = host_.rootView();
    if (!root)
        return;
    // Says whether a hide notice that follows means the keyboard is really leaving: only if its
    // new frame starts at the bottom edge.
    shouldHideComposeView_ = isAtBottomEdge(keyboardEndFrameInRootView(notification), *root);
}

void TSPadComposeOverlay::keyboardWillHide(const platform::Notification& notification)
{
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    verticalKeyboardOffset_ = 0;
    if (composeView_ && composeView_->isEditing() && shouldHideComposeView_) {
        // Put off to the next turn of the run loop, which leaves room for a frame change in this
        // turn to cancel it through keyboardWillChangeFrame.
        delayedHide_ = platform::RunLoop::main().scheduleTimer(0, false, [weak = weakFrom(this), info] {
            if (auto self = weak.lock())
                self->hideComposeViewWithAnimationDuration(info.duration, info.curve);
        });
    }
}

void TSPadComposeOverlay::keyboardDidChangeFrame(const platform::Notification& notification)
{
    const auto root = host_.rootView();
    if (!root)
        return;
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    // Back to the usual answer, so that a later hide notice without a frame change before it still
    // closes the panel.
    shouldHideComposeView_ = true;
    // Catches a keyboard that reached the edge without the hide above having run. If the panel is
    // already sliding or gone, the call returns at once.
    if (isAtBottomEdge(keyboardEndFrameInRootView(notification), *root))
        hideComposeViewWithAnimationDuration(info.duration, info.curve);
}

// --- Gestures ------------------------------------------------------------------------------------------

void TSPadComposeOverlay::handleMagazineOverlayTap(platform::GestureRecognizer& /*recognizer*/)
{
    dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
}

void TSPadComposeOverlay::handleOneFingerSwipeDown(platform::GestureRecognizer& recognizer)
{
    // A recognizer reports several states during one gesture; acting on the end alone gives one
    // dismissal per swipe.
    if (recognizer.state() == platform::GestureRecognizerState::Ended)
        dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
}

// --- Posting -------------------------------------------------------------------------------------------

void TSPadComposeOverlay::sendButtonTappedInComposeView(TSPadComposeView& view)
{
    // The sending state goes on before the request is handed over, so a second tap cannot send the
    // same text twice.
    updateInterfaceWithMessagePostInProgress(true);
    const auto feed = host_.selectedFeed();
    switch (view.socialRequestType()) {
    case TSSocialRequestTypeCompose:
        host_.composeMessageFromComposeView(view, feed);
        break;
    case TSSocialRequestTypeReply:
        host_.postCommentFromComposeView(view, feed);
        break;
    case TSSocialRequestTypeShareWithComment:
        // The share is marked as coming from the cover only when the cover is the selected page
        // and no fullscreen web view lies over it.
        host_.shareItemFromComposeView(view, feed,
            !host_.hasFullscreenWebView() && host_.isCoverSelectedPage() ? QStringLiteral("cover")
                                                                         : QString());
        break;
    default:
        break;
    }
}

void TSPadComposeOverlay::updateInterfaceWithMessagePostInProgress(bool inProgress)
{
    TS_ASSERT_MAIN_THREAD();
    // Repeating the current state does not restart the time limit. Ending still releases the timer
    // and the blocked touches here, because the panel may have gone while they were held.
    if (!composeView_ || composeView_->showsSendingSpinny() == inProgress) {
        if (!inProgress) {
            postingBoundTimer_.reset();
            postingIgnoring_.reset();
        }
        return;
    }
    const auto view = composeView_;
    platform::View::animate(kAnimationDuration, [&] {
        view->setShowsSendingSpinny(inProgress);
        view->layoutIfNeeded();
    });
    if (inProgress) {
        // A send that never reports back must not leave the application deaf: after the bound the
        // touches come back and the panel returns to its text, as after a failure.
        postingIgnoring_
            = TSBoundedInteractionIgnoring::begin(kPostingBound + TSBoundedInteractionIgnoring::kSlack);
        // Runs out kSlack sooner than the time asked for above, so that normally this timer ends
        // the block and resets the panel in the same step.
        postingBoundTimer_
            = platform::RunLoop::main().scheduleTimer(kPostingBound, false, [weak = weakFrom(this)] {
                  if (auto self = weak.lock())
                      self->updateInterfaceWithMessagePostInProgress(false);
              });
    } else {
        postingBoundTimer_.reset();
        postingIgnoring_.reset();
    }
}

void TSPadComposeOverlay::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    // Requests of other kinds end here too, and they must not close a panel in which someone is
    // writing.
    if (!request || !isComposeRequestType(request->requestType()))
        return;
    // The spinner has to be off before the dismissal: keyboardAnimationDidStop keeps the views as
    // long as it shows, and the dimming would stay as well.
    updateInterfaceWithMessagePostInProgress(false);
    dismissComposeViewWithStyle(TSPadComposeView::DismissStyleSent);
}

void TSPadComposeOverlay::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& /*error*/)
{
    // The panel stays with its text for another try.
    if (request && isComposeRequestType(request->requestType()))
        updateInterfaceWithMessagePostInProgress(false);
}

void TSPadComposeOverlay::imageUploadFailed(
    const std::shared_ptr<TSJSONRequest>& /*request*/, const platform::ErrorPtr& /*error*/)
{
    host_.showAlert(TSLocalizedStringForKey(QStringLiteral("IMG_UPLOAD_ERR_TITLE")),
        TSLocalizedStringForKey(QStringLiteral("IMG_UPLOAD_ERR_MSG")),
        TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")), {}, [](const QString&, bool) {});
    // The panel keeps its text and takes touches again, so the person can try once more after
    // reading the alert.
    updateInterfaceWithMessagePostInProgress(false);
}

// --- The panel's delegate ------------------------------------------------------------------------------

bool TSPadComposeOverlay::shouldShowDismissAlertForComposeView(TSPadComposeView& /*view*/)
{
    return shouldShowComposeDataLossConfirmationAlert();
}

void TSPadComposeOverlay::showDismissAlertForComposeView(TSPadComposeView& /*view*/)
{
    showComposeDataLossConfirmationAlert();
}

std::shared_ptr<TSAccount> TSPadComposeOverlay::defaultAccountForComposeView(TSPadComposeView& view)
{
    // The likeliest account is that of the service being read: the selected item's or, with none
    // selected, that of the first item on the page.
    auto item = host_.selectedItem();
    if (!item)
        item = host_.firstItemOfSelectedPage();
    auto account = item ? host_.accountWithName(item->serviceName()) : nullptr;
    const auto accounts = host_.composeAccountsForItem(view.socialRequestItem(), view.socialRequestType());
    // That account counts only if it can serve the request. Otherwise the first one that can is
    // taken, or null when there is none.
    if (std::any_of(
            accounts.begin(), accounts.end(), [&](const auto& a) { return sameComposeAccount(a, account); }))
        return account;
    return accounts.empty() ? nullptr : accounts.front();
}

QString TSPadComposeOverlay::defaultTextForComposeView(
    TSPadComposeView& view, const std::shared_ptr<TSAccount>& account)
{
    const QString serviceName = account ? account->serviceName() : QString();
    // An item goes before a section, so the section's share text appears only for a panel that has
    // no item.
    if (const auto item = view.socialRequestItem())
        return host_.defaultTextForItem(item, serviceName, view.socialRequestType());
    if (const auto section = view.socialRequestSection())
        return platform::format(
            TSLocalizedStringForKey(kSectionShareTextKey), section->displayName(), view.linkURLString());
    return QString(QLatin1String(""));
}

QString TSPadComposeOverlay::placeholderTextForComposeView(TSPadComposeView& view)
{
    const auto account = view.account();
    return host_.defaultPlaceholderTextForItem(
        view.socialRequestItem(), account ? account->serviceName() : QString(), view.socialRequestType());
}

std::vector<std::shared_ptr<TSAccount>> TSPadComposeOverlay::composeAccountsForItem(
    const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType)
{
    // The panel's choices come from the same host list that showComposeForItem checks a requested
    // account against, so the two agree.
    return host_.composeAccountsForItem(item, socialRequestType);
}

std::shared_ptr<platform::View> TSPadComposeOverlay::viewToSnapshot()
{
    // The page alone is given, not the root, which also holds the dimming view and the panel
    // itself.
    return host_.selectedPageView();
}
