// TSNanoRootViewController: the actions views send up the responder chain: the catalogue's rows and
// the phone's own (its timelines', first launch's and guide's), each answered by the collaborator that
// owns its subject.
#include "TSNanoRootViewController.h"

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
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "phone/guide/TSNanoContentGuideActions.h"
#include "phone/guide/TSNanoFirstLaunchActions.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"

namespace {

inline const QString kActionsFirstLaunchTileOrigin
    = QStringLiteral("usageSocialLoginOriginFirstLaunchPlaceholderTile");
// A new post without an item.
constexpr std::int32_t kActionsComposeRequestType = 7;

} // namespace

void TSNanoRootViewController::registerPhoneActions()
{
    // The timelines' headers; a timeline answers its own header's menu and search buttons, and these
    // serve any other header.
    handle(kTSNanoCloseButtonTapped, [this](platform::Control*) {
        if (navigation_)
            navigation_->popViewControllerAnimated(true);
    });
    handle(kTSNanoCloseButtonLongPressed, [this](platform::Control*) {
        if (navigation_)
            navigation_->popViewControllerWithHistoryAnimated(true);
    });
    handle(kTSNanoSidebarButtonTapped, [this](platform::Control*) { drawers_->toggleTOCDrawer(); });
    handle(kTSNanoSearchButtonTapped,
        [this](platform::Control* sender) { quickSearch_->searchButtonTapped(sender); });
    handle(
        kTSNanoAddSectionButtonTapped, [this](platform::Control*) { timelines_->addSectionButtonTapped(); });
    handle(kTSNanoSectionTitleButtonTapped,
        [this](platform::Control*) { timelines_->sectionTitleButtonTapped(); });
    handle(kTSNanoHeaderTapped, [this](TSNanoTimelineHeaderView*, platform::GestureRecognizer* tap) {
        timelines_->headerTapped(tap);
    });
    handle(kTSNanoHideUserFeedbackView, [this] { hideUserFeedbackView(); });

    // The timelines' items.
    handle(kTSNanoShowSendToFriendForItem, [this](std::shared_ptr<TSItem> item) {
        if (item)
            presentInAppMailComposeForItem(item, {}, QString(), QStringLiteral("timeline"));
    });
    handle(kTSNanoComposeButtonTappedInSection,
        [this](platform::Control*) { timelines_->composeButtonTappedInSection(); });
    handle(kTSNanoItemViewDidNavigateToURL, [this](TSNanoTimelineItemView*, platform::URL url) {
        // An address the ad gave none of is nowhere to go.
        if (url.isValid())
            answerDisplayWebViewWithURL(url);
    });
    // An ad's video plays full screen in the ad video player, as on the tablet.
    handle(kTSNanoItemViewDidNavigateToVideoURL,
        [this](TSNanoTimelineItemView*, platform::URL url, std::shared_ptr<TSAd> ad) {
            if (url.isValid())
                presentNestedModalViewController(TSAdVideoViewController::create(url, ad), true);
        });
    handle(kTSNanoShowActionsForItem, [this](std::shared_ptr<TSItem> item, platform::Rect, platform::View*) {
        itemActions_->showActionsForItem(item);
    });

    // What the guide's screens (first launch, content guide) ask of the root.
    handle(kTSPresentFirstLaunchAccountSetupForServiceName, [this](QString serviceName) {
        presentAccountSetupControllerWithServiceNamed(
            serviceName, nullptr, 0, kActionsFirstLaunchTileOrigin, QString());
    });
    handle(kTSPresentTessaryAccountLoginViewWithContextString,
        [this](QString context) { presentTessaryAccountLoginViewWithContextString(context); });
    handle(kTSPresentTessaryAccountSetupViewWithContextString,
        [this](QString context) { presentTessaryAccountSetupViewWithContextString(context, QString()); });
    handle(kTSNanoComposeButtonTapped,
        [this](platform::Control*) { showComposeForItem(nullptr, kActionsComposeRequestType); });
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
    itemActions_->showPopoverForViewController(
        controller, rect, inView ? sharedFrom(inView) : rootView(), false);
}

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

void TSNanoRootViewController::answerTryAttachingOnDeckViewForItemView(TSEmbeddedWebItemView*)
{
    // The phone turns no page of items under an opened one: there is no view waiting on deck.
}

void TSNanoRootViewController::answerPlaySlideshow()
{
    // The phone's pages have no slideshow to play.
}

void TSNanoRootViewController::answerPauseSlideshow()
{
    // Nor one to pause.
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
    if (!section)
        return;
    sections_->setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("sectionItem"), selectedSection(), selectedItem()));
    sections_->showFeedForSection(section, true);
}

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

void TSNanoRootViewController::answerPresentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    quickSearch_->presentQuickSearchForSearchView(searchView, presentKeyboard);
}
