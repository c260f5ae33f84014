// TSPadRootViewController: account setup, the item sheet, the popovers, quick search and the content
// guide, and the lightboxes. Each is its own collaborator reaching the root through a host adapter;
// the root makes them at set-up and hands its hooks and the grid pages' requests on to them.

#include "TSPadRootViewController.h"

#include "TSPadAccountSetup.h"
#include "TSPadItemActionSheet.h"
#include "TSPadOwnAccountSignIn.h"
#include "TSPadOwnAccountSignUp.h"
#include "TSPadRootLightboxes.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewControllerAccountHost.h"
#include "TSPadRootViewControllerActionSheetHost.h"
#include "TSPadRootViewControllerLightboxesHost.h"
#include "TSPadRootViewControllerPopoversHost.h"
#include "TSPadRootViewControllerSearchHost.h"
#include "TSPadSearchAndGuide.h"

#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "ui/TSButton.h"

// Each panel is built in two steps, first a host that wraps the root and then the collaborator
// created on that host, and the root keeps both. This set-up has to run before the forwarding
// methods, most of which use their collaborator without a test; the queries for a shown popover, a
// visible guide and a showing notifications list do test, and answer false until then. One account
// host serves account setup and the own-account sign-in and sign-up, and it also tells which
// screen a sign-in callback belongs to. Views and grids that arrive as references or raw pointers
// are turned into shared pointers before they are handed on.
void TSPadRootViewController::setUpPanels()
{
    // A collaborator gets its host by reference, so the host must be made first and must live as
    // long as the collaborator does. Replacing a host on its own would leave its collaborator with
    // a dangling reference.
    popoversHost_ = std::make_unique<TSPadRootViewControllerPopoversHost>(*this);
    popovers_ = TSPadRootPopovers::create(*popoversHost_);
    actionSheetHost_ = std::make_unique<TSPadRootViewControllerActionSheetHost>(*this);
    itemActionSheet_ = TSPadItemActionSheet::create(*actionSheetHost_);
    accountHost_ = std::make_unique<TSPadRootViewControllerAccountHost>(*this);
    accountSetup_ = TSPadAccountSetup::create(*accountHost_);
    // Sign-in takes the account setup object as well as the host, so accountSetup_ has to be
    // filled by now. The callback holds the root weakly: a strong pointer kept by an object the
    // root itself holds would form a cycle. A call that comes after the root has gone does
    // nothing.
    ownAccountSignIn_ = TSPadOwnAccountSignIn::create(
        *accountHost_, *accountSetup_, [weak = weakFrom(this)](const QString& text, double duration) {
            if (auto root = weak.lock())
                root->showUserFeedbackText(text, duration);
        });
    // The finished form arrives as a reference and is made shared again, because the root's
    // handler takes a shared pointer; that also keeps the form alive for the length of the call.
    // The Facebook callback moves signedIn on, since it owns its copy and uses it once.
    ownAccountSignUp_ = TSPadOwnAccountSignUp::create(
        *accountHost_,
        [weak = weakFrom(this)](TSTessaryAccountSetupViewController& form, bool created) {
            if (auto root = weak.lock())
                root->tessaryAccountSignUpViewControllerDidFinish(
                    platform::Object::sharedFrom(&form), created);
        },
        [weak = weakFrom(this)](
            std::function<void()> signedIn, const QString& context, const QString& lightbox) {
            if (auto root = weak.lock())
                root->tessaryAccountSignUpViewControllerNeedsFacebookLogin(
                    std::move(signedIn), context, lightbox);
        });
    // While this host is being made searchAndGuide_ is still empty, so the host cannot attach it
    // to quick search yet. It does so later, when the quick search controller is first asked for.
    searchHost_ = std::make_unique<TSPadRootViewControllerSearchHost>(*this);
    searchAndGuide_ = TSPadSearchAndGuide::create(*searchHost_);
    lightboxesHost_ = std::make_unique<TSPadRootViewControllerLightboxesHost>(*this);
    lightboxes_ = TSPadRootLightboxes::create(*lightboxesHost_);
}

