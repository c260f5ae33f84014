/*
 * Stands between a TSCoverView and the first-launch screen: feed and flip calls go down to the
 * cover, and the cover's taps come back up through its delegate. The page owns the cover but holds
 * the screen weakly.
 */
#include "TSNanoFirstLaunchCoverPage.h"

#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "toc/TSCoverView.h"

std::shared_ptr<TSNanoFirstLaunchCoverPage> TSNanoFirstLaunchCoverPage::create(
    const std::shared_ptr<TSNanoFirstLaunchViewController>& screen)
{
    auto page = std::make_shared<TSNanoFirstLaunchCoverPage>(screen);
    // Set here and not in the constructor, because no shared_ptr to the page exists until
    // make_shared has returned.
    page->cover_->setDelegate(std::static_pointer_cast<TSCoverViewDelegate>(page));
    return page;
}

TSNanoFirstLaunchCoverPage::TSNanoFirstLaunchCoverPage(
    const std::shared_ptr<TSNanoFirstLaunchViewController>& screen)
    : screen_(screen)
    , cover_(TSCoverView::create())
{
    cover_->setShowFirstLaunch(true);
    cover_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
}

TSNanoFirstLaunchCoverPage::~TSNanoFirstLaunchCoverPage()
{
    cover_->setDelegate({});
}

void TSNanoFirstLaunchCoverPage::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    // Setting the feed already shown is skipped, which spares the cover a needless reload.
    if (feed != cover_->feed())
        cover_->setFeed(feed);
}

std::shared_ptr<platform::View> TSNanoFirstLaunchCoverPage::coverView()
{
    return cover_;
}

void TSNanoFirstLaunchCoverPage::willBeginFlipping()
{
    cover_->willBeginFlipping();
}

void TSNanoFirstLaunchCoverPage::didEndFlippingOnTop(bool onTop)
{
    cover_->didEndFlippingOnTop(onTop);
}

void TSNanoFirstLaunchCoverPage::coverViewDidTapSignIn(TSCoverView&)
{
    // A tap that comes after the screen is gone is dropped.
    if (auto screen = screen_.lock())
        screen->didTapSignInButton();
}

void TSNanoFirstLaunchCoverPage::coverViewDidTapShowFlipHint(TSCoverView&)
{
    if (auto screen = screen_.lock())
        screen->showFlipHint();
}

void TSNanoFirstLaunchCoverPage::coverViewDidTapShowNextPage(TSCoverView&)
{
    if (auto screen = screen_.lock())
        screen->flipToNextView();
}
