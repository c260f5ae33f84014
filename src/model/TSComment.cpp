/*
 * Builds comments from service dictionaries or as local drafts, and compares them by content. Once
 * a comment has a posted date and an author identifier, equality and hash both use date, author
 * and text; before that both fall back to TSItem. The two must change together, or equal comments
 * would get different hashes.
 */
#include "model/TSComment.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSSectionLink.h"
#include "model/TSSocialDrafts.h"

#include <QtCore/QHash>

using platform::Value;

namespace {
const QString kCommentType = QStringLiteral("type");
const QString kText = QStringLiteral("text");
} // namespace

std::shared_ptr<TSComment> TSComment::commentFromDictionary(const Value& dictionary)
{
    // The result of the update is not passed on, so the caller gets a comment, never null, even
    // for a dictionary that TSItem refuses.
    auto comment = std::make_shared<TSComment>();
    comment->tryUpdateFromDictionary(dictionary);
    return comment;
}

std::shared_ptr<TSComment> TSComment::commentForItem(const TSItem& item,
    const std::shared_ptr<TSCurrentUser>& user, const QString& text,
    const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks)
{
    auto comment = std::make_shared<TSComment>();
    // The account is looked up from the item and the user, and the draft's author side is filled
    // from it; text, links and the draft mark follow.
    TSFillDraftSocialItem(*comment, TSAccountForSocialAction(item, user));
    comment->setText(text);
    comment->setSectionLinks(sectionLinks);
    comment->setIsDraft(true);
    return comment;
}

bool TSComment::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    text_ = safeObjectForKey(dictionary, kText).toString();
    return true;
}

Value::Dictionary TSComment::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kCommentType, kTSItemTypeComment);
    if (!text_.isNull())
        dictionary.set(kText, text_);
    return dictionary;
}

bool TSComment::hasContentKey() const
{
    return postedDate().has_value() && !authorID().isEmpty();
}

bool TSComment::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* comment = dynamic_cast<const TSComment*>(&other);
    if (!comment)
        return false;
    // A comment with the key never equals one without it, since their hashes come from different
    // data.
    if (hasContentKey() || comment->hasContentKey())
        return hasContentKey() && comment->hasContentKey() && postedDate() == comment->postedDate()
            && authorID() == comment->authorID() && text_ == comment->text_;
    return TSItem::isEqual(other);
}

std::size_t TSComment::hash() const
{
    // Setting the text changes this hash, so do not alter such a comment while it sits in a hashed
    // container.
    if (hasContentKey())
        return qHash(postedDate()->timeIntervalSince1970()) ^ qHash(authorID()) ^ qHash(text_);
    return TSItem::hash();
}
