#pragma once

#include "model/TSItem.h"

#include <memory>
#include <vector>

// An item of a feed that holds other items (an album, a franchise): a title, a text, the member
// items, the server's total count and its render hints. Each member's parentGroup points back at the
// group while it is a member.
class TSGroup : public TSItem {
public:
    TSGroup();

    // A new group read from the dictionary; null when it has no members.
    static std::shared_ptr<TSGroup> groupFromDictionary(const platform::Value& dictionary);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeGroup; }
    // The first member content image, in member order.
    std::shared_ptr<TSRemoteImage> contentImage() const override;
    QString title() const override { return title_; }

    // Groups with remote identifiers compare by class and identifier; groups without one (made on
    // the device) compare by their members, whatever their group class. The hash follows the same
    // key, so it stays put while members change on a group that has an identifier.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;

    void setTitle(const QString& title) { title_ = title; }
    // The server's kind of group, carried through as sent.
    platform::Value groupType() const { return groupType_; }
    void setGroupType(const platform::Value& type) { groupType_ = type; }
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    const std::vector<std::shared_ptr<TSItem>>& items() const { return items_; }
    // Detaches the old members, then attaches the new ones (a member in both ends attached).
    void setItems(std::vector<std::shared_ptr<TSItem>> items);
    // Appends (no duplicate test); null is ignored.
    void addItem(const std::shared_ptr<TSItem>& item);
    // Removes every member equal to the item and detaches the item.
    void removeItem(const std::shared_ptr<TSItem>& item);
    std::uint32_t totalCount() const { return totalCount_; }
    void setTotalCount(std::uint32_t count) { totalCount_ = count; }
    // A dictionary, or nil.
    platform::Value renderHints() const { return renderHints_; }
    void setRenderHints(const platform::Value& hints) { renderHints_ = hints; }

protected:
    // Whether two groups without identifiers compare by members; franchises never do.
    virtual bool comparesByMembers() const { return true; }
    // Builds T from the dictionary; null when it ends without members.
    template <typename T>
    static std::shared_ptr<T> groupOfClassFromDictionary(const platform::Value& dictionary)
    {
        auto group = std::make_shared<T>();
        group->initWithDictionary(dictionary);
        return group->items().empty() ? nullptr : group;
    }

private:
    QString title_;
    platform::Value groupType_;
    QString text_;
    std::vector<std::shared_ptr<TSItem>> items_;
    std::uint32_t totalCount_ = 0;
    platform::Value renderHints_;
};
