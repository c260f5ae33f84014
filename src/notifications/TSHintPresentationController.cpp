/*
 * Takes a tag from a request to a visible hint in two stages. showHintWithTag asks the hint
 * manager for a due hint and starts a timer with that hint's delay; presentHint then checks
 * everything again and puts up either a modal page or a balloon, reporting the showing to the
 * manager. hintView_, the modal references and pendingTimer_ together keep a second hint from
 * starting, and cancelPresentedHints clears the balloon and both timers.
 */
#include "notifications/TSHintPresentationController.h"

#include "notifications/TSHint.h"
#include "notifications/TSHintManager.h"
#include "notifications/TSHintModalViewController.h"
#include "notifications/TSHintView.h"

#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

std::shared_ptr<TSHintPresentationController> TSHintPresentationController::sharedPresentationController()
{
    static const auto controller = std::make_shared<TSHintPresentationController>();
    return controller;
}

void TSHintPresentationController::install()
{
    TSHinting::setShared(sharedPresentationController());
}

TSHintPresentationController::TSHintPresentationController() = default;

// The host view holds the balloon too, so it would stay on screen if it were not taken out here.
TSHintPresentationController::~TSHintPresentationController()
{
    if (hintView_)
        hintView_->removeFromSuperview();
}

std::shared_ptr<TSHint> TSHintPresentationController::presentedHint() const
{
    if (hintView_)
        return hintView_->hint();
    // modalHint_ alone proves nothing, since the page can go away without running its dismiss
    // block. The hint counts only while its controller is alive, presented and not on its way out.
    const auto modal = modalController_.lock();
    if (modal && modal->presentingViewController() && !modal->isBeingDismissed())
        return modalHint_;
    return nullptr;
}

void TSHintPresentationController::showHintWithTag(platform::View& view, const QString& tag)
{
    TS_ASSERT_MAIN_THREAD();
    if (presentedHint() || pendingTimer_)
        return;
    const auto hint = TSHintManager::sharedHintManager()->dueHintForTag(tag);
    if (!hint)
        return;
    // The wait must not prolong the life of the view or of this controller, so the timer holds
    // both weakly.
    const std::weak_ptr<platform::View> anchor = platform::Object::weakFrom(&view);
    const std::weak_ptr<TSHintPresentationController> weak = weakFrom(this);
    pendingTimer_ = platform::RunLoop::main().scheduleTimer(
        hint->presentationDelay(), false, [weak, hint, anchor, tag] {
            if (const auto self = weak.lock()) {
                self->pendingTimer_.reset();
                self->presentHint(hint, anchor, tag);
            }
        });
}

void TSHintPresentationController::presentHint(
    const std::shared_ptr<TSHint>& hint, const std::weak_ptr<platform::View>& anchorView, const QString& tag)
{
    const auto anchor = anchorView.lock();
    // The view went away or off screen while the hint waited: it is not shown (and stays due).
    if (!anchor || !anchor->window() || anchor->isHidden())
        return;
    const auto manager = TSHintManager::sharedHintManager();
    // Things may have changed during the delay, for instance the hint may have been excluded, so
    // the earlier answer is not relied on.
    if (!manager->isHintDue(*hint))
        return;
    const auto presenter = viewControllerForPresentingHints();
    if (hint->isModal()) {
        // A modal hint needs a presenter that is not presenting anything else. Otherwise it is
        // dropped without being counted as shown.
        if (!presenter || presenter->presentedViewController())
            return;
        auto modal = TSHintModalViewController::create(platform::URL(hint->url()));
        modal->setTitle(hint->title());
        modalHint_ = hint;
        modalController_ = modal;
        const std::weak_ptr<TSHintPresentationController> weak = weakFrom(this);
        modal->setDismissBlock([weak] {
            if (const auto self = weak.lock())
                self->modalHint_.reset();
        });
        manager->didShowHint(*hint);
        presenter->presentViewController(modal, true);
        return;
    }
    std::shared_ptr<platform::View> host = presenter ? presenter->view() : nullptr;
    // Without a presenting controller the balloon goes straight into the anchor's window.
    platform::View* hostView = host ? host.get() : anchor->window();
    if (!hostView)
        return;
    const platform::Rect anchorRect = anchor->convertRectToView(anchor->bounds(), hostView);
    // The default tip is the middle of the anchor's bottom edge: a view at (100, 50) sized 80 by
    // 40 gives (140, 90). An offset of [10, 20] gives (110, 70) instead, counted from its top
    // left.
    platform::Point tip(
        anchorRect.origin.x + anchorRect.size.width / 2, anchorRect.origin.y + anchorRect.size.height);
    if (const auto offset = manager->hintOffsetForTag(tag))
        tip = platform::Point(anchorRect.origin.x + offset->first, anchorRect.origin.y + offset->second);
    hintView_ = std::make_shared<TSHintView>();
    // The hint must be set before placing, because the balloon's height is measured from its text.
    hintView_->setHint(hint);
    hintView_->placePointingAt(tip, hostView->bounds());
    const std::weak_ptr<TSHintPresentationController> weak = weakFrom(this);
    hintView_->setTapBlock([weak] {
        if (const auto self = weak.lock())
            self->cancelPresentedHints();
    });
    hostView->addSubview(hintView_);
    manager->didShowHint(*hint);
    // A duration of zero or less starts no timer, so the balloon stays until it is tapped or
    // cancelled.
    if (hint->duration() > 0)
        dismissTimer_ = platform::RunLoop::main().scheduleTimer(hint->duration(), false, [weak] {
            if (const auto self = weak.lock())
                self->cancelPresentedHints();
        });
}

// A hint still waiting for its delay is dropped as well, while a modal page is left alone. The
// balloon leaves hintView_ before it leaves its superview, so presentedHint no longer reports it
// during the removal.
void TSHintPresentationController::cancelPresentedHints()
{
    TS_ASSERT_MAIN_THREAD();
    pendingTimer_.reset();
    dismissTimer_.reset();
    if (auto view = std::move(hintView_)) {
        hintView_.reset();
        view->removeFromSuperview();
    }
}
