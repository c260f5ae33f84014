/*
 * Adds to a section what a link needs: its kind, its target kind, a source URL and the text range
 * it refers to. Dictionaries, archives and show-section URLs carry these fields, and the two kinds
 * travel as strings that the tables below turn into numbers. The URL form wraps the dictionary
 * form in escaped JSON, and reading it back puts the JSON through a strict check before a link is
 * built. Copying also goes through the dictionary form, so a new field has to be added to both its
 * writer and its reader.
 */
#include "model/TSSectionLink.h"

#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/URLUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <QtCore/QUrl>

#include <array>

using platform::Value;

namespace {

// A string's position is the number stored in the link, and kTypeNames is indexed by the same
// number. Entries in the two tables must therefore keep the same order; the target tables are
// paired likewise.
const std::array<const char*, 7> kTypeStrings
    = { nullptr, "author", "link", "textLink", "magazine", "contentSource", "topic" };
const std::array<const char*, 6> kTargetStrings
    = { nullptr, "user", "list", "tag", "location", "contributor" };
const std::array<const char*, 7> kTypeNames = { "kTSSectionLinkTypeNone", "kTSSectionLinkTypeAuthor",
    "kTSSectionLinkTypeFullItem", "kTSSectionLinkTypeText", "kTSSectionLinkTypeMagazine",
    "kTSSectionLinkTypeContentSource", "kTSSectionLinkTypeTopic" };
const std::array<const char*, 6> kTargetNames = { "kTSSectionLinkTargetTypeNone",
    "kTSSectionLinkTargetTypeUser", "kTSSectionLinkTargetTypeList", "kTSSectionLinkTargetTypeHashtag",
    "kTSSectionLinkTargetTypeLocation", "kTSSectionLinkTargetTypeContributor" };

// The search starts at 1, past the null entry, which leaves 0 to mean "no match". The comparison
// is case-sensitive: "magazine" gives 4, "Magazine" gives 0.
template <std::size_t N> std::int32_t indexOf(const std::array<const char*, N>& table, const QString& string)
{
    for (std::size_t i = 1; i < N; ++i)
        if (string == QLatin1String(table[i]))
            return static_cast<std::int32_t>(i);
    return 0;
}

template <std::size_t N> QString entry(const std::array<const char*, N>& table, std::int32_t index)
{
    // Index 0 is refused together with negative and too large ones, so the null entry is not read.
    // In the type table, 3 gives "textLink", while 0 and 7 give an empty string.
    if (index <= 0 || static_cast<std::size_t>(index) >= N)
        return QString();
    return QString::fromLatin1(table[static_cast<std::size_t>(index)]);
}

const QString kSectionLinkType = QStringLiteral("type");
const QString kLinkType = QStringLiteral("linkType");
const QString kSourceURL = QStringLiteral("sourceURL");
const QString kReferringText = QStringLiteral("referringText");
const QString kReferringTextLoc = QStringLiteral("referringTextLoc");
const QString kSectionLinkJSON = QStringLiteral("sectionLinkJSON");

// The range as the two numbers the forms hold; nothing when no range is known.
Value rangeValue(platform::Range range)
{
    if (range.isNotFound())
        return Value();
    return Value::Array { Value(static_cast<std::uint64_t>(range.location)),
        Value(static_cast<std::uint64_t>(range.length)) }
        .build();
}

// Any page can open the program's show-section URL, so the link it carries is taken only when it
// looks like one the program wrote: an identifier, known link kinds, and each field of its kind.
constexpr qsizetype kMaximumLinkJSONLength = 64 * 1024;

bool isTextOrNumber(const Value& v)
{
    return v.isString() || v.isNumber();
}

// Only "remoteid" is required. Other fields may be missing, but one that is present with the wrong
// form rejects the whole dictionary instead of being dropped.
bool isWellFormedLinkDictionary(const Value& d)
{
    if (!d.isDictionary())
        return false;
    const Value identifier = d.value(QStringLiteral("remoteid"));
    // A number of any value will do as the identifier; a string must not be empty.
    if (!isTextOrNumber(identifier) || (identifier.isString() && identifier.toString().isEmpty()))
        return false;
    // Stricter than updateWithDictionary: an unknown string such as "video" maps to 0 and is
    // refused here, whereas the update ignores it and keeps the kind it has.
    if (d.contains(kSectionLinkType)
        && (!d.value(kSectionLinkType).isString()
            || TSSectionLink::sourceTypeForString(d.value(kSectionLinkType).toString()) == 0))
        return false;
    if (d.contains(kLinkType)
        && (!d.value(kLinkType).isString()
            || TSSectionLink::targetTypeForTargetForString(d.value(kLinkType).toString()) == 0))
        return false;
    for (const char* key : { "sourceURL", "referringText", "title", "sectionTitle", "service", "username",
             "userID", "description", "imageURL" }) {
        const Value v = d.value(QString::fromLatin1(key));
        if (v.isValid() && !isTextOrNumber(v))
            return false;
    }
    if (d.contains(QStringLiteral("image")) && !d.value(QStringLiteral("image")).isDictionary())
        return false;
    if (d.contains(kReferringTextLoc)) {
        const Value range = d.value(kReferringTextLoc);
        if (!range.isArray() || range.size() != 2)
            return false;
        // Both numbers must be integers from 0 to NotFound inclusive: [5, 3] passes, [-1, 3] and
        // [1.5, 3] do not.
        for (const Value& n : range.elements())
            if (!n.isInteger() || n.toInt64() < 0 || n.toInt64() > platform::NotFound)
                return false;
    }
    return true;
}

} // namespace

