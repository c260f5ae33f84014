/*
 * Answers what the shared layers ask of a form with the tablet's classes, and switches the
 * tablet's own parts on and off. Control goes from install() to installFormParts(), which is given
 * a TSPadParts object; the object's methods are the answers. The makers among them hand back
 * functions, so those views are built when called for, while the screens are made on the spot.
 */
#include "TSPadParts.h"

#include "TSPadItemParts.h"
#include "TSPadSocialButtons.h"

#include "accounts/TSAccountReadLaterScreens.h"
#include "pad/root/TSPadComposeAccountPicker.h"
#include "pad/root/TSPadMagazineScreens.h"
#include "pad/root/TSPadMeterRoadblock.h"
#include "pad/root/TSPadRootPageViews.h"
#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuideScreens.h"
#include "pad/root/TSPadServiceSignInScreen.h"
#include "pad/root/TSPadSignInPrompt.h"

#include "accounts/TSAccountChooserPopoverButton.h"
#include "accounts/TSAccountSettingsScreens.h"
#include "accounts/TSProfileOwnAccountHeaders.h"
#include "accounts/TSTessaryAccountButton.h"
#include "items/TSNanoProfileFollowButton.h"
#include "items/TSSocialFormatter.h"
#include "pad/items/TSPadAuthorActions.h"
#include "social/TSComposeView.h"
#include "social/TSNanoCommentsSource.h"
#include "social/TSNanoMiniSocialButtonsRow.h"
#include "toc/TSSectionTileButton.h"
#include "toc/TSTOCPageServices.h"

namespace {

// The compose overlay's panel: the social compose view.
void installPadComposeView(bool on)
{
    // The whole set of screens is copied, one field changed and the copy made the shared set, so
    // the other screens stay as they were. It dereferences shared(), so a set must already be in
    // place.
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    // An empty function stands for no compose panel. Its type is spelled out because the two arms
    // of the conditional need a common type, and the lambda converts to it.
    screens->composeView = on ? [] { return std::make_shared<TSComposeView>(); }
                              : std::function<std::shared_ptr<TSComposeView>()>();
    TSPadRootScreens::setShared(std::move(screens));
}

} // namespace

void TSPadParts::install()
{
    // TSPadParts has no fields of its own, so this temporary and the one in uninstall() give the
    // same answers.
    installFormParts(TSPadParts());
}

void TSPadParts::uninstall()
{
    uninstallFormParts(TSPadParts());
}

std::shared_ptr<TSRootViewController> TSPadParts::makeRoot(const std::shared_ptr<TSSection>& restoreSection,
    std::uint32_t restoreContentPageIndex, const TSRootEnvironment& environment) const
{
    return TSRootViewController::create<TSPadRootViewController>(
        restoreSection, restoreContentPageIndex, environment);
}

std::shared_ptr<TSAccountScreens> TSPadParts::accountScreens() const
{
    return std::make_shared<TSAccountSettingsScreens>();
}

std::shared_ptr<TSReadLaterScreens> TSPadParts::readLaterScreens() const
{
    return std::make_shared<TSAccountReadLaterScreens>();
}

std::shared_ptr<TSSocialFormatting> TSPadParts::socialFormatting() const
{
    return TSSocialFormatter::socialFormatting();
}

TSSectionTileTableViewCell::TileMaker TSPadParts::sectionTileMaker() const
{
    return &TSSectionTileButton::sectionPickerTile;
}

std::shared_ptr<TSProfileHeaderViews> TSPadParts::profileHeaderViews() const
{
    return std::make_shared<TSProfileOwnAccountHeaders>();
}

TSTOCPageServices::AccountButtonMaker TSPadParts::contentsAccountButtonMaker() const
{
    return [] { return TSTessaryAccountButton::create(); };
}

TSNanoAttributionParts::Makers TSPadParts::attributionParts() const
{
    // The audio controls' footer and the social card show the phone's attribution views here too.
    TSNanoAttributionParts::Makers makers;
    // Both calls add to the same makers object, so the result carries the phone's social buttons
    // row and its follow button together.
    TSNanoMiniSocialButtonsRow::addMakers(makers);
    TSNanoProfileFollowButton::addMakers(makers);
    return makers;
}

TSCommentsSource::Maker TSPadParts::commentsSource() const
{
    return TSNanoCommentsSource::maker();
}

void TSPadParts::installOwnParts() const
{
    // The item parts go before the social buttons: both set the page popover's contents, and the
    // social ones are meant to replace the plain ones put in here.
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
    TSPadComposeAccountPicker::install();
    // The compose view's account button, from the account screens.
    TSAccountChooserPopoverButton::install();
}

void TSPadParts::uninstallOwnParts() const
{
    TSPadItemParts::uninstall();
    TSPadRootPageViews::uninstall();
    TSPadSocialButtons::uninstall();
    // Passing false empties just the compose field; the shared set of screens itself stays.
    installPadComposeView(false);
    TSPadSearchAndGuideScreens::uninstall();
    TSPadServiceSignInScreen::uninstall();
    TSPadAuthorActions::uninstall();
    TSPadMagazineScreens::uninstall();
    TSPadMeterRoadblock::uninstall();
    TSPadSignInPrompt::uninstall();
    TSPadComposeAccountPicker::uninstall();
    TSAccountChooserPopoverButton::uninstall();
}
