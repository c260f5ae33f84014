#pragma once

#include <memory>

class TSCoverView;
class TSFeed;
class TSItem;

// What the cover tells its owner; every message defaults to doing nothing.
class TSCoverViewDelegate {
public:
    virtual ~TSCoverViewDelegate() = default;
    virtual void didUpdateItemsOfFeed(TSCoverView&, const std::shared_ptr<TSFeed>&) { }
    virtual void coverViewDidTapSignIn(TSCoverView&) { }
    virtual void didPressWebButtonForItem(TSCoverView&, const std::shared_ptr<TSItem>&) { }
    virtual void didTapShowItem(TSCoverView&, const std::shared_ptr<TSItem>&) { }
    // The first tap on the page: the owner plays its flip hint.
    virtual void coverViewDidTapShowFlipHint(TSCoverView&) { }
    // Every later tap: the owner turns to the next page.
    virtual void coverViewDidTapShowNextPage(TSCoverView&) { }
};
