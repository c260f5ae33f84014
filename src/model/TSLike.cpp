/*
 * Reads likes from dictionaries, makes the user's own draft likes, and writes and compares both.
 * Reading through likeFromDictionary ends either in one shared like without an author or in a new
 * object filled by tryUpdateFromDictionary. Equality and hash branch on the same test,
 * hasAuthorKey, so a change to one needs the same change in the other.
 */
#include "model/TSLike.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSAuthor.h"
#include "model/TSSectionLink.h"
#include "model/TSSocialDrafts.h"
#include "model/TSUserAccount.h"
#include "platform/base/LastingKeys.h"

#include <QtCore/QHash>

using platform::Value;

namespace {
const QString kAmount = platform::LastingKeys::key("amount");
const QString kLikeType = platform::LastingKeys::key("type");
} // namespace

std::shared_ptr<TSLike> TSLike::anonymousLike()
{
    // Created on first use and handed out by pointer, so a change made through one holder shows up
    // for every other holder.
    static const std::shared_ptr<TSLike> like = std::make_shared<TSLike>();
    return like;
}

Value TSLike::anonymousLikeDictionary()
{
    static const Value dictionary = Value::Dictionary { { kLikeType, kTSItemTypeLike } };
    return dictionary;
}

bool TSLike::isAnonymousLikeDictionary(const Value& dictionary)
{
    // The exact anonymous form is settled here without looking up the author keys.
    if (dictionary == anonymousLikeDictionary())
        return true;
    // Only a non-empty string names an author; a number or null under these keys does not.
    for (const char* key : { "authorDisplayName", "authorUsername", "userid" }) {
        const Value value = safeObjectForKey(dictionary, QString::fromLatin1(key));
        if (value.isString() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

std::shared_ptr<TSLike> TSLike::likeFromDictionary(const Value& dictionary)
{
    if (isAnonymousLikeDictionary(dictionary))
        return anonymousLike();
    auto like = std::make_shared<TSLike>();
    like->tryUpdateFromDictionary(dictionary);
    return like;
}

std::shared_ptr<TSLike> TSLike::likeForItem(const TSItem& item, const std::shared_ptr<TSCurrentUser>& user)
{
    const auto account = TSAccountForSocialAction(item, user);
    auto like = std::make_shared<TSLike>();
    // Must run before the link is built: the author and service name copied into the link below
    // are read back from the like.
    TSFillDraftSocialItem(*like, account);

    // The liker's own link, so that the like's author can be opened like any other author.
    auto link = std::make_shared<TSSectionLink>();
    link->setType(kTSSectionLinkTypeAuthor);
    link->setTargetType(kTSSectionLinkTargetTypeUser);
    const auto author = like->author();
    link->setSectionImage(author ? author->image() : nullptr);
    link->setDisplayName(author ? author->displayName() : QString());
    // The link gets a copy, so it does not share the like's own author object.
    link->setAuthor(author ? author->copy() : nullptr);
    link->setSummary(account ? account->summary() : QString());
    link->setServiceName(like->serviceName());
    link->setCanAddToTessary(false);
    like->setSectionLinks({ link });

    like->setIsDraft(true);
    return like;
}

bool TSLike::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // Assigned on every accepted read, so a refresh replaces the earlier amount. When the base
    // refuses the dictionary, the amount stays as it was.
    amount_ = safeObjectForKey(dictionary, kAmount);
    return true;
}

Value::Dictionary TSLike::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    // Compares identity, not content: only the shared object is written in the short form, which
    // likeFromDictionary turns back into that same object.
    if (this == anonymousLike().get())
        return Value::Dictionary(anonymousLikeDictionary());
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kLikeType, kTSItemTypeLike);
    setObjectOrNil(dictionary, amount_, kAmount);
    return dictionary;
}

bool TSLike::hasAuthorKey() const
{
    return !serviceName().isEmpty() && !authorID().isEmpty();
}

bool TSLike::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* like = dynamic_cast<const TSLike*>(&other);
    if (!like)
        return false;
    // Once either like has a full key, the key alone decides. A like with service and author
    // therefore never equals one lacking either of them, even if their remote identifiers match.
    if (hasAuthorKey() || like->hasAuthorKey())
        return hasAuthorKey() && like->hasAuthorKey() && serviceName() == like->serviceName()
            && authorID() == like->authorID();
    return TSItem::isEqual(other);
}

std::size_t TSLike::hash() const
{
    if (hasAuthorKey())
        return qHash(serviceName()) ^ qHash(authorID());
    return TSItem::hash();
}