// -- Account setup --------------------------------------------------------------------------------

void TSPadRootViewController::presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
    const QString& fromContext, const QString& lightboxIdentifier)
{
    accountSetup_->presentAccountSetupControllerWithServiceNamed(
        serviceName, reloginAccount, facebookSettings, fromContext, lightboxIdentifier);
}

void TSPadRootViewController::accountSetupViewControllerDidFetchAccount(
    const std::shared_ptr<platform::ViewController>& setup, const std::shared_ptr<TSAccount>& account,
    bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
{
    TS_ASSERT_MAIN_THREAD();
    // Only the screen this root presented may install an account.
    const auto screen = accountHost_->screenForController(setup);
    // An account from an unknown screen is dropped with a warning and nothing is dismissed, unlike
    // in the finish callback below.
    if (!screen) {
        TS_LOG_WARNING(QStringLiteral("An account arrived from a sign-in screen the root did not present"));
        return;
    }
    // The screen is not forgotten here. Finishing is a separate callback, and it has to find the
    // same screen again.
    accountSetup_->accountSetupViewControllerDidFetchAccount(
        *screen, account, createdNewTessaryAccount, successToastMessage, successToastDuration);
}

void TSPadRootViewController::accountSetupViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>& setup, bool withError)
{
    TS_ASSERT_MAIN_THREAD();
    const auto screen = accountHost_->screenForController(setup);
    // A screen the host does not know still has to leave the display, so whatever is presented is
    // dismissed with animation. Account setup is not told, and withError goes unused.
    if (!screen) {
        dismissPresentedViewControllers(true, {});
        return;
    }
    // The order counts: the lookup comes before the record is dropped, and the record is dropped
    // before account setup runs. A new screen presented during that last call is therefore not
    // forgotten by this one.
    accountHost_->forgetScreen();
    accountSetup_->accountSetupViewControllerDidFinish(*screen, withError);
}

// -- The item sheet -------------------------------------------------------------------------------

void TSPadRootViewController::tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet,
    platform::Rect rect, const std::shared_ptr<platform::View>& view)
{
    itemActionSheet_->tryShowActionSheet(sheet, rect, view);
}

void TSPadRootViewController::actionButtonTapped(const std::shared_ptr<platform::View>& sender)
{
    itemActionSheet_->actionButtonTapped(sender);
}

void TSPadRootViewController::gridViewShowActionsForItem(
    TSGridView& grid, const std::shared_ptr<TSItem>& rootItem, platform::Point location, TSItemView& itemView)
{
    TS_ASSERT_MAIN_THREAD();
    // The shared pointers keep the grid and the item view alive at least until the call returns.
    itemActionSheet_->showActionsForItem(sharedFrom(&grid), rootItem, location, sharedFrom(&itemView));
}

// -- Popovers -------------------------------------------------------------------------------------

bool TSPadRootViewController::isPopoverShown() const
{
    return popovers_ && popovers_->isPopoverShown();
}

void TSPadRootViewController::dismissAllPopoversAnimated(bool animated)
{
    popovers_->dismissAllPopoversAnimated(animated);
}

void TSPadRootViewController::showPopoverForURL(
    const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view)
{
    popovers_->showPopoverForURL(url, rect, view);
}

// True means the request was passed on, not that a popover is known to be up. Without a link or a
// view nothing is asked for and the answer is false.
bool TSPadRootViewController::showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link,
    platform::Rect rect, const std::shared_ptr<platform::View>& view)
{
    if (!link || !view)
        return false;
    popovers_->showPopoverForPersonLink(link, rect, view);
    return true;
}

// The answer does not depend on which grid asks.
bool TSPadRootViewController::gridViewShouldEnableGridTitleButton(TSGridView& /*grid*/)
{
    return popovers_->gridViewShouldEnableGridTitleButton();
}

