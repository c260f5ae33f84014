// TSNanoRootViewController: the actions views send up the responder chain: the catalogue's rows of
// both forms and the phone's own (its timelines', first launch's and guide's), each answered by the
// collaborator that owns its subject.
#include "TSNanoRootViewController.h"

#include "ui/TSPopoverController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoProfileScreens.h"
#include "TSNanoRootDetail.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootItemActions.h"
#include "TSNanoRootMagazines.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootSocial.h"
#include "TSNanoRootStatus.h"
#include "TSNanoRootTimelines.h"
#include "TSNanoRootWeb.h"

#include "app/TSAdVideoViewController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSocialFlow.h"
#include "foundation/TSRootActions.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"

namespace {

// Passed as the fromContext argument of presentAccountSetupControllerWithServiceNamed, which hands
// it to accounts_ unchanged. It marks a sign-in as begun from first launch, so the text has to
// stay exactly as its readers expect it.
inline const QString kActionsFirstLaunchTileOrigin
    = QStringLiteral("usageSocialLoginOriginFirstLaunchPlaceholderTile");
// A new post without an item.
constexpr std::int32_t kActionsComposeRequestType = 7;

} // namespace

// --- The phone's own rows --------------------------------------------------------------------------------

void TSNanoRootViewController::answerHideUserFeedbackView()
{
    hideUserFeedbackView();
}

void TSNanoRootViewController::answerComposeButtonTappedInSection(platform::Control*)
{
    timelines_->composeButtonTappedInSection();
}

// Only the item goes on. The rect and the view are dropped here, so the collaborator has no tapped
// spot to place its actions by, unlike answerShowPopoverForContentViewController, which passes
// both.
void TSNanoRootViewController::answerShowActionsForItem(
    std::shared_ptr<TSItem> item, platform::Rect, platform::View*)
{
    itemActions_->showActionsForItem(item);
}

void TSNanoRootViewController::answerTimelineItemViewDidNavigateToURL(
    TSNanoTimelineItemView*, platform::URL url)
{
    // An address the ad gave none of is nowhere to go.
    if (url.isValid())
        answerDisplayWebViewWithURL(url);
}

void TSNanoRootViewController::answerTimelineItemViewDidNavigateToVideoURL(
    TSNanoTimelineItemView*, platform::URL url, std::shared_ptr<TSAd> ad)
{
    // An ad's video plays full screen in the ad video player, as on the tablet.
    if (url.isValid())
        presentNestedModalViewController(TSAdVideoViewController::create(url, ad), true);
}

// Runs the same account setup as any other sign-in. The null is the account to log in again, of
// which first launch has none; the 0 is the Facebook settings, and the empty string names no
// lightbox.
void TSNanoRootViewController::answerPresentFirstLaunchAccountSetupForServiceName(QString serviceName)
{
    presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, 0, kActionsFirstLaunchTileOrigin, QString());
}

void TSNanoRootViewController::answerPresentTessaryAccountLoginViewWithContextString(QString context)
{
    presentTessaryAccountLoginViewWithContextString(context);
}

void TSNanoRootViewController::answerPresentTessaryAccountSetupViewWithContextString(QString context)
{
    // The empty second argument is the lightbox identifier: this setup was not opened from a
    // lightbox. The call ends in accounts_, as the one for a named service does.
    presentTessaryAccountSetupViewWithContextString(context, QString());
}

void TSNanoRootViewController::answerComposeButtonTapped(platform::Control*)
{
    // A new post, with no item and no account chosen yet.
    showComposeForItem(nullptr, kActionsComposeRequestType);
}

// --- The catalogue's rows ----------------------------------------------------------------------------------

void TSNanoRootViewController::answerFollowAuthorOfItem(std::shared_ptr<TSItem> item)
{
    // Asks first; without an account on the author's service, signs in and then follows.
    if (item)
        flows().social().tryFollowAuthorOfItem(item);
}

