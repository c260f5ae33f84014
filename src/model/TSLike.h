#pragma once

#include "model/TSItem.h"

#include <memory>

class TSCurrentUser;

// One person's like of an item, delivered as "like" or "star". A like is identified by who liked
// on which service, so the same like delivered twice (or the user's own draft and the server's
// confirmation) compares equal.
class TSLike : public TSItem {
public:
    // The one like without an author, shared by every anonymous-like dictionary read outside the
    // factory. Lives for the process.
    static std::shared_ptr<TSLike> anonymousLike();
    // {"type": "like"}.
    static platform::Value anonymousLikeDictionary();
    // The anonymous-like dictionary itself, or one whose author keys ("authorDisplayName",
    // "authorUsername", "userid") hold no non-empty string.
    static bool isAnonymousLikeDictionary(const platform::Value& dictionary);
    // The shared anonymous like for an anonymous-like dictionary, else a new like read from it.
    static std::shared_ptr<TSLike> likeFromDictionary(const platform::Value& dictionary);
    // A new draft like by the user's account on the item's social service (no author without one).
    static std::shared_ptr<TSLike> likeForItem(
        const TSItem& item, const std::shared_ptr<TSCurrentUser>& user);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeLike; }
    TSItemKind itemKind() const override { return TSItemKind::Like; }

    // Equal when both name the same service and author; a like missing either compares by remote
    // identifier. The hash follows the same key, so equal likes always hash alike.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    // An amount the server may attach; kept as sent.
    platform::Value amount() const { return amount_; }
    void setAmount(const platform::Value& amount) { amount_ = amount; }

private:
    bool hasAuthorKey() const;

    platform::Value amount_;
};
