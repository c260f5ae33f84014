#pragma once

#include "ui/TSGridActionSheet.h"

#include <memory>

class TSItem;

// What the author-link popover's buttons ask of the screen it opens over, each with the popover's
// item; the screen closes the popover when it has acted.
class TSSectionLinkPopoverContentViewControllerDelegate {
public:
    virtual ~TSSectionLinkPopoverContentViewControllerDelegate() = default;
    virtual void showProfileForAuthoredItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void viewSectionForAuthoredItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void followUserForAuthoredItem(const std::shared_ptr<TSItem>& item) = 0;
};

// The popover for a link that names a person: the person's name over three rows, their web page
// (only when the item names one), their section and a follow. The item stands for the person
// behind the link (the link's authored item). Made with create(); main thread.
class TSSectionLinkPopoverContentViewController : public TSGridActionSheetViewController {
public:
    static std::shared_ptr<TSSectionLinkPopoverContentViewController> create(std::shared_ptr<TSItem> item,
        std::weak_ptr<TSSectionLinkPopoverContentViewControllerDelegate> delegate);
    QString className() const override { return QStringLiteral("TSSectionLinkPopoverContentViewController"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }

private:
    void buildSheet();

    std::shared_ptr<TSItem> item_;
    std::weak_ptr<TSSectionLinkPopoverContentViewControllerDelegate> delegate_;
};
