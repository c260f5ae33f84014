/*
 * Reads authors from the flat keys of item and section dictionaries, writes them back, and
 * archives them under a separate set of keys. The reading paths meet in one place: findValues, or
 * a caller that walked the dictionary itself, fills a FoundValues, holdsAuthor decides whether
 * there is an author at all, and updateWithFoundValues copies the values into the fields. Copying
 * an author goes through the written dictionary, so a field left out of dictionaryValue or of the
 * reader is lost in a copy. Equality and hash rest on the identifier alone.
 */
#include "model/TSAuthor.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSImageReference.h"
#include "model/TSUserAccount.h"
#include "platform/base/Bundle.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QFileInfo>

#include <functional>

namespace {

const QString kUserID = platform::LastingKeys::key("userid");
const QString kAuthorUsername = platform::LastingKeys::key("authorUsername");
const QString kAuthorDisplayName = platform::LastingKeys::key("authorDisplayName");
const QString kAuthorURL = platform::LastingKeys::key("authorURL");
const QString kAuthorDescription = platform::LastingKeys::key("authorDescription");
const QString kAuthorRemoteid = platform::LastingKeys::key("authorRemoteid");
const QString kAuthorImage = platform::LastingKeys::key("authorImage");
const QString kIsFollowingAuthor = platform::LastingKeys::key("isFollowingAuthor");
const QString kAuthorImageURL = platform::LastingKeys::key("authorImageURL");

} // namespace

// Leaves out authorRemoteid, which is read into an author but does not prove that there is one: a
// dictionary with that key alone yields no author. holdsAuthor tests the same eight values by
// field, so a change here has to be made there too.
const QStringList& TSAuthor::authorJSONKeys()
{
    static const QStringList keys = { kUserID, kAuthorUsername, kAuthorDisplayName, kAuthorURL,
        kAuthorDescription, kAuthorImage, kIsFollowingAuthor, kAuthorImageURL };
    return keys;
}

// The order is a contract with callers that fill FoundValues by position: index 0 is userID, index
// 5 remoteID and index 8 imageURL. Move a key here only together with its field in the struct.
const std::array<QString, 9>& TSAuthor::foundValueKeys()
{
    static const std::array<QString, 9> keys = { kUserID, kAuthorUsername, kAuthorDisplayName, kAuthorURL,
        kAuthorDescription, kAuthorRemoteid, kAuthorImage, kIsFollowingAuthor, kAuthorImageURL };
    return keys;
}

// The result points at values inside the dictionary and owns nothing, so use it only while that
// dictionary lives unchanged. For a value that is not a dictionary all pointers stay null, which
// the other methods read as "no author".
TSAuthor::FoundValues TSAuthor::findValues(const platform::Value& dictionary)
{
    FoundValues found;
    if (!dictionary.isDictionary())
        return found;
    found.userID = dictionary.find(kUserID);
    found.username = dictionary.find(kAuthorUsername);
    found.displayName = dictionary.find(kAuthorDisplayName);
    found.url = dictionary.find(kAuthorURL);
    found.description = dictionary.find(kAuthorDescription);
    found.remoteID = dictionary.find(kAuthorRemoteid);
    found.image = dictionary.find(kAuthorImage);
    found.isFollowing = dictionary.find(kIsFollowingAuthor);
    found.imageURL = dictionary.find(kAuthorImageURL);
    return found;
}

// Whether a key of authorJSONKeys() has a value other than JSON null.
bool TSAuthor::holdsAuthor(const FoundValues& found)
{
    // remoteID is missing from this list on purpose, to match authorJSONKeys(). A follow flag of
    // false still counts, since only absence and JSON null are passed over.
    for (const platform::Value* value : { found.userID, found.username, found.displayName, found.url,
             found.description, found.image, found.isFollowing, found.imageURL })
        if (value && !value->isNull())
            return true;
    return false;
}

bool TSAuthor::shouldCreateAuthorFromDictionary(const platform::Value& dictionary)
{
    return holdsAuthor(findValues(dictionary));
}

std::shared_ptr<TSAuthor> TSAuthor::authorFromDictionary(const platform::Value& dictionary)
{
    return authorFromFoundValues(dictionary, findValues(dictionary));
}

