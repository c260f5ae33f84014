// TSNanoRootViewController: an item opened in the phone's detail, the detail's requests, and what the
// detail's and the item views' messages that reach the root do on the phone.
#include "TSNanoRootViewController.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoDetailViewFactory.h"
#include "TSNanoNavigationController.h"
#include "TSNanoWebContainerViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "media/TSWebContainerView.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/device/ScreenReader.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"

std::shared_ptr<TSNanoDetailViewController> TSNanoRootViewController::topDetailViewController() const
{
    return navigation_ ? std::dynamic_pointer_cast<TSNanoDetailViewController>(navigation_->top()) : nullptr;
}

bool TSNanoRootViewController::showDetailForItem(const ItemPtr& item, const FeedPtr& feed, bool animated)
{
    // Only an article has a detail; the timelines open everything else their own way.
    if (!navigation_ || !std::dynamic_pointer_cast<TSPost>(item)
        || !TSNanoDetailViewFactory::hasDetailViewClassForItem(item))
        return false;
    auto detail = TSNanoDetailViewController::create();
    detail->setFeed(feed);
    detail->setDelegate(std::static_pointer_cast<TSNanoDetailViewControllerDelegate>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(this))));
    detail->setSelectedItem(item);
    navigation_->pushViewController(detail, animated);
    return true;
}

void TSNanoRootViewController::timelineViewControllerDidSelectItem(
    TSNanoTimelineViewController& timeline, const ItemPtr& item)
{
    if (showDetailForItem(item, timeline.selectedFeed(), true))
        return;
    if (item && !item->sourceURLString().isEmpty())
        openURLFromInside(platform::URL(item->sourceURLString()));
}

void TSNanoRootViewController::answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item)
{
    if (!item)
        return;
    const bool animated = !isShowingTOCDrawer();
    if (!showDetailForItem(item, nullptr, animated))
        if (const auto source = itemSource())
            showFeed(source->feedForItem(item), animated);
    hideTOCDrawer();
}

TSRootViewController::ImagePtr TSNanoRootViewController::shareByEmailImageForCurrentScreen() const
{
    const auto detail = topDetailViewController();
    return detail ? detail->shareByEmailImage() : nullptr;
}

// --- The detail's requests --------------------------------------------------------------------------------

void TSNanoRootViewController::closeButtonTappedInDetailViewController(TSNanoDetailViewController& detail)
{
    if (navigation_ && navigation_->top().get() == &detail)
        navigation_->popViewControllerAnimated(true);
}

void TSNanoRootViewController::detailViewControllerDidFlip(TSNanoDetailViewController& detail)
{
    // A turn in an item counts as one in the section it was opened from.
    if (const auto section = sectionViewEventV1ForDetailViewController(detail))
        section->incrementValueForKey(QStringLiteral("totalFlipCount"));
}

void TSNanoRootViewController::signInButtonTappedInDetailViewController(
    TSNanoDetailViewController&, const QString& serviceName)
{
    presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, 0, QStringLiteral("usageSocialLoginOriginExcerpt"), QString());
}

std::shared_ptr<TSUsageEventV1> TSNanoRootViewController::sectionViewEventV1ForDetailViewController(
    TSNanoDetailViewController& detail)
{
    // The section it was opened from: the nearest timeline below it.
    if (!navigation_)
        return nullptr;
    const auto& stack = navigation_->stack();
    bool below = false;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->get() == &detail) {
            below = true;
            continue;
        }
        if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it); below && timeline)
            return timeline->sectionViewEventV1();
    }
    return nullptr;
}

void TSNanoRootViewController::detailWebViewControllerActionButtonTapped(
    TSNanoWebContainerViewController&, platform::Control* control)
{
    answerActionButtonTapped(control);
}

void TSNanoRootViewController::detailWebViewControllerPickButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control*)
{
    if (controller.webView())
        flows().magazines().webViewPickButtonTapped(controller.webView()->displayedURL());
}

// --- Item views' messages
// -----------------------------------------------------------------------------------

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

void TSNanoRootViewController::answerItemViewDidTapShowSidebar(TSItemView*)
{
    // The phone's counterpart of the section title: it closes the contents drawer when it is open.
    if (isShowingTOCDrawer())
        hideTOCDrawer();
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QStringLiteral("sectionTitleButtonTapped"));
}

void TSNanoRootViewController::answerItemViewDidTapSectionCoverItemView(TSItemView*)
{
    // A section's cover is turned, not opened: the next page for a screen reader, else the flip hint.
    const auto timeline = topTimelineViewController();
    if (!timeline)
        return;
    if (platform::ScreenReader::shared().isRunning())
        timeline->gridViewDidTapShowNextPage();
    else
        timeline->gridViewDidTapShowFlipHint();
}

void TSNanoRootViewController::answerDisplayFullscreenHTML(QString html)
{
    // An opened item shows the HTML itself; elsewhere it covers the screen, and a tap closes it.
    if (html.isEmpty())
        return;
    if (const auto detail = topDetailViewController()) {
        detail->displayWebViewWithHTML(html);
        return;
    }
    auto controller = std::make_shared<TSNanoWebContainerViewController>(platform::URL(), html);
    controller->setShouldCloseOnTap(true);
    controller->setDelegate(std::static_pointer_cast<TSNanoWebContainerViewControllerDelegate>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(this))));
    presentNestedModalViewController(controller, true);
}
