#pragma once

#include "model/TSItem.h"

#include <memory>

class TSCurrentUser;

// A share of an item: someone passed it on ("share"), or it was shared with the user directly
// ("sharedwith", an original share). Shares compare as items do, by remote identifier.
class TSShare : public TSItem {
public:
    // A new share read from the dictionary (built without the factory).
    static std::shared_ptr<TSShare> shareFromDictionary(const platform::Value& dictionary);
    // A new draft share by the user's account on the item's social service.
    static std::shared_ptr<TSShare> shareForItem(
        const TSItem& item, const std::shared_ptr<TSCurrentUser>& user, const QString& text);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    // Writes "sharedwith" for an original share so that it reads back as one.
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeShare; }
    TSItemKind itemKind() const override { return TSItemKind::Share; }
    bool isOriginalShare() const override { return isOriginal_; }

    // What the sharer wrote.
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    // Made by one of the user's connections.
    bool isConnection() const { return isConnection_; }
    void setIsConnection(bool connection) { isConnection_ = connection; }
    // Shared with the user directly.
    bool isOriginal() const { return isOriginal_; }
    void setIsOriginal(bool original) { isOriginal_ = original; }

private:
    QString text_;
    bool isConnection_ = false;
    bool isOriginal_ = false;
};