// Needs both arguments to belong together: found must have been taken from this very dictionary,
// because some values are looked up in it again by key.
std::shared_ptr<TSAuthor> TSAuthor::authorFromFoundValues(
    const platform::Value& dictionary, const FoundValues& found)
{
    if (!dictionary.isDictionary() || !holdsAuthor(found))
        return nullptr;
    auto author = std::make_shared<TSAuthor>();
    author->updateWithFoundValues(dictionary, found);
    return author;
}

std::shared_ptr<TSAuthor> TSAuthor::authorFromAccount(const std::shared_ptr<TSUserAccount>& account)
{
    // The account's data goes straight into the fields, with no dictionary between. The
    // description, the feed identifier and the follow flag keep their defaults, as nothing here
    // sets them.
    if (!account)
        return nullptr;
    auto author = std::make_shared<TSAuthor>();
    author->identifier_ = account->userID();
    author->username_ = account->screenName();
    author->displayName_ = account->fullName();
    author->sourceURLString_ = account->profileURLString();
    author->image_ = account->profileImage();
    return author;
}

// Unlike authorFromDictionary, this does not ask holdsAuthor first: a dictionary with only
// authorRemoteid creates no author but does update the feed identifier of an existing one.
void TSAuthor::updateWithDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    updateWithFoundValues(dictionary, findValues(dictionary));
}

void TSAuthor::updateWithFoundValues(const platform::Value& dictionary, const FoundValues& found)
{
    // Assigned from the text in place: a conditional of the text and stringForKey's answer would
    // copy the text into a temporary first, counting it up and down once more.
    const auto readString = [&](const platform::Value* value, const QString& key, QString& field) {
        // An absent key leaves the field as it was, so a partial dictionary refreshes only what it
        // carries.
        if (!value)
            return;
        // Text is taken directly. A value of another kind, JSON null included, goes through
        // stringForKey, and its answer replaces the field.
        if (value->isString())
            field = value->stringRef();
        else
            field = stringForKey(dictionary, key);
    };
    readString(found.userID, kUserID, identifier_);
    readString(found.username, kAuthorUsername, username_);
    readString(found.displayName, kAuthorDisplayName, displayName_);
    readString(found.url, kAuthorURL, sourceURLString_);
    readString(found.description, kAuthorDescription, descriptionText_);
    readString(found.remoteID, kAuthorRemoteid, feedIdentifier_);
    if (found.isFollowing)
        followedByCurrentUser_ = boolForKey(dictionary, kIsFollowingAuthor);
    // The key authorImage wins over authorImageURL by being present, whatever its value. A
    // dictionary there gives the image, and anything else clears it without a look at the address.
    // With authorImageURL alone the image is built from that address, and with neither key the
    // current image stays.
    if (found.image) {
        image_ = found.image->isDictionary() ? TSImageReference::remoteImageFromDictionary(*found.image)
                                             : nullptr;
    } else if (found.imageURL) {
        image_ = TSImageReference::remoteAvatarImageForURLString(stringForKey(dictionary, kAuthorImageURL));
    }
}

// Empty texts are left out, so a reader cannot tell an empty field from an unset one. The image is
// written as a dictionary under authorImage, even if it was first read from authorImageURL.
platform::Value TSAuthor::dictionaryValue() const
{
    platform::Value::Dictionary out;
    setObjectWithNonZeroLength(out, identifier_, kUserID);
    setObjectWithNonZeroLength(out, username_, kAuthorUsername);
    setObjectWithNonZeroLength(out, displayName_, kAuthorDisplayName);
    setObjectWithNonZeroLength(out, sourceURLString_, kAuthorURL);
    setObjectWithNonZeroLength(out, descriptionText_, kAuthorDescription);
    setObjectWithNonZeroLength(out, feedIdentifier_, kAuthorRemoteid);
    setObjectOrNil(out, TSImageReference::dictionaryOf(image_), kAuthorImage);
    setBool(out, followedByCurrentUser_, kIsFollowingAuthor);
    return std::move(out).build();
}

