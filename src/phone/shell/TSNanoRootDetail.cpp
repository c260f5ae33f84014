#include "TSNanoRootDetail.h"

#include "TSNanoDetailItemView.h"
#include "TSNanoDetailViewFactory.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootDetailHost.h"
#include "TSNanoWebContainerViewController.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/device/ScreenReader.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "web/TSWebContainerView.h"

std::shared_ptr<TSNanoRootDetail> TSNanoRootDetail::create(TSNanoRootDetailHost& host)
{
    return std::make_shared<TSNanoRootDetail>(Key(), host);
}

TSNanoRootDetail::TSNanoRootDetail(Key, TSNanoRootDetailHost& host)
    : host_(host)
{
}

TSNanoRootDetail::~TSNanoRootDetail() = default;

std::shared_ptr<TSNanoDetailViewController> TSNanoRootDetail::showDetailForItem(
    const ItemPtr& item, const std::shared_ptr<TSFeed>& feed, bool animated)
{
    // Only an article has a detail; the timelines open everything else their own way.
    const auto navigation = host_.nanoNavigationController();
    if (!navigation || !std::dynamic_pointer_cast<TSPost>(item)
        || !TSNanoDetailViewFactory::hasDetailViewClassForItem(item))
        return nullptr;
    auto detail = TSNanoDetailViewController::create();
    detail->setFeed(feed);
    detail->setDelegate(std::static_pointer_cast<TSNanoDetailViewControllerDelegate>(sharedFrom(this)));
    detail->setSelectedItem(item);
    navigation->pushViewController(detail, animated);
    return detail;
}

void TSNanoRootDetail::didSelectItemInTimeline(TSNanoTimelineViewController& timeline, const ItemPtr& item)
{
    // The post opened last from this timeline, opened again before a page turned, comes back as the
    // detail it had, where the person left it.
    const auto navigation = host_.nanoNavigationController();
    if (const auto cached
        = std::dynamic_pointer_cast<TSNanoDetailViewController>(timeline.cachedDetailViewController());
        cached && navigation && item && std::dynamic_pointer_cast<TSPost>(item)) {
        const auto view = cached->selectedItemView();
        const auto shown = view ? view->item() : cached->selectedItem();
        if (shown && shown->isEqual(*item)) {
            navigation->pushViewController(cached, true);
            return;
        }
    }
    if (auto detail = showDetailForItem(item, timeline.selectedFeed(), true)) {
        timeline.setCachedDetailViewController(std::move(detail));
        return;
    }
    if (item && !item->sourceURLString().isEmpty())
        host_.openURLFromInside(platform::URL(item->sourceURLString()));
}

void TSNanoRootDetail::showSectionContainingSingleItem(const ItemPtr& item)
{
    if (!item)
        return;
    const bool animated = !host_.isShowingTOCDrawer();
    if (!showDetailForItem(item, nullptr, animated))
        if (const auto source = host_.itemSource())
            host_.showFeed(source->feedForItem(item), animated);
    host_.hideTOCDrawer();
}

std::shared_ptr<platform::Image> TSNanoRootDetail::shareByEmailImageForCurrentScreen() const
{
    const auto detail = host_.topDetailViewController();
    return detail ? detail->shareByEmailImage() : nullptr;
}

// --- The detail's requests --------------------------------------------------------------------------------

void TSNanoRootDetail::closeButtonTappedInDetailViewController(TSNanoDetailViewController& detail)
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation || navigation->top().get() != &detail)
        return;
    // The detail of a one-item feed's preselected item opened by its timeline takes the timeline
    // with it.
    const auto& stack = navigation->stack();
    const std::size_t below = stack.size() >= 2 ? stack.size() - 2 : stack.size();
    const auto timeline = below < stack.size()
        ? std::dynamic_pointer_cast<TSNanoTimelineViewController>(stack[below])
        : nullptr;
    if (timeline && timeline->takeHideTimelineWhenPoppingPreselectedItemDetail() && below > 0) {
        const auto target = stack[below - 1];
        navigation->popToViewController(target, true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

void TSNanoRootDetail::detailViewControllerDidFlip(TSNanoDetailViewController& detail)
{
    // A turn in an item counts as one in the section it was opened from.
    if (const auto section = sectionViewEventV1ForDetailViewController(detail))
        section->incrementValueForKey(QStringLiteral("totalFlipCount"));
}

std::optional<bool> TSNanoRootDetail::detailViewControllerShouldFlipToTop(TSNanoDetailViewController&)
{
    // A tap on the status bar turns the item back to its first page unless a popover lies over it.
    return !host_.isPopoverShown();
}

void TSNanoRootDetail::signInButtonTappedInDetailViewController(
    TSNanoDetailViewController&, const QString& serviceName)
{
    host_.presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, 0, QStringLiteral("usageSocialLoginOriginExcerpt"), QString());
}

std::shared_ptr<TSUsageEventV1> TSNanoRootDetail::sectionViewEventV1ForDetailViewController(
    TSNanoDetailViewController& detail)
{
    // The section it was opened from: the nearest timeline below it.
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return nullptr;
    const auto& stack = navigation->stack();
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

void TSNanoRootDetail::detailWebViewControllerActionButtonTapped(
    TSNanoWebContainerViewController&, platform::Control* control)
{
    host_.actionButtonTapped(control);
}

void TSNanoRootDetail::detailWebViewControllerPickButtonTapped(
    TSNanoWebContainerViewController& controller, platform::Control*)
{
    if (controller.webView())
        host_.webViewPickButtonTapped(controller.webView()->displayedURL());
}

// --- Item views' messages ---------------------------------------------------------------------------------

void TSNanoRootDetail::itemViewDidTapShowSidebar()
{
    // The phone's counterpart of the section title: it closes the contents drawer when it is open.
    if (host_.isShowingTOCDrawer())
        host_.hideTOCDrawer();
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QStringLiteral("sectionTitleButtonTapped"));
}

void TSNanoRootDetail::itemViewDidTapSectionCoverItemView()
{
    // A section's cover is turned, not opened: the next page for a screen reader, else the flip hint.
    const auto timeline = host_.topTimelineViewController();
    if (!timeline)
        return;
    if (platform::ScreenReader::shared().isRunning())
        timeline->gridViewDidTapShowNextPage();
    else
        timeline->gridViewDidTapShowFlipHint();
}

void TSNanoRootDetail::displayFullscreenHTML(const QString& html)
{
    // An opened item shows the HTML itself; elsewhere it covers the screen, and a tap closes it.
    if (html.isEmpty())
        return;
    if (const auto detail = host_.topDetailViewController()) {
        detail->displayWebViewWithHTML(html);
        return;
    }
    auto controller = std::make_shared<TSNanoWebContainerViewController>(platform::URL(), html);
    controller->setShouldCloseOnTap(true);
    controller->setDelegate(host_.webContainerDelegate());
    host_.presentNestedModalViewController(controller, true);
}
