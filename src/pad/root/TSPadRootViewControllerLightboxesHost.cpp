#include "TSPadRootViewControllerLightboxesHost.h"

#include "TSPadRootPopovers.h"
#include "TSPadRootScreens.h"
#include "TSPadRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSURLShortening.h"
#include "magazines/TSQuickPickViewController.h"
#include "model/TSSectionItem.h"
#include "notifications/TSLightboxViewControlling.h"
#include "pad/items/TSGridView.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSPopoverController.h"
#include "user/TSUser.h"

TSPadRootViewControllerLightboxesHost::TSPadRootViewControllerLightboxesHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

bool TSPadRootViewControllerLightboxesHost::shouldShowWelcomeLightbox() const
{
    return root_.shouldShowWelcomeLightbox();
}

void TSPadRootViewControllerLightboxesHost::presentLightboxViewController(
    const std::shared_ptr<platform::ViewController>& lightbox)
{
    if (!lightbox || root_.isPresentingModal())
        return;
    lightbox->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    root_.presentViewController(lightbox, true);
}

void TSPadRootViewControllerLightboxesHost::setFirstLaunchLightboxAlreadyShown()
{
    if (auto user = TSUser::currentUser())
        user->setFirstLaunchLightboxAlreadyShown(true);
}

void TSPadRootViewControllerLightboxesHost::dismissModalViewControllerAnimated(
    std::function<void()> completion)
{
    root_.dismissPresentedViewControllers(true, std::move(completion));
}

void TSPadRootViewControllerLightboxesHost::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    root_.presentTessaryAccountSetupViewWithContextString(context, lightboxIdentifier);
}

void TSPadRootViewControllerLightboxesHost::prepareToShowQuickPickUIWithIsFromPasteboard(bool fromPasteboard)
{
    root_.flows().magazines().prepareToShowQuickPickUIWithIsFromPasteboard(fromPasteboard);
}

bool TSPadRootViewControllerLightboxesHost::powerFlipUIEnabled() const
{
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("PowerFlipUI"));
}

std::shared_ptr<platform::ViewController> TSPadRootViewControllerLightboxesHost::makeQuickPickViewController(
    const std::shared_ptr<TSItem>& item)
{
    const auto screens = TSPadRootScreens::shared();
    if (!screens->quickPick)
        TSPadRootScreens::logMissing("quickPick");
    auto picker = screens->quickPick ? screens->quickPick(item) : nullptr;
    if (const auto sheet = std::dynamic_pointer_cast<TSQuickPickViewController>(picker))
        root_.flows().magazineScreens().adoptQuickPickViewController(sheet);
    else if (picker)
        root_.flows().magazines().setQuickPickViewController(picker);
    return picker;
}

bool TSPadRootViewControllerLightboxesHost::userHasNoMagazines() const
{
    const auto user = TSUser::currentUser();
    return user && user->totalMagazineCount() == 0 && user->defaultMagazines().empty();
}

TSPadRootLightboxesHost::FirstFlipLightbox TSPadRootViewControllerLightboxesHost::makeFirstFlipLightbox()
{
    const auto screens = TSPadRootScreens::shared();
    if (!screens->firstFlipLightbox)
        TSPadRootScreens::logMissing("firstFlipLightbox");
    auto lightbox = screens->firstFlipLightbox ? screens->firstFlipLightbox() : FirstFlipLightbox {};
    if (lightbox.form) {
        // The form sits in the lightbox: the popover asks the lightbox's stack before it closes.
        root_.flows().magazineScreens().adoptFirstMagazineFormStack(lightbox.form);
        root_.flows().magazines().setEmbeddedLightboxNavigationController(lightbox.controller);
        lightbox.controller->setContentSizeForViewInPopover(lightbox.form->contentSizeForViewInPopover());
    } else if (lightbox.controller) {
        root_.flows().magazineScreens().adoptFirstMagazineFormStack(lightbox.controller);
    }
    return lightbox;
}

bool TSPadRootViewControllerLightboxesHost::isPopoverVisible() const
{
    return root_.popovers()->isPopoverShown();
}

void TSPadRootViewControllerLightboxesHost::flipPopoverToViewController(
    const std::shared_ptr<platform::ViewController>& controller)
{
    if (auto popover = root_.popoverController())
        popover->flipToViewController(controller, 1);
}

void TSPadRootViewControllerLightboxesHost::showPopoverForViewController(
    const std::shared_ptr<platform::ViewController>& controller, platform::Rect rect,
    const std::shared_ptr<platform::View>& inView, std::uint32_t permittedArrowDirections)
{
    if (!controller)
        return;
    root_.popovers()->showPopoverForContentViewController(controller, rect,
        controller->contentSizeForViewInPopover(), permittedArrowDirections, inView, platform::EdgeInsets());
}

bool TSPadRootViewControllerLightboxesHost::shouldShowFirstFlipMagazinesHint() const
{
    return root_.shouldShowFirstFlipMagazinesHint();
}

void TSPadRootViewControllerLightboxesHost::setShouldShowFirstFlipMagazinesHint(bool show)
{
    root_.setShouldShowFirstFlipMagazinesHint(show);
}

void TSPadRootViewControllerLightboxesHost::uncacheAllPageViews()
{
    root_.uncachePageViewsExceptViews({});
}

void TSPadRootViewControllerLightboxesHost::firstFlipLightboxDidTapButton(
    TSLightboxViewControlling& lightbox, const QString& buttonIdentifier)
{
    // Its one button leads from what a magazine is to the form; the form ends the rest.
    if (buttonIdentifier == TSLightboxViewControlling::kButtonNext)
        lightbox.advanceToNextPage();
}

bool TSPadRootViewControllerLightboxesHost::needsShortURLBeforeQuickPick(
    const std::shared_ptr<TSItem>& item, std::function<void()> retry)
{
    // A section item with no address of its own gets a short one first, as a compose does.
    return root_.tryShortenURLOfSectionItemFirst(item, std::move(retry));
}

void TSPadRootViewControllerLightboxesHost::showFlipItemViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    root_.flows().magazineScreens().showFlipItemViewControllerForItem(item);
}

void TSPadRootViewControllerLightboxesHost::showFirstFlipMagazinesHintOnSelectedPage()
{
    if (const auto grid = root_.selectedGridView())
        grid->tryShowFirstDireDazazinesHint();
}