std::int32_t TSSectionLink::sourceTypeForString(const QString& string)
{
    return indexOf(kTypeStrings, string);
}

std::int32_t TSSectionLink::targetTypeForTargetForString(const QString& string)
{
    return indexOf(kTargetStrings, string);
}

QString TSSectionLink::stringForSourceType(std::int32_t type)
{
    return entry(kTypeStrings, type);
}

QString TSSectionLink::stringForTargetType(std::int32_t type)
{
    return entry(kTargetStrings, type);
}

// Merges into the present state: a link field whose key is absent keeps its value. The base goes
// first so that the link's readings of shared keys, such as the title, have the last word.
void TSSectionLink::updateWithDictionary(const Value& dictionary)
{
    TSSection::updateWithDictionary(dictionary);
    if (!dictionary.isDictionary())
        return;
    const Value& d = dictionary;
    // An unknown string yields 0 and is ignored, so a link already of kind "topic" stays one.
    if (d.contains(kSectionLinkType))
        if (const std::int32_t type = sourceTypeForString(stringForKey(d, kSectionLinkType)); type != 0)
            type_ = type;
    if (d.contains(kLinkType))
        if (const std::int32_t type = targetTypeForTargetForString(stringForKey(d, kLinkType)); type != 0)
            targetType_ = type;
    // The presence of the key decides, not its content, so an empty string can replace an earlier
    // URL.
    if (d.contains(kSourceURL))
        sourceURLString_ = stringForKey(d, kSourceURL);
    if (d.contains(kReferringText))
        referringText_ = stringForKey(d, kReferringText);
    // [12, 4] becomes location 12 and length 4. A value that is not a two-element array leaves the
    // earlier range in place.
    if (const Value location = d.value(kReferringTextLoc); location.isArray() && location.size() == 2)
        referringTextRange_ = platform::Range(location.at(0).toInt64(), location.at(1).toInt64());
    readRemoteIdentifier(d);
    // For a link, the plain title names it, whatever "sectionTitle" holds.
    if (d.contains(QStringLiteral("title")))
        setDisplayName(stringForKey(d, QStringLiteral("title")));
    if (d.contains(QStringLiteral("service")))
        setServiceName(stringForKey(d, QStringLiteral("service")));
    // Here, in the author step below, in canFollow and in authoredItem, author() is used without a
    // null test, so it has to keep returning an object.
    if (d.contains(QStringLiteral("username")))
        author()->setUsername(stringForKey(d, QStringLiteral("username")));
    if (d.contains(QStringLiteral("userID")))
        author()->setIdentifier(stringForKey(d, QStringLiteral("userID")));
    if (d.contains(QStringLiteral("description")))
        setSummary(stringForKey(d, QStringLiteral("description")));
    if (d.contains(QStringLiteral("canAddToTessary")))
        setCanAddToTessary(boolForKey(d, QStringLiteral("canAddToTessary")));
    // "image" takes precedence whenever its key is present. If its value is not a dictionary, the
    // section image is cleared and "imageURL" is not consulted.
    if (d.contains(QStringLiteral("image"))) {
        const Value image = d.value(QStringLiteral("image"));
        setSectionImage(image.isDictionary() ? TSImageReference::remoteImageFromDictionary(image) : nullptr);
    } else if (d.contains(QStringLiteral("imageURL"))) {
        setSectionImage(
            TSImageReference::remoteAvatarImageForURLString(stringForKey(d, QStringLiteral("imageURL"))));
    }
    // Has to come last, because it copies the name, image and summary set above. It fills gaps
    // only: with title "Ann", a nameless author becomes "Ann", but one already named keeps its
    // name. The test is on the stored kind, so an update without "type" also does this for an
    // author link.
    if (type_ == kTSSectionLinkTypeAuthor) {
        const auto linkAuthor = author();
        if (linkAuthor->displayName().isEmpty())
            linkAuthor->setDisplayName(displayName());
        if (!linkAuthor->image())
            linkAuthor->setImage(sectionImage());
        if (linkAuthor->descriptionText().isEmpty())
            linkAuthor->setDescriptionText(summary());
        if (feedType().isEmpty())
            setFeedType(QStringLiteral("profile"));
    }
}

