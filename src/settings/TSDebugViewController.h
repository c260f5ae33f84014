#pragma once

#include "settings/TSSettingsViewController.h"

class TSFeed;
class TSItem;
class TSPage;

// The root of the internal debug tools, from the shipped list "settings-debug", opened over what is
// shown for the item and the feed on screen: the item and feed inspectors' rows show only when there
// is an item or a feed, and the screens the rows open receive them. Done closes the whole menu.
class TSDebugViewController : public TSSettingsViewController {
public:
    static std::shared_ptr<TSDebugViewController> create();
    QString className() const override { return QStringLiteral("TSDebugViewController"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    const std::vector<std::shared_ptr<TSPage>>& pages() const { return pages_; }
    void setPages(std::vector<std::shared_ptr<TSPage>> pages) { pages_ = std::move(pages); }

    void donePressed();
    bool shouldShowItem(const platform::Value& item) override;
    std::shared_ptr<platform::ViewController> viewControllerForSettingsItem(
        const platform::Value& item) override;

protected:
    TSDebugViewController();

private:
    void attach();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::vector<std::shared_ptr<TSPage>> pages_;
};
