#pragma once

#include "pad/root/TSPadRootLightboxesHost.h"
#include "pad/root/TSPadRootPopoversHost.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class ViewController;
}
class TSItem;
class TSLightboxViewControlling;
class TSPadAccountSetupScreen;
class TSComposeView;
using TSPadComposeView = TSComposeView;
class TSPadContentGuide;
class TSPadContentGuideDrawer;
class TSPadQuickSearchPresenting;

// The screens the tablet root shows but that the folders above it build: a service's sign-in
// screen, the compose panel and its account picker, the sub-section picker, the content guide and its drawer,
// the quick-search overlay, the flip-into-magazine picker and the first-flip lightbox. Installed once at
// start-up (tests install fakes); a missing maker means the root goes without that screen.
struct TSPadRootScreens {
    std::function<std::shared_ptr<TSPadAccountSetupScreen>(const QString& serviceName)> accountSetupScreen;
    // The picker of services to sign in to for composing; it reports Cancel and the service picked.
    std::function<std::shared_ptr<platform::ViewController>(
        std::function<void()> cancelled, std::function<void(const QString& serviceName)> serviceToAdd)>
        composeAccountPicker;
    // A composer richer than the plain panel (one that attaches pictures), made each time a panel
    // opens.
    std::function<std::shared_ptr<TSPadComposeView>()> composeView;
    std::function<std::shared_ptr<platform::ViewController>(
        const TSPadRootPopoversHost::SubsectionPickerSettings& settings)>
        subsectionPicker;
    std::function<std::shared_ptr<TSPadContentGuide>()> contentGuide;
    std::function<std::shared_ptr<TSPadContentGuideDrawer>()> contentGuideDrawer;
    std::function<std::shared_ptr<TSPadQuickSearchPresenting>()> quickSearch;
    std::function<std::shared_ptr<platform::ViewController>(const std::shared_ptr<TSItem>& item)> quickPick;
    // What someone without magazines sees in the picker's place: the first-flip lightbox with its
    // condensed create-magazine form, its logging started. The lightbox reports its buttons to the
    // root (lightboxViewControllerDidTapButtonWithIdentifier).
    std::function<TSPadRootLightboxesHost::FirstFlipLightbox()> firstFlipLightbox;

    // What is installed; an empty set when nothing is.
    static std::shared_ptr<const TSPadRootScreens> shared();
    // Says in the log that the root goes without the screen (a member's name), and what this
    // platform lacks for it.
    static void logMissing(std::string_view member);
    static void setShared(std::shared_ptr<const TSPadRootScreens> screens);
};
