#pragma once

#include "social/TSLikesViewController.h"
#include "social/TSSharesViewController.h"

#include "pad/items/TSPadGridPopoverContents.h"
#include "platform/base/Object.h"

#include <memory>

// The page's social popover as the social layer makes it: the social card (toolbar without back
// button, the keyboard left to the popover) and, pushed inside it, the likes and shares lists, whose
// picks go to the page that opened the card. The audio controls stay the page's own. Installed at
// start by the tablet's social parts. Main thread.
class TSSocialGridPopoverContents : public TSPadGridPopoverContents,
                                    public platform::Object,
                                    public TSLikesViewControllerDelegate,
                                    public TSSharesViewControllerDelegate {
public:
    QString className() const override { return QStringLiteral("TSSocialGridPopoverContents"); }

    std::shared_ptr<TSGridSocialCard> makeSocialCard(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, std::weak_ptr<TSGridSocialCardDelegate> delegate) override;
    std::shared_ptr<platform::ViewController> makeLikesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    std::shared_ptr<platform::ViewController> makeSharesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;

    void likesViewControllerDidFinish(TSLikesViewController&) override { }
    void likesViewControllerDidSelectSectionLink(
        TSLikesViewController&, const std::shared_ptr<TSSectionLink>& link) override;
    void sharesViewControllerDidFinish(TSSharesViewController&) override { }
    void sharesViewControllerDidSelectSection(
        TSSharesViewController&, const std::shared_ptr<TSSection>& section) override;

    static void install(bool on);

private:
    // The page of the card shown last: the lists pushed inside its popover report there.
    std::weak_ptr<TSGridSocialCardDelegate> cardDelegate_;
};
