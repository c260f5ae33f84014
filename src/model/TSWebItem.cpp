/*
 * Turns a web item into a dictionary and back, on top of what TSItem reads and writes. The same
 * page keys serve both directions, so a key changed for reading must change for writing too, or
 * saved items lose that field when read back.
 */
#include "model/TSWebItem.h"

#include "foundation/DictionaryUtility.h"
#include "platform/base/Format.h"

using platform::Value;

namespace {
const QString kWebItemType = QStringLiteral("type");
const QString kURL = QStringLiteral("url");
const QString kInlineHTML = QStringLiteral("inlineHTML");
const QString kBaseURL = QStringLiteral("baseURL");
const QString kTranslucent = QStringLiteral("wantsTranslucentBackground");
} // namespace

std::shared_ptr<TSWebItem> TSWebItem::webItemFromDictionary(const Value& dictionary)
{
    return TSModelObject::createWithDictionary<TSWebItem>(dictionary);
}

bool TSWebItem::tryUpdateFromDictionary(const Value& dictionary)
{
    // A refusal by the base class leaves the page fields as they were.
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // Each page field is assigned from the dictionary, so an update replaces old values instead of
    // merging with them; a missing translucency key gives false.
    urlString_ = stringForKey(dictionary, kURL);
    htmlString_ = stringForKey(dictionary, kInlineHTML);
    baseURLString_ = stringForKey(dictionary, kBaseURL);
    wantsTranslucentBackground_ = boolForKey(dictionary, kTranslucent, false);
    return true;
}

Value::Dictionary TSWebItem::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kWebItemType, kTSItemTypeWeb);
    // Null strings are left out, while an empty but non-null string is still written.
    if (!urlString_.isNull())
        dictionary.set(kURL, urlString_);
    if (!htmlString_.isNull())
        dictionary.set(kInlineHTML, htmlString_);
    if (!baseURLString_.isNull())
        dictionary.set(kBaseURL, baseURLString_);
    setBool(dictionary, wantsTranslucentBackground_, kTranslucent);
    return dictionary;
}

QString TSWebItem::description() const
{
    return TSItem::description() + platform::format(" urlString = %@;", urlString_)
        + platform::format(" htmlString = %@;", htmlString_)
        + platform::format(" baseURLString = %@;", baseURLString_)
        + platform::format(" wantsTranslucentBackground = %@;",
            QString::fromLatin1(wantsTranslucentBackground_ ? "YES" : "NO"));
}
