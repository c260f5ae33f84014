/*
 * Declares the likes list and the delegate it reports to. The base class drives the list through
 * the protected overrides, and this class adds only the delegate as state of its own.
 */
#pragma once

#include "social/TSSocialPeopleListViewController.h"

#include <memory>

class TSLikesViewController;
class TSSectionLink;

// Both calls pass the list itself, so one delegate can serve several lists and tell them apart. An
// implementer may release the list inside either call.
class TSLikesViewControllerDelegate {
public:
    virtual ~TSLikesViewControllerDelegate() = default;
    virtual void likesViewControllerDidFinish(TSLikesViewController& list) = 0;
    virtual void likesViewControllerDidSelectSectionLink(
        TSLikesViewController& list, const std::shared_ptr<TSSectionLink>& link)
        = 0;
};

// The people who liked an item, one row each, page after page; a pick names the liker's section.
// Main thread.
class TSLikesViewController : public TSSocialPeopleListViewController {
public:
    inline static const QString kLikeCellIdentifier = QStringLiteral("kTSLikeCellIdentifier");
    // The table's general row height, set once the view has loaded; heightForEntry measures each
    // row by its section.
    static constexpr float kRowHeight = 68;

    TSLikesViewController() = default;
    QString className() const override { return QStringLiteral("TSLikesViewController"); }

    // The caller must keep the delegate alive, as the list does not own it. Once it is gone,
    // closing and picking do nothing.
    void setDelegate(std::weak_ptr<TSLikesViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void closeButtonTapped() override;
    void viewDidLoad() override;

protected:
    Items modelEntries() const override;
    QString pageKey() const override;
    bool controllerShouldFetch(const QString& pageKey) const override;
    RequestPtr startFetch(const QString& pageKey) override;
    QString listTitle() const override;
    std::shared_ptr<platform::TableViewCell> cellForEntry(
        platform::TableView& tableView, const ItemPtr& entry) override;
    float heightForEntry(platform::TableView& tableView, const ItemPtr& entry) override;
    bool canSelectEntry(const ItemPtr& entry) const override { return entry != nullptr; }
    void didSelectEntry(const ItemPtr& entry) override;

private:
    std::weak_ptr<TSLikesViewControllerDelegate> delegate_;
};
