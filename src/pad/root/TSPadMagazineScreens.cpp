/*
 * Fills or clears two makers, the quick-pick sheet's and the first-flip lightbox's, in the shared
 * screen set of the tablet root. Both public calls go through one helper that copies the current
 * set, changes the copy and publishes it, so the set's other entries carry over.
 */
#include "pad/root/TSPadMagazineScreens.h"

#include "pad/root/TSPadRootScreens.h"

#include "app/TSRootMagazineScreens.h"
#include "magazines/TSQuickPickViewController.h"
#include "notifications/TSEmbeddedLightboxNavigationController.h"
#include "notifications/TSLightboxViewController.h"

namespace {

void installPadMagazineScreens(bool on)
{
    // The shared set is dereferenced here, so it must exist by now. Changing a copy leaves a
    // holder of the earlier set undisturbed until setShared() swaps in the new one.
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    if (on) {
        screens->quickPick
            = [](const std::shared_ptr<TSItem>& item) -> std::shared_ptr<platform::ViewController> {
            auto sheet = std::make_shared<TSQuickPickViewController>();
            sheet->setItem(item);
            return sheet;
        };
        // What a magazine is, then the form, in the lightbox's own stack; the root's lightboxes
        // become its delegate when they show it.
        screens->firstFlipLightbox = [] {
            auto lightbox = TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(nullptr);
            return TSPadRootLightboxesHost::FirstFlipLightbox { lightbox,
                TSEmbeddedLightboxNavigationController::create(lightbox),
                TSRootMagazineScreens::makeFirstMagazineFormStack() };
        };
    } else {
        screens->quickPick = {};
        screens->firstFlipLightbox = {};
    }
    TSPadRootScreens::setShared(std::move(screens));
}

} // namespace

void TSPadMagazineScreens::install()
{
    installPadMagazineScreens(true);
}

void TSPadMagazineScreens::uninstall()
{
    installPadMagazineScreens(false);
}