// These key names are the archive's own and differ from the dictionary keys, for example
// "identifier" here and "userid" there. initWithCoder must use the same names, and a renamed key
// would no longer find the data in existing archives.
void TSAuthor::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    const auto encodeNonEmpty = [&](const QString& value, const QString& key) {
        if (!value.isEmpty())
            coder.encodeString(value, key);
    };
    encodeNonEmpty(identifier_, QStringLiteral("identifier"));
    encodeNonEmpty(username_, QStringLiteral("username"));
    encodeNonEmpty(displayName_, QStringLiteral("displayName"));
    encodeNonEmpty(sourceURLString_, QStringLiteral("sourceURL"));
    encodeNonEmpty(descriptionText_, QStringLiteral("descriptionText"));
    // An image's dictionary comes from the service; only property-list data can be archived.
    if (const platform::Value image = TSImageReference::dictionaryOf(image_);
        platform::PropertyList::isValidPropertyList(image))
        coder.encodeValue(image, QStringLiteral("image"));
    encodeNonEmpty(feedIdentifier_, QStringLiteral("feedIdentifier"));
    // The follow state is part of what the user's saved sections show after a restart.
    coder.encodeBool(followedByCurrentUser_, QStringLiteral("followedByCurrentUser"));
}

// Assigns every field, unlike updateWithDictionary, so nothing the object held before remains. It
// always reports success; an archive without some of the keys is not refused.
bool TSAuthor::initWithCoder(platform::KeyedUnarchiver& coder)
{
    identifier_ = coder.decodeString(QStringLiteral("identifier"));
    username_ = coder.decodeString(QStringLiteral("username"));
    displayName_ = coder.decodeString(QStringLiteral("displayName"));
    sourceURLString_ = coder.decodeString(QStringLiteral("sourceURL"));
    descriptionText_ = coder.decodeString(QStringLiteral("descriptionText"));
    const platform::Value image = coder.decodeValue(QStringLiteral("image"));
    // An archive without an image, as encodeWithCoder leaves when the image cannot be archived,
    // gives an author with a null image.
    image_ = image.isDictionary() ? TSImageReference::remoteImageFromDictionary(image) : nullptr;
    feedIdentifier_ = coder.decodeString(QStringLiteral("feedIdentifier"));
    followedByCurrentUser_ = coder.decodeBool(QStringLiteral("followedByCurrentUser"));
    return true;
}

// The image is rebuilt from its dictionary, so the copy does not share this author's image object.
// A copy of an author without an identifier is not equal to its source.
std::shared_ptr<TSAuthor> TSAuthor::copy() const
{
    return authorFromDictionary(dictionaryValue());
}

bool TSAuthor::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* author = dynamic_cast<const TSAuthor*>(&other);
    // The check for an empty identifier keeps two unidentified authors from matching. The other
    // fields may differ: equal authors can show different names or follow states.
    return author && !identifier_.isEmpty() && identifier_ == author->identifier_;
}

std::size_t TSAuthor::hash() const
{
    // Authors without an identifier equal only themselves; they may share this hash.
    return std::hash<QString>()(identifier_);
}

QString TSAuthor::description() const
{
    QString text = platform::Object::description();
    const auto add = [&](const char* label, const QString& value) {
        if (!value.isEmpty())
            text += QStringLiteral(" %1=%2").arg(QLatin1String(label), value);
    };
    add("authorID", identifier_);
    add("authorUsername", username_);
    add("authorDisplayName", displayName_);
    add("authorURL", sourceURLString_);
    add("authorDescription", descriptionText_);
    add("authorFeedID", feedIdentifier_);
    if (image_)
        text += QStringLiteral(" authorImage=%1").arg(image_->description());
    return text;
}

std::shared_ptr<platform::Image> TSAuthor::fallbackAuthorImage()
{
    // The static is set on the first call, and C++ lets only one thread run the initializer. A
    // null result is kept as well, so a missing bundle or resource is not tried again.
    static const std::shared_ptr<platform::Image> image = [] {
        const auto bundle = platform::Bundle::mainBundle();
        if (!bundle)
            return std::shared_ptr<platform::Image>();
        // Bundle lookup takes name and extension apart: "icon-profile.png" is split into
        // "icon-profile" and "png".
        const QFileInfo name(fallbackAuthorImageName());
        const QString path = bundle->pathForResource(name.completeBaseName(), name.suffix());
        return path.isEmpty() ? std::shared_ptr<platform::Image>()
                              : platform::Image::createWithContentsOfFile(path);
    }();
    return image;
}
