#pragma once

#include "toc/TSCoverViewDelegate.h"

#include <memory>

class TSPadRootViewController;

// Answers the cover page for the tablet root: the web button opens the story's page, updated cover
// stories fetch their social activity while no section is selected, the sign-in button opens the
// account sign-in, the first tap plays the flip hint and later taps turn the page. Main thread.
class TSPadRootCoverDelegate : public TSCoverViewDelegate {
public:
    explicit TSPadRootCoverDelegate(std::weak_ptr<TSPadRootViewController> root);

    void didUpdateItemsOfFeed(TSCoverView& cover, const std::shared_ptr<TSFeed>& feed) override;
    void coverViewDidTapSignIn(TSCoverView& cover) override;
    void didPressWebButtonForItem(TSCoverView& cover, const std::shared_ptr<TSItem>& item) override;
    void coverViewDidTapShowFlipHint(TSCoverView& cover) override;
    void coverViewDidTapShowNextPage(TSCoverView& cover) override;

private:
    std::weak_ptr<TSPadRootViewController> root_;
};
