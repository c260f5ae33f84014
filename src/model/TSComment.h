#pragma once

#include "model/TSItem.h"

#include <memory>
#include <vector>

class TSCurrentUser;
class TSSectionLink;

// A comment on an item. A comment is identified by who wrote what when, so the user's draft and
// the same comment delivered again compare equal.
class TSComment : public TSItem {
public:
    // A new comment read from the dictionary (built without the factory).
    static std::shared_ptr<TSComment> commentFromDictionary(const platform::Value& dictionary);
    // A new draft comment by the user's account on the item's social service, with the links of the
    // people it mentions.
    static std::shared_ptr<TSComment> commentForItem(const TSItem& item,
        const std::shared_ptr<TSCurrentUser>& user, const QString& text,
        const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeComment; }
    TSItemKind itemKind() const override { return TSItemKind::Comment; }
    QString contentText() const override { return text_; }

    // Equal when both have the same posted date, author identifier and text; a comment missing its
    // date or author compares by remote identifier. The hash follows the same key.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

private:
    bool hasContentKey() const;

    QString text_;
};
