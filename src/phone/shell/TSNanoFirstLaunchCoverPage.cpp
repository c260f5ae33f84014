#include "TSPhoneFirstLaunchCoverPage.h"

#include "guide/TSNanoFirstLaunchViewController.h"
#include "toc/TSCoverView.h"

std::shared_ptr<TSPhoneFirstLaunchCoverPage> TSPhoneFirstLaunchCoverPage::create(
    const std::shared_ptr<TSNanoFirstLaunchViewController>& screen)
{
    auto page = std::make_shared<TSPhoneFirstLaunchCoverPage>(screen);
    page->cover_->setDelegate(std::static_pointer_cast<TSCoverViewDelegate>(page));
    return page;
}

TSPhoneFirstLaunchCoverPage::TSPhoneFirstLaunchCoverPage(
    const std::shared_ptr<TSNanoFirstLaunchViewController>& screen)
    : screen_(screen)
    , cover_(TSCoverView::create())
{
    cover_->setShowFirstLaunch(true);
    cover_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
}

TSPhoneFirstLaunchCoverPage::~TSPhoneFirstLaunchCoverPage()
{
    cover_->setDelegate({});
}

void TSPhoneFirstLaunchCoverPage::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    if (feed != cover_->feed())
        cover_->setFeed(feed);
}

std::shared_ptr<platform::View> TSPhoneFirstLaunchCoverPage::coverView()
{
    return cover_;
}

void TSPhoneFirstLaunchCoverPage::willBeginFlipping()
{
    cover_->willBeginFlipping();
}

void TSPhoneFirstLaunchCoverPage::didEndFlippingOnTop(bool onTop)
{
    cover_->didEndFlippingOnTop(onTop);
}

void TSPhoneFirstLaunchCoverPage::coverViewDidTapSignIn(TSCoverView&)
{
    if (auto screen = screen_.lock())
        screen->didTapSignInButton();
}

void TSPhoneFirstLaunchCoverPage::coverViewDidTapShowFlipHint(TSCoverView&)
{
    if (auto screen = screen_.lock())
        screen->showFlipHint();
}

void TSPhoneFirstLaunchCoverPage::coverViewDidTapShowNextPage(TSCoverView&)
{
    if (auto screen = screen_.lock())
        screen->flipToNextView();
}
