#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootUsageEventsHost.h"
#include "user/TSFeedSocialActivityRequests.h"

class TSPadRootViewController;

// The tablet root as its social activity fetching and its usage view events see it: queries of
// what is shown and the social controller's requests. Kept by the root for its whole life. Main
// thread.
class TSPadRootViewControllerActivityHost : public TSFeedSocialActivityRequests,
                                            public TSPadRootUsageEventsHost,
                                            public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerActivityHost(TSPadRootViewController& root);

    std::shared_ptr<TSSocialRequest> fetchActivityForFeedIfNeeded(
        const std::shared_ptr<TSFeed>& feed, const QStringList& excludeSocialIDs) override;
    std::shared_ptr<TSSocialRequest> fetchCommentaryForItemIfNeeded(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    void cancelRequest(const std::shared_ptr<TSSocialRequest>& request) override;

    std::shared_ptr<TSGridView> selectedGridView() const override;
    std::vector<std::shared_ptr<TSSection>> tocSections() const override;
    std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>& section) const override;
    std::shared_ptr<TSFranchise> franchiseOfSelectedPageView() const override;
    std::vector<std::shared_ptr<TSPage>> existingPagesForFranchise(
        const std::shared_ptr<TSFranchise>& franchise) const override;
    bool isSelectedPageViewSectionPreviewPage() const override;

private:
    TSPadRootViewController& root_;
};
