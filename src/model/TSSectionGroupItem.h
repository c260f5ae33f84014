#pragma once

#include "model/TSItem.h"

#include <memory>

class TSSectionGroup;

// A section group (a pagebox of sections) wrapped as an item so that the page builders and item
// views treat it like a story. Made on the device, never read from a feed; its remote identifier
// follows the group, and with it its equality.
class TSSectionGroupItem : public TSItem {
public:
    inline static const QString kItemTypeSectionGroup = QStringLiteral("sectionGroup");

    TSSectionGroupItem();

    // Always a TSSectionGroupItem, whichever class asks.
    static std::shared_ptr<TSSectionGroupItem> itemWithSectionGroup(std::shared_ptr<TSSectionGroup> group);

    // Such items cannot be shared as links.
    bool defaultCanShareLink() const override { return false; }
    QString itemTypeString() const override { return kItemTypeSectionGroup; }
    QString description() const override;

    std::shared_ptr<TSSectionGroup> sectionGroup() const { return sectionGroup_; }
    // A different group (by identity) is stored and gives the item its remote identifier.
    void setSectionGroup(std::shared_ptr<TSSectionGroup> group);
    // The group's identifier.
    virtual QString defaultRemoteIdentifier() const;

private:
    std::shared_ptr<TSSectionGroup> sectionGroup_;
};