Value TSSectionLink::dictionaryValue() const
{
    // The link's fields are laid over the section's own dictionary. copy and showSectionURLString
    // both start from this result, so a link field left out here is lost in both.
    Value::Dictionary out(TSSection::dictionaryValue());
    setObjectWithNonZeroLength(out, typeString(), kSectionLinkType);
    setObjectWithNonZeroLength(out, targetTypeString(), kLinkType);
    setObjectWithNonZeroLength(out, sourceURLString_, kSourceURL);
    setObjectWithNonZeroLength(out, referringText_, kReferringText);
    setObjectOrNil(out, rangeValue(referringTextRange_), kReferringTextLoc);
    return std::move(out).build();
}

// Kinds are archived as strings, so an archive depends on the words in the tables and not on their
// positions. Empty strings and unknown ranges are not written; initWithCoder takes their absence
// as "none".
void TSSectionLink::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    TSSection::encodeWithCoder(coder);
    const auto put = [&](const QString& value, const QString& key) {
        if (!value.isEmpty())
            coder.encodeString(value, key);
    };
    put(typeString(), kSectionLinkType);
    put(targetTypeString(), kLinkType);
    put(sourceURLString_, kSourceURL);
    put(referringText_, kReferringText);
    if (const Value range = rangeValue(referringTextRange_); range.isValid())
        coder.encodeValue(range, kReferringTextLoc);
}

bool TSSectionLink::initWithCoder(platform::KeyedUnarchiver& coder)
{
    if (!TSSection::initWithCoder(coder))
        return false;
    // Unlike updateWithDictionary, decoding replaces each of the link's fields. The range is reset
    // first because the code below assigns it only when a two-element array was stored.
    referringTextRange_ = platform::Range::notFound();
    const QString type = coder.decodeString(kSectionLinkType);
    // A missing kind and an unknown one both end without a known kind: the first is set to none,
    // the second becomes 0 through the table search.
    type_ = type.isEmpty() ? kTSSectionLinkTypeNone : sourceTypeForString(type);
    const QString target = coder.decodeString(kLinkType);
    targetType_ = target.isEmpty() ? kTSSectionLinkTargetTypeNone : targetTypeForTargetForString(target);
    sourceURLString_ = coder.decodeString(kSourceURL);
    referringText_ = coder.decodeString(kReferringText);
    if (const Value location = coder.decodeValue(kReferringTextLoc);
        location.isArray() && location.size() == 2)
        referringTextRange_ = platform::Range(location.at(0).toInt64(), location.at(1).toInt64());
    return true;
}

std::shared_ptr<TSSectionLink> TSSectionLink::copy() const
{
    // The copy carries what the dictionary form holds; state kept outside that form does not come
    // along.
    return createWithDictionary<TSSectionLink>(dictionaryValue());
}

bool TSSectionLink::canFollow() const
{
    // The target kind decides, not the link's type. A "user" target with only a username or only
    // an identifier can be followed; a "list" target cannot, even with both.
    if (targetType_ != kTSSectionLinkTargetTypeUser)
        return false;
    const auto linkAuthor = author();
    return !linkAuthor->username().isEmpty() || !linkAuthor->identifier().isEmpty();
}

