#pragma once

#include "guide/TSFirstLaunchCoverPage.h"

#include "toc/TSCoverViewDelegate.h"

#include <memory>

class TSCoverView;
class TSFeed;
class TSNanoFirstLaunchViewController;

// The cover of the phone's first launch: the covers layer's cover in its first-launch form, showing
// the cover stories, its sign-in, flip-hint and next-page taps handed to the first-launch screen.
// Main thread only; made with create().
class TSNanoFirstLaunchCoverPage : public TSFirstLaunchCoverPage, public TSCoverViewDelegate {
public:
    static std::shared_ptr<TSNanoFirstLaunchCoverPage> create(
        const std::shared_ptr<TSNanoFirstLaunchViewController>& screen);
    explicit TSNanoFirstLaunchCoverPage(const std::shared_ptr<TSNanoFirstLaunchViewController>& screen);
    ~TSNanoFirstLaunchCoverPage() override;

    // Shows the feed's stories (null: none).
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    const std::shared_ptr<TSCoverView>& cover() const { return cover_; }

    std::shared_ptr<platform::View> coverView() override;
    void willBeginFlipping() override;
    void didEndFlippingOnTop(bool onTop) override;

    void coverViewDidTapSignIn(TSCoverView&) override;
    void coverViewDidTapShowFlipHint(TSCoverView&) override;
    void coverViewDidTapShowNextPage(TSCoverView&) override;

private:
    std::weak_ptr<TSNanoFirstLaunchViewController> screen_;
    std::shared_ptr<TSCoverView> cover_;
};
