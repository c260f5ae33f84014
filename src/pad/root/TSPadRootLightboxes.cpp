/*
 * Decides which lightbox or picker the tablet root shows and what a tap on its buttons leads to.
 * The picker and the first-flip lightbox go into the root popover, while the host presents the
 * welcome lightbox. Taps reach one handler, which compares the lightbox with the cached first-flip
 * one and takes any other for the welcome lightbox. The cached pointers are set by
 * showQuickPickUIForItem and stay until a later call replaces them.
 */
#include "pad/root/TSPadRootLightboxes.h"

#include "app/TSRootViewController.h"
#include "notifications/TSLightboxViewController.h"
#include "pad/root/TSPadRootLightboxesHost.h"
#include "platform/base/ThreadCheck.h"

std::shared_ptr<TSPadRootLightboxes> TSPadRootLightboxes::create(TSPadRootLightboxesHost& host)
{
    return std::make_shared<TSPadRootLightboxes>(Key(), host);
}

TSPadRootLightboxes::TSPadRootLightboxes(Key, TSPadRootLightboxesHost& host)
    : host_(host)
{
}

TSPadRootLightboxes::~TSPadRootLightboxes() = default;

void TSPadRootLightboxes::lightboxViewControllerDidTapButtonWithIdentifier(
    const std::shared_ptr<TSLightboxViewControlling>& lightbox, const QString& buttonIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    if (!lightbox)
        return;
    // Compares pointers, not identifiers. Before a first-flip lightbox has been made the cached
    // pointer is null and cannot match, because a null lightbox has already returned.
    if (lightbox == cachedEditMagazineLightbox_) {
        host_.firstFlipLightboxDidTapButton(*lightbox, buttonIdentifier);
        return;
    }
    // The welcome lightbox.
    host_.setFirstLaunchLightboxAlreadyShown();
    using Buttons = TSLightboxViewControlling;
    if (buttonIdentifier == Buttons::kButtonSignUpTitle
        || buttonIdentifier == Buttons::kButtonSignUpCreateAccount
        || buttonIdentifier == Buttons::kButtonSignUp) {
        lightbox->tryFinishLoggingWithExitPath(kExitPathCreateAccount);
        // Read before the dismissal and captured by value, so the completion needs nothing from
        // the lightbox.
        const QString identifier = lightbox->lightboxIdentifier();
        const QString context
            = TSRootViewController::tessaryAccountSetupContextStringForLightboxIdentifier(identifier);
        host_.dismissModalViewControllerAnimated([weak = weakFrom(this), context, identifier] {
            if (const auto strong = weak.lock())
                strong->host_.presentTessaryAccountSetupViewWithContextString(context, identifier);
        });
    } else if (buttonIdentifier == Buttons::kButtonNext) {
        // Moving to the next page is no exit: the lightbox stays up and its logging goes on.
        lightbox->advanceToNextPage();
    } else {
        // An identifier that matches none of the buttons above also ends up here and counts as a
        // cancel.
        lightbox->tryFinishLoggingWithExitPath(kExitPathCancel);
        host_.dismissModalViewControllerAnimated({});
    }
}

void TSPadRootLightboxes::showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView,
    std::uint32_t permittedArrowDirections)
{
    TS_ASSERT_MAIN_THREAD();
    host_.prepareToShowQuickPickUIWithIsFromPasteboard(fromPasteboard);
    // When the host has to wait for a short URL, its callback enters this method again from the
    // top with the same arguments. The view is held weakly, so it is null on that second pass if
    // it has gone in the meantime.
    const bool waiting = host_.needsShortURLBeforeQuickPick(item,
        [weak = weakFrom(this), item, fromPasteboard, rect, view = std::weak_ptr(inView),
            permittedArrowDirections] {
            if (const auto strong = weak.lock())
                strong->showQuickPickUIForItem(
                    item, fromPasteboard, rect, view.lock(), permittedArrowDirections);
        });
    if (waiting)
        return;
    if (host_.powerFlipUIEnabled()) {
        host_.showFlipItemViewControllerForItem(item);
        return;
    }
    // Stored even if the first-flip lightbox is then shown in its place, so
    // quickPickViewController() does not tell which of the two is on screen.
    quickPickViewController_ = host_.makeQuickPickViewController(item);
    std::shared_ptr<platform::ViewController> shown = quickPickViewController_;
    // Someone without a magazine makes one first; where no lightbox can be made, the picker is shown
    // rather than nothing at all.
    if (host_.userHasNoMagazines()) {
        if (auto firstFlip = host_.makeFirstFlipLightbox(); firstFlip.controller) {
            // Both are cached before the delegate is set and the popover shown. Delegate calls are
            // matched against these members: one that came earlier would get no form for the edit
            // page, and its taps would be handled as the welcome lightbox's.
            cachedEditMagazineLightbox_ = firstFlip.lightbox;
            cachedEditMagazineForm_ = firstFlip.form;
            if (auto* lightbox = dynamic_cast<TSLightboxViewController*>(firstFlip.lightbox.get())) {
                lightbox->setDelegate(
                    std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
                lightbox->tryStartLogging();
            }
            shown = firstFlip.controller;
        }
    }
    if (!shown)
        return;
    // An open popover keeps its place and only changes its content; the rectangle, view and arrow
    // directions matter only for a new one.
    if (host_.isPopoverVisible())
        host_.flipPopoverToViewController(shown);
    else
        host_.showPopoverForViewController(shown, rect, inView, permittedArrowDirections);
}

void TSPadRootLightboxes::tryShowFirstFlipMagazinesHint()
{
    // An open item holds the hint back but leaves the host's flag set, so a later call can still
    // show it.
    if (!host_.shouldShowFirstFlipMagazinesHint() || host_.selectedItem())
        return;
    host_.showFirstFlipMagazinesHintOnSelectedPage();
    host_.setShouldShowFirstFlipMagazinesHint(false);
}

bool TSPadRootLightboxes::tryShowFirstLaunchLightbox()
{
    TS_ASSERT_MAIN_THREAD();
    if (!host_.shouldShowWelcomeLightbox())
        return false;
    auto lightbox = TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(
        std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
    lightbox->tryStartLogging();
    host_.presentLightboxViewController(lightbox);
    host_.setFirstLaunchLightboxAlreadyShown();
    return true;
}

std::shared_ptr<platform::ViewController> TSPadRootLightboxes::customViewControllerForIdentifier(
    TSLightboxViewController& lightbox, const QString& identifier)
{
    // The form belongs to one page of one lightbox; for any other page or lightbox the answer is
    // null.
    if (identifier == TSLightboxViewController::kEditMagazinePage && cachedEditMagazineLightbox_
        && cachedEditMagazineLightbox_.get() == static_cast<TSLightboxViewControlling*>(&lightbox))
        return cachedEditMagazineForm_;
    return nullptr;
}

void TSPadRootLightboxes::lightboxViewControllerDidTapButtonWithTitle(
    TSLightboxViewController& lightbox, const QString& titleKey)
{
    // The title key serves as the button identifier. The reference is turned back into a shared
    // pointer because the handler compares it with the cached one.
    lightboxViewControllerDidTapButtonWithIdentifier(
        std::static_pointer_cast<TSLightboxViewController>(sharedFrom(&lightbox)), titleKey);
}

void TSPadRootLightboxes::currentlySelectedMagazineDidFinishEditing()
{
    host_.uncacheAllPageViews();
}
