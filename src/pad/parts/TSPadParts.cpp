#include "TSPadParts.h"

#include "TSPadItemParts.h"
#include "TSPadSocialButtons.h"

#include "pad/root/TSPadComposeAccountPicker.h"
#include "pad/root/TSPadMagazineScreens.h"
#include "pad/root/TSPadMeterRoadblock.h"
#include "pad/root/TSPadRootPageViews.h"
#include "pad/root/TSPadRootReadLaterScreens.h"
#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadSearchAndGuideScreens.h"
#include "pad/root/TSPadServiceSignInScreen.h"
#include "pad/root/TSPadSignInPrompt.h"

#include "accounts/TSAccountChooserPopoverButton.h"
#include "accounts/TSAccountSettingsScreens.h"
#include "accounts/TSProfileOwnAccountHeaders.h"
#include "accounts/TSTessaryAccountButton.h"
#include "pad/items/TSPadAuthorActions.h"
#include "social/TSComposeView.h"
#include "toc/TSTOCPageServices.h"

namespace {

// The compose overlay's panel: the social compose view.
void installPadComposeView(bool on)
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->composeView = on ? [] { return std::make_shared<TSComposeView>(); }
                              : std::function<std::shared_ptr<TSComposeView>()>();
    TSPadRootScreens::setShared(std::move(screens));
}

} // namespace

void TSPadParts::install()
{
    TSPadItemParts::install();
    TSPadRootPageViews::install();
    TSPadSocialButtons::install();
    installPadComposeView(true);
    TSPadSearchAndGuideScreens::install();
    TSPadServiceSignInScreen::install();
    TSPadAuthorActions::install();
    TSPadMagazineScreens::install();
    TSPadMeterRoadblock::install();
    TSPadSignInPrompt::install();
    TSPadRootReadLaterScreens::install();
    TSAccountSettingsScreens::install();
    TSPadComposeAccountPicker::install();
    // The contents' own-account button, the compose view's account button and the profile screen's
    // own-account band, from the account screens.
    TSTOCPageServices::setAccountButtonMaker([] { return TSTessaryAccountButton::create(); });
    TSAccountChooserPopoverButton::install();
    TSProfileOwnAccountHeaders::install();
}

void TSPadParts::uninstall()
{
    TSPadRootPageViews::uninstall();
    TSPadSocialButtons::uninstall();
    installPadComposeView(false);
    TSPadSearchAndGuideScreens::uninstall();
    TSPadServiceSignInScreen::uninstall();
    TSPadAuthorActions::uninstall();
    TSPadMagazineScreens::uninstall();
    TSPadMeterRoadblock::uninstall();
    TSPadSignInPrompt::uninstall();
    TSPadRootReadLaterScreens::uninstall();
    TSAccountSettingsScreens::uninstall();
    TSPadComposeAccountPicker::uninstall();
    TSTOCPageServices::setAccountButtonMaker({});
    TSAccountChooserPopoverButton::uninstall();
    TSProfileOwnAccountHeaders::uninstall();
}