void TSNanoRootViewController::answerShowPopoverForContentViewController(
    std::shared_ptr<platform::ViewController> controller, platform::Rect rect, platform::View* inView)
{
    // A sheet shown whole in the middle of the screen brings its own size.
    const auto* sheet = dynamic_cast<const TSPopoverContent*>(controller.get());
    // Without a view the root's own view stands in, but the rect is passed on as it came, so such
    // a caller must give it in the root view's coordinates. The cast yields null for a controller
    // that is no TSPopoverContent, and for a null controller, and the last argument is then false.
    // It is true only for a sheet whose forceFullScreen() says so.
    itemActions_->showPopoverForViewController(
        controller, rect, inView ? sharedFrom(inView) : rootView(), sheet && sheet->forceFullScreen());
}

// The item is not used: a cart opens as a plain web page through the same call as
// displayWebViewWithURL, and nothing ties the page to the item it was opened from.
void TSNanoRootViewController::answerDisplayShoppingCartWithURL(platform::URL url, std::shared_ptr<TSItem>)
{
    web_->displayWebViewWithURL(url);
}

void TSNanoRootViewController::answerDisplayFullscreenHTML(QString html)
{
    detail_->displayFullscreenHTML(html);
}

void TSNanoRootViewController::answerCloseWebView(platform::View* sender)
{
    web_->closeWebView(sender);
}

void TSNanoRootViewController::answerWebViewPickButtonTapped(platform::View* sender)
{
    web_->webViewPickButtonTapped(sender);
}

void TSNanoRootViewController::answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item)
{
    detail_->showSectionContainingSingleItem(item);
}

void TSNanoRootViewController::answerUpdateStatusBarAppearance(bool animated)
{
    status_->updateStatusBarAppearanceAnimated(animated);
}

void TSNanoRootViewController::answerShowFlipToMagazineView(platform::Control* sender)
{
    magazines_->showFlipToMagazineView(sender);
}

void TSNanoRootViewController::answerItemViewDidTapShowSection(std::shared_ptr<TSSection> section)
{
    // Checked before the usage context is touched, so a tap without a section leaves the earlier
    // context in place.
    if (!section)
        return;
    // Built before the feed is shown, because it records the section and item the reader is
    // leaving. selectedItem() walks the navigation stack from the top, so asked after the next
    // call it could answer for the new screen instead.
    sections_->setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("sectionItem"), selectedSection(), selectedItem()));
    // True stands where showSection passes pushBackButtonSection: the navigation stack is not
    // reset first, so the reader can go back to the item that was tapped.
    sections_->showFeedForSection(section, true);
}

// The item view is dropped. The link alone decides which profile is shown, and it is passed on
// unchecked, null included.
void TSNanoRootViewController::answerItemViewDidTapShowProfileSection(
    TSItemView*, std::shared_ptr<TSSectionLink> link)
{
    profileScreens_->itemViewDidTapShowProfileSection(link);
}

void TSNanoRootViewController::answerItemViewDidTapShowSidebar(TSItemView*)
{
    detail_->itemViewDidTapShowSidebar();
}

void TSNanoRootViewController::answerItemViewDidTapSectionCoverItemView(TSItemView*)
{
    detail_->itemViewDidTapSectionCoverItemView();
}

// A magazine's cover is a TSItem, so its likes use the general showLikes. Comments differ: they
// have a call of their own, showMagazineComments.
void TSNanoRootViewController::answerShowMagazineLikes(std::shared_ptr<TSItem> sectionCover)
{
    social_->showLikes(sectionCover);
}

void TSNanoRootViewController::answerShowMagazineComments(std::shared_ptr<TSItem> sectionCover)
{
    social_->showMagazineComments(sectionCover);
}

void TSNanoRootViewController::answerActionButtonTapped(platform::Control* sender)
{
    itemActions_->actionButtonTapped(sender);
}

void TSNanoRootViewController::answerCommentButtonTapped(platform::Control* sender)
{
    social_->commentButtonTapped(sender);
}

void TSNanoRootViewController::answerCommentaryButtonTapped(platform::Control* sender)
{
    social_->commentaryButtonTapped(sender);
}

void TSNanoRootViewController::answerHumanoidButtonTapped(platform::Control* sender)
{
    social_->humanoidButtonTapped(sender);
}

// The search view is lent as a raw pointer and no ownership passes with it, so the caller has to
// keep it alive at least for the length of this call.
void TSNanoRootViewController::answerPresentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    quickSearch_->presentQuickSearchForSearchView(searchView, presentKeyboard);
}
