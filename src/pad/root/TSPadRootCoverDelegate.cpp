/*
 * Passes what happens on the cover to the tablet root: social activity, sign-in, web pages, the
 * flip hint and page turns. The root is held weakly and locked for the length of a call, so a
 * cover that outlives its root has no effect. Conditions are checked here before the root is asked
 * to act.
 */
#include "pad/root/TSPadRootCoverDelegate.h"

#include "app/TSRootLinkFlow.h"
#include "model/TSItem.h"
#include "pad/root/TSPadRootFlipping.h"
#include "pad/root/TSPadRootViewController.h"
#include "user/TSFeedSocialActivity.h"

TSPadRootCoverDelegate::TSPadRootCoverDelegate(std::weak_ptr<TSPadRootViewController> root)
    : root_(std::move(root))
{
}

void TSPadRootCoverDelegate::didUpdateItemsOfFeed(TSCoverView&, const std::shared_ptr<TSFeed>& feed)
{
    // An update that arrives while a section is selected, or without a feed, fetches nothing.
    auto root = root_.lock();
    if (root && feed && !root->selectedFeed() && root->socialActivity())
        root->socialActivity()->fetchActivityForFeedIfNeeded(feed);
}

void TSPadRootCoverDelegate::coverViewDidTapSignIn(TSCoverView&)
{
    if (auto root = root_.lock()) {
        // Leaving the cover to sign in is a successful exit from it.
        root->setUsageCoverExitWasSuccessful(true);
        root->presentTessaryAccountLoginViewWithContextString(QStringLiteral("getStarted"));
    }
}

void TSPadRootCoverDelegate::didPressWebButtonForItem(TSCoverView&, const std::shared_ptr<TSItem>& item)
{
    // An item without a source address leaves the button without effect.
    auto root = root_.lock();
    if (root && item && !item->sourceURLString().isEmpty())
        TSRootLinkFlow::displayWebViewWithURLString(*root, item->sourceURLString());
}

void TSPadRootCoverDelegate::coverViewDidTapShowFlipHint(TSCoverView&)
{
    auto root = root_.lock();
    if (!root || !root->flipping())
        return;
    // A sequence of a single page (a first launch may have one) has nowhere to flip to.
    if (!root->nextPageIndex())
        return;
    root->flipping()->showAnimatedFlipHint();
}

void TSPadRootCoverDelegate::coverViewDidTapShowNextPage(TSCoverView&)
{
    if (auto root = root_.lock())
        root->flipToNextPage();
}
