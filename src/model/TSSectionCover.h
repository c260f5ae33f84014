#pragma once

#include "model/TSItem.h"

#include <memory>
#include <vector>

class TSSection;

// The cover page of a section: the section with one main item and a few featured items, taking a
// whole page. The server sends the main item; the page builders assign the featured items, the
// teaser text and the topics.
class TSSectionCover : public TSItem {
public:
    TSSectionCover();

    // A cover's link can be shared only when the server says so.
    bool defaultCanShareLink() const override { return false; }
    // An accepted update replaces the section and, when given as a dictionary, the main item;
    // featured items are never read. Built covers always take a whole page.
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeSectionCover; }
    // The main item's content image.
    std::shared_ptr<TSRemoteImage> contentImage() const override;
    // The section's display title.
    QString contentTitle() const override;
    QString description() const override;
    QString condensedDescription() const;

    bool hideContributors() const { return hideContributors_; }
    void setHideContributors(bool hide) { hideContributors_ = hide; }
    std::shared_ptr<TSSection> section() const { return section_; }
    void setSection(std::shared_ptr<TSSection> section) { section_ = std::move(section); }
    std::shared_ptr<TSItem> mainItem() const { return mainItem_; }
    void setMainItem(std::shared_ptr<TSItem> item) { mainItem_ = std::move(item); }
    const std::vector<std::shared_ptr<TSItem>>& featuredItems() const { return featuredItems_; }
    void setFeaturedItems(std::vector<std::shared_ptr<TSItem>> items) { featuredItems_ = std::move(items); }
    QString insideText() const { return insideText_; }
    void setInsideText(const QString& text) { insideText_ = text; }
    const std::vector<std::shared_ptr<TSSection>>& topicSections() const { return topicSections_; }
    void setTopicSections(std::vector<std::shared_ptr<TSSection>> sections)
    {
        topicSections_ = std::move(sections);
    }

    // The main item (when there is one) followed by the featured items; empty when there are none.
    std::vector<std::shared_ptr<TSItem>> items() const;

private:
    bool hideContributors_ = false;
    std::shared_ptr<TSSection> section_;
    std::shared_ptr<TSItem> mainItem_;
    std::vector<std::shared_ptr<TSItem>> featuredItems_;
    QString insideText_;
    std::vector<std::shared_ptr<TSSection>> topicSections_;
};
