/*
 * Reads, writes and drafts shares on top of what the base item handles. Whether a share is
 * original travels in the type word alone: reading compares that word and writing picks it, so the
 * two must stay in step. Drafts get their author, service and time from the social draft helpers.
 */
#include "model/TSShare.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSSocialDrafts.h"

using platform::Value;

namespace {
const QString kShareType = QStringLiteral("type");
const QString kShareText = QStringLiteral("text");
const QString kConnection = QStringLiteral("connection");
} // namespace

std::shared_ptr<TSShare> TSShare::shareFromDictionary(const Value& dictionary)
{
    auto share = std::make_shared<TSShare>();
    // The share is returned whatever this read answers, so the caller never gets null.
    share->tryUpdateFromDictionary(dictionary);
    return share;
}

std::shared_ptr<TSShare> TSShare::shareForItem(
    const TSItem& item, const std::shared_ptr<TSCurrentUser>& user, const QString& text)
{
    auto share = std::make_shared<TSShare>();
    TSFillDraftSocialItem(*share, TSAccountForSocialAction(item, user));
    share->setText(text);
    share->setIsDraft(true);
    return share;
}

bool TSShare::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    text_ = safeObjectForKey(dictionary, kShareText).toString();
    isConnection_ = boolForKey(dictionary, kConnection, false);
    // A missing type or any other word makes the share non-original, even if an earlier read had
    // made it original.
    isOriginal_ = safeObjectForKey(dictionary, kShareType).toString() == kTSItemTypeSharedWith;
    return true;
}

Value::Dictionary TSShare::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    // The type is what marks a share as original, so an original share keeps it in the written
    // form; the type table maps both words to this class.
    dictionary.set(kShareType, isOriginal_ ? kTSItemTypeSharedWith : kTSItemTypeShare);
    // A null text is left out, while an empty one is written.
    if (!text_.isNull())
        dictionary.set(kShareText, text_);
    setBool(dictionary, isConnection_, kConnection);
    return dictionary;
}
