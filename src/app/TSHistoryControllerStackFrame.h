#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;
class TSSection;
class TSUsageEventV2;

// One section as the user left it, kept so that the back button can restore it exactly: its items
// and laid-out pages, the page shown, its ad placement and running view event, and an item open in
// detail with its own pages. Ad placement controllers and pages belong to layers above the shell, so
// they are kept as plain objects.
class TSHistoryControllerStackFrame : public platform::Object {
public:
    using Objects = std::vector<std::shared_ptr<platform::Object>>;

    QString className() const override { return QStringLiteral("TSHistoryControllerStackFrame"); }

    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(std::shared_ptr<TSSection> v) { section_ = std::move(v); }
    const std::vector<std::shared_ptr<TSItem>>& sectionItems() const { return sectionItems_; }
    void setSectionItems(std::vector<std::shared_ptr<TSItem>> v) { sectionItems_ = std::move(v); }
    const Objects& sectionPages() const { return sectionPages_; }
    void setSectionPages(Objects v) { sectionPages_ = std::move(v); }
    std::int32_t sectionSelectedPageIndex() const { return sectionSelectedPageIndex_; }
    void setSectionSelectedPageIndex(std::int32_t v) { sectionSelectedPageIndex_ = v; }
    const std::shared_ptr<platform::Object>& sectionAdPlacementController() const { return sectionAd_; }
    void setSectionAdPlacementController(std::shared_ptr<platform::Object> v) { sectionAd_ = std::move(v); }
    const std::shared_ptr<TSUsageEventV2>& sectionViewEvent() const { return sectionViewEvent_; }
    void setSectionViewEvent(std::shared_ptr<TSUsageEventV2> v) { sectionViewEvent_ = std::move(v); }
    const std::shared_ptr<TSItem>& singleItemFeedItem() const { return singleItemFeedItem_; }
    void setSingleItemFeedItem(std::shared_ptr<TSItem> v) { singleItemFeedItem_ = std::move(v); }
    const std::shared_ptr<TSItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<TSItem> v) { selectedItem_ = std::move(v); }
    const Objects& selectedItemPages() const { return selectedItemPages_; }
    void setSelectedItemPages(Objects v) { selectedItemPages_ = std::move(v); }
    std::int32_t selectedItemPageIndex() const { return selectedItemPageIndex_; }
    void setSelectedItemPageIndex(std::int32_t v) { selectedItemPageIndex_ = v; }
    const std::shared_ptr<platform::Object>& selectedItemAdPlacementController() const { return itemAd_; }
    void setSelectedItemAdPlacementController(std::shared_ptr<platform::Object> v) { itemAd_ = std::move(v); }
    const std::shared_ptr<TSUsageEventV2>& selectedItemViewEvent() const { return selectedItemViewEvent_; }
    void setSelectedItemViewEvent(std::shared_ptr<TSUsageEventV2> v)
    {
        selectedItemViewEvent_ = std::move(v);
    }

    // Drops what can be rebuilt (the laid-out pages of the section and of the open item), keeping
    // what identifies the place; the root lays the pages out again when it restores the frame.
    void discardPages()
    {
        sectionPages_.clear();
        selectedItemPages_.clear();
    }

private:
    std::shared_ptr<TSSection> section_;
    std::vector<std::shared_ptr<TSItem>> sectionItems_;
    Objects sectionPages_;
    std::int32_t sectionSelectedPageIndex_ = 0;
    std::shared_ptr<platform::Object> sectionAd_;
    std::shared_ptr<TSUsageEventV2> sectionViewEvent_;
    std::shared_ptr<TSItem> singleItemFeedItem_;
    std::shared_ptr<TSItem> selectedItem_;
    Objects selectedItemPages_;
    std::int32_t selectedItemPageIndex_ = 0;
    std::shared_ptr<platform::Object> itemAd_;
    std::shared_ptr<TSUsageEventV2> selectedItemViewEvent_;
};