std::shared_ptr<TSItem> TSSectionLink::authoredItem() const
{
    // Changing the kind on a copy leaves this link as it was.
    auto link = copy();
    link->setType(kTSSectionLinkTypeAuthor);
    auto item = std::make_shared<TSItem>();
    item->setSectionLinks({ link });
    item->setServiceName(link->serviceName());
    auto itemAuthor = std::make_shared<TSAuthor>();
    // Name and image are taken from the link, username and identifier from its author. The link's
    // author may have no name of its own, since updateWithDictionary fills that in only for author
    // links.
    itemAuthor->setDisplayName(link->displayName());
    itemAuthor->setUsername(link->author()->username());
    itemAuthor->setIdentifier(link->author()->identifier());
    itemAuthor->setSourceURLString(link->sourceURLString());
    itemAuthor->setImage(link->sectionImage());
    item->setAuthor(std::move(itemAuthor));
    return item;
}

QString TSSectionLink::showSectionURLString() const
{
    // Both parts are escaped completely: the identifier and the JSON come from the service and must
    // not change where the link leads or what its query says.
    const QByteArray escapedIdentifier = QUrl::toPercentEncoding(identifier());
    // Escaping turns "&" into "%26" and "=" into "%3D", so the JSON stays a single query value.
    // The result is plain ASCII, which fromLatin1 converts without loss.
    const QByteArray json = QUrl::toPercentEncoding(ts_jsonString(dictionaryValue()));
    // All five parts go into one arg call on purpose. Chained calls would scan text already
    // inserted, and a sequence such as "%2" in the escaped identifier would be taken for a place
    // marker.
    return QStringLiteral("%1://%2/%3?%4=%5")
        .arg(QStringLiteral("tessary"), QStringLiteral("showSection"), QString::fromLatin1(escapedIdentifier),
            kSectionLinkJSON, QString::fromLatin1(json));
}

// Reads back what showSectionURLString writes. The identifier comes from "remoteid" in the JSON;
// the one in the URL's path is not looked at. A refusal at any step gives null.
std::shared_ptr<TSSectionLink> TSSectionLink::sectionLinkFromURL(const platform::URL& url)
{
    if (!url.isValid())
        return nullptr;
    // The query reader has already undone the escaping.
    const Value text = queryDictionary(url).value(kSectionLinkJSON);
    if (!text.isString())
        return nullptr;
    // Measured before parsing, so oversized text costs no parsing work. The limit is 65536 QString
    // units: exactly that many pass, one more is refused.
    if (text.toString().size() > kMaximumLinkJSONLength)
        return nullptr;
    const Value json = ts_objectFromJSON(text.toString());
    // Also covers text that parsed to something other than a dictionary, such as an array, since
    // the check begins with the type.
    if (!isWellFormedLinkDictionary(json))
        return nullptr;
    return createWithDictionary<TSSectionLink>(json);
}

QString TSSectionLink::description() const
{
    // Indexes the table directly instead of using entry, because 0 has a name worth printing here.
    // Kind 2 shows as "kTSSectionLinkTypeFullItem", although its string form is "link".
    const QString typeName = type_ >= 0 && static_cast<std::size_t>(type_) < kTypeNames.size()
        ? QString::fromLatin1(kTypeNames[static_cast<std::size_t>(type_)])
        : QStringLiteral("Unkown TSSectionLinkType");
    const QString targetName = targetType_ >= 0 && static_cast<std::size_t>(targetType_) < kTargetNames.size()
        ? QString::fromLatin1(kTargetNames[static_cast<std::size_t>(targetType_)])
        : QStringLiteral("Unknown TSSectionLinkTargetType");
    const QString range = referringTextRange_.isNotFound()
        ? QStringLiteral("{NotFound, 0}")
        : QStringLiteral("{%1, %2}").arg(referringTextRange_.location).arg(referringTextRange_.length);
    // One arg call again, so a "%1" inside the referring text or the URL is printed as it stands.
    return TSSection::description()
        + QStringLiteral(
            " type = %1; targetType = %2; sourceURLString = %3; referringText = %4; referringTextRange = %5;")
              .arg(typeName, targetName, sourceURLString_, referringText_, range);
}
