/*
 * Answers questions about what the tablet root shows and passes social fetches on to the root's
 * social controller. The host keeps nothing but a reference to the root, so each call reads the
 * state of that moment and an answer can be out of date after the next page change. A fetch hands
 * back a request object, which the caller may later give to cancelRequest.
 */
#include "TSPadRootViewControllerActivityHost.h"

#include "TSPadRootViewController.h"

#include "layout/TSFranchisePage.h"
#include "model/TSFranchise.h"
#include "net/TSItemSource.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/pages/TSFranchisePageView.h"
#include "pad/pages/TSSectionPreviewPageView.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"

TSPadRootViewControllerActivityHost::TSPadRootViewControllerActivityHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

// Null when the root has no social controller, so a caller must be ready to get no request;
// cancelRequest ignores a null one.
std::shared_ptr<TSSocialRequest> TSPadRootViewControllerActivityHost::fetchActivityForFeedIfNeeded(
    const std::shared_ptr<TSFeed>& feed, const QStringList& excludeSocialIDs)
{
    const auto& social = root_.socialController();
    return social ? social->fetchActivityForFeedIfNeeded(feed, excludeSocialIDs) : nullptr;
}

std::shared_ptr<TSSocialRequest> TSPadRootViewControllerActivityHost::fetchCommentaryForItemIfNeeded(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    const auto& social = root_.socialController();
    return social ? social->fetchCommentaryForItemIfNeeded(item, feed) : nullptr;
}

void TSPadRootViewControllerActivityHost::cancelRequest(const std::shared_ptr<TSSocialRequest>& request)
{
    if (const auto& social = root_.socialController(); social && request)
        social->cancelRequest(request);
}

std::shared_ptr<TSGridView> TSPadRootViewControllerActivityHost::selectedGridView() const
{
    return root_.selectedGridView();
}

std::vector<std::shared_ptr<TSSection>> TSPadRootViewControllerActivityHost::tocSections() const
{
    return root_.tocSections();
}

std::shared_ptr<TSFeed> TSPadRootViewControllerActivityHost::feedForSection(
    const std::shared_ptr<TSSection>& section) const
{
    return root_.itemSource() && section ? root_.itemSource()->feedForSection(section) : nullptr;
}

// The cast also covers an empty selection: a null grid view and a page view of another kind both
// end as a null franchise.
std::shared_ptr<TSFranchise> TSPadRootViewControllerActivityHost::franchiseOfSelectedPageView() const
{
    auto view = std::dynamic_pointer_cast<TSFranchisePageView>(root_.selectedGridView());
    return view ? view->franchise() : nullptr;
}

// Compares by pointer first and then with isEqual, so pages that hold a distinct but equal
// franchise object are found too. The result keeps the order of the content pages, and a null
// franchise matches nothing.
std::vector<std::shared_ptr<TSPage>> TSPadRootViewControllerActivityHost::existingPagesForFranchise(
    const std::shared_ptr<TSFranchise>& franchise) const
{
    std::vector<std::shared_ptr<TSPage>> pages;
    for (const auto& page : root_.contentPages())
        if (auto franchisePage = std::dynamic_pointer_cast<TSFranchisePage>(page); franchisePage && franchise
            && franchisePage->franchise()
            && (franchisePage->franchise() == franchise || franchisePage->franchise()->isEqual(*franchise)))
            pages.push_back(page);
    return pages;
}

bool TSPadRootViewControllerActivityHost::isSelectedPageViewSectionPreviewPage() const
{
    return std::dynamic_pointer_cast<TSSectionPreviewPageView>(root_.selectedGridView()) != nullptr;
}
