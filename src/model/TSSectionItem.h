#pragma once

#include "model/TSItem.h"

#include <memory>

class TSSection;

// An item standing for a section inside a feed or a section group, so that the section is laid out
// and tapped like any other item.
class TSSectionItem : public TSItem {
public:
    static std::shared_ptr<TSSectionItem> itemWithSection(std::shared_ptr<TSSection> section);

    // An accepted update always replaces the section (an empty one when the dictionary has none).
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeSection; }
    // The section's tile image.
    std::shared_ptr<TSRemoteImage> contentImage() const override;
    // The section's row title, else its display title.
    QString contentTitle() const override;
    QString description() const override;

    std::shared_ptr<TSSection> section() const { return section_; }
    void setSection(std::shared_ptr<TSSection> section) { section_ = std::move(section); }

private:
    std::shared_ptr<TSSection> section_;
};
