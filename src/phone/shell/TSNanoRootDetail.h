#pragma once

#include "phone/shell/TSNanoDetailViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

class TSFeed;
class TSItem;
class TSNanoRootDetailHost;
class TSNanoTimelineViewController;
namespace platform {
class Image;
}

// An item opened in the phone's detail, pushed on the stack when it has one (an article), the
// detail's requests (close, sign in, the section-view event of the timeline it was opened from), and
// what the item views' messages that reach the root do on the phone: the sidebar button, a section's
// cover, an item's full-screen HTML. It is the delegate of every detail it opens. Made with
// create(); the root owns it. Main thread.
class TSNanoRootDetail : public platform::Object, public TSNanoDetailViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootDetail>;
    using ItemPtr = std::shared_ptr<TSItem>;

    static std::shared_ptr<TSNanoRootDetail> create(TSNanoRootDetailHost& host);
    TSNanoRootDetail(Key, TSNanoRootDetailHost& host);
    ~TSNanoRootDetail() override;
    QString className() const override { return QStringLiteral("TSNanoRootDetail"); }

    // Pushes the item's detail when it has one (an article) and answers it, else null.
    std::shared_ptr<TSNanoDetailViewController> showDetailForItem(
        const ItemPtr& item, const std::shared_ptr<TSFeed>& feed, bool animated);
    // A timeline's item: its detail, else its address.
    void didSelectItemInTimeline(TSNanoTimelineViewController& timeline, const ItemPtr& item);
    // A lone item: its detail, else a feed of its own; the drawer closes.
    void showSectionContainingSingleItem(const ItemPtr& item);
    std::shared_ptr<platform::Image> shareByEmailImageForCurrentScreen() const;
    void itemViewDidTapShowSidebar();
    void itemViewDidTapSectionCoverItemView();
    void displayFullscreenHTML(const QString& html);

    void closeButtonTappedInDetailViewController(TSNanoDetailViewController& detail) override;
    void detailViewControllerDidFlip(TSNanoDetailViewController& detail) override;
    std::optional<bool> detailViewControllerShouldFlipToTop(TSNanoDetailViewController& detail) override;
    void signInButtonTappedInDetailViewController(
        TSNanoDetailViewController& detail, const QString& serviceName) override;
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForDetailViewController(
        TSNanoDetailViewController& detail) override;
    void detailWebViewControllerActionButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;
    void detailWebViewControllerPickButtonTapped(
        TSNanoWebContainerViewController& controller, platform::Control* control) override;

private:
    TSNanoRootDetailHost& host_;
};
