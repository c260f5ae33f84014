#pragma once

#include "profiles/TSProfileListViewController.h"

#include <memory>

class TSFindFriendsViewController;

class TSFindFriendsViewControllerDelegate {
public:
    virtual ~TSFindFriendsViewControllerDelegate() = default;
    virtual void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void findFriendsViewControllerDidFinish(TSFindFriendsViewController&) { }
};

// Finding people to follow: the people the service suggests for the signed-in person, each with a
// follow button, page after page. A pick opens the person's section through the delegate; Close
// (when shown) ends the screen. Main thread.
class TSFindFriendsViewController : public TSProfileListViewController {
public:
    TSFindFriendsViewController();
    QString className() const override { return QStringLiteral("TSFindFriendsViewController"); }

    std::shared_ptr<TSFindFriendsViewControllerDelegate> findFriendsDelegate() const
    {
        return findFriendsDelegate_.lock();
    }
    void setDelegate(std::weak_ptr<TSFindFriendsViewControllerDelegate> delegate)
    {
        findFriendsDelegate_ = std::move(delegate);
    }

    void viewDidLoad() override;

protected:
    void closeButtonTapped() override;
    void didSelectSection(const std::shared_ptr<TSSection>& section) override;

private:
    std::weak_ptr<TSFindFriendsViewControllerDelegate> findFriendsDelegate_;
};
