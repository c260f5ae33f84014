#include "model/TSSectionGroupItem.h"

#include "model/TSSectionGroup.h"
#include "platform/base/Format.h"

TSSectionGroupItem::TSSectionGroupItem()
{
    setCanShareLink(defaultCanShareLink());
}

std::shared_ptr<TSSectionGroupItem> TSSectionGroupItem::itemWithSectionGroup(std::shared_ptr<TSSectionGroup> group)
{
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(std::move(group));
    return item;
}

void TSSectionGroupItem::setSectionGroup(std::shared_ptr<TSSectionGroup> group)
{
    if (group == sectionGroup_)
        return;
    sectionGroup_ = std::move(group);
    setRemoteID(defaultRemoteIdentifier());
}

QString TSSectionGroupItem::defaultRemoteIdentifier() const
{
    return sectionGroup_ ? sectionGroup_->identifier() : QString();
}

QString TSSectionGroupItem::description() const
{
    return TSItem::description()
        + platform::format(" sectionGroup:%@;",
            sectionGroup_ ? platform::Value(std::static_pointer_cast<platform::Object>(sectionGroup_))
                          : platform::Value());
}