void TSPadRootViewController::gridViewTitleButtonTapped(TSGridView& grid, TSButton* button)
{
    TS_ASSERT_MAIN_THREAD();
    // A grid without a feed of its own falls back to the feed selected in the root. If that is
    // missing too, a null feed is passed on.
    const auto feed = grid.feed() ? grid.feed() : selectedFeed_;
    // The button may be null and is then passed on as a null view.
    popovers_->titleButtonTapped(feed, button ? sharedFrom(static_cast<platform::View*>(button)) : nullptr);
}

// -- Quick search and the content guide -----------------------------------------------------------

void TSPadRootViewController::showSearchWithTerm(const QString& term)
{
    searchAndGuide_->showSearchWithTerm(term);
}

void TSPadRootViewController::gridViewDidTapSearchButton(
    TSGridView& /*grid*/, TSButton* button, TSGridPageHeader& header)
{
    TS_ASSERT_MAIN_THREAD();
    if (!button)
        return;
    // The header supplies both the second view and the frame for the search bar, so the two belong
    // to the same page.
    searchAndGuide_->gridViewDidTapSearchButton(sharedFrom(static_cast<platform::View*>(button)),
        sharedFrom(static_cast<platform::View*>(&header)), header.frameForQuickSearchBar(), false);
}

float TSPadRootViewController::gridViewFocusedSearchBarWidth(TSGridView& /*grid*/)
{
    return searchAndGuide_->gridViewFocusedSearchBarWidth();
}

void TSPadRootViewController::toggleContentGuide()
{
    searchAndGuide_->toggleContentGuide();
}

bool TSPadRootViewController::isContentGuideVisible() const
{
    return searchAndGuide_ && searchAndGuide_->isContentGuideVisible();
}

bool TSPadRootViewController::isNotificationsListShowing() const
{
    return searchAndGuide_ && searchAndGuide_->isNotificationsListShowing();
}

bool TSPadRootViewController::canShowNotifications() const
{
    // Only an open item stands in the way; whether the guide or the list is already showing plays
    // no part.
    return !isShowingItemDetail();
}

void TSPadRootViewController::showContentGuide(const std::shared_ptr<platform::Object>& /*sender*/)
{
    searchAndGuide_->showContentGuide();
}

// -- Lightboxes and the flip-into-magazine picker -------------------------------------------------

void TSPadRootViewController::showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections)
{
    lightboxes_->showQuickPickUIForItem(item, fromPasteboard, rect, view, permittedArrowDirections);
}

void TSPadRootViewController::showFirstFlipMagazinesHint()
{
    // Due from now on: with an item open it waits for the section's page to come back.
    setShouldShowFirstFlipMagazinesHint(true);
    // The flag is set before this attempt, so an attempt that shows nothing still leaves the hint
    // due.
    lightboxes_->tryShowFirstFlipMagazinesHint();
}

void TSPadRootViewController::lightboxViewControllerDidTapButtonWithIdentifier(
    const std::shared_ptr<TSLightboxViewControlling>& lightbox, const QString& buttonIdentifier)
{
    lightboxes_->lightboxViewControllerDidTapButtonWithIdentifier(lightbox, buttonIdentifier);
}

// -- Pages under modal screens --------------------------------------------------------------------

void TSPadRootViewController::webViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>& /*controller*/)
{
    TS_ASSERT_MAIN_THREAD();
    // The grid page underneath hears that it will show before the dismissal starts. With another
    // kind of page selected there is no grid, and only the dismissal takes place.
    if (auto grid = selectedGridView())
        grid->willShow();
    // This closes whatever the root has presented; the controller passed in is not consulted.
    dismissPresentedViewControllers(true, {});
}

// The popovers host and the search host both come through here to return to the contents pages. It
// needs tocFlow_ to be in place.
void TSPadRootViewController::showLastSelectedTOCViewAnimated(bool animated)
{
    // Among the contents pages still shown.
    tocFlow_->pages().showLastSelectedTOCViewAnimated(animated);
}
