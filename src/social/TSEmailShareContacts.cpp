/*
 * Trims the service's friends answer to a small cache file, reads that file back and turns one
 * friend into a section usable as a recipient. The cache keeps the answer's own shape, a
 * dictionary with a "friends" list, so a reader can treat a fresh answer and a cached one alike.
 * Fields are read through one helper that accepts strings only.
 */
#include "social/TSEmailShareContacts.h"

#include "model/TSAuthor.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "user/TSUser.h"

namespace {

constexpr const char* kEmailShareContactFields[]
    = { "id", "email", "emhash", "username", "realname", "image" };

// An empty path stands for the user's own contacts file. Both the writer and the reader resolve it
// here, so they agree on the place.
QString emailShareContactsPath(const QString& path)
{
    return path.isEmpty() ? TSUser::contactsJSONPath() : path;
}

// A missing key and a value of another type both give a null string, so callers need only test for
// empty. An id sent as a number therefore counts as no id.
QString emailShareString(const platform::Value& dictionary, const char* key)
{
    const platform::Value value = dictionary.value(QString::fromLatin1(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

platform::Value TSEmailShareContacts::friendsForCache(const platform::Value& answer)
{
    platform::Value::Array friends;
    for (const platform::Value& entry : answer.value(QStringLiteral("friends")).elements()) {
        if (!entry.isDictionary())
            continue;
        platform::Value::Dictionary kept;
        for (const char* field : kEmailShareContactFields) {
            const QString value = emailShareString(entry, field);
            if (!value.isEmpty())
                kept.set(QString::fromLatin1(field), value);
        }
        // A friend with none of the fields still leaves an empty dictionary in the list;
        // sectionForFriendDictionary later answers null for it.
        friends.append(std::move(kept).build());
    }
    platform::Value::Dictionary out;
    out.set(QStringLiteral("friends"), std::move(friends).build());
    return std::move(out).build();
}

bool TSEmailShareContacts::writeFriendsAnswer(const platform::Value& answer, const QString& path)
{
    const QByteArray data = platform::JSON::write(friendsForCache(answer));
    if (data.isEmpty() || !platform::writePrivateFileAtomically(emailShareContactsPath(path), data)) {
        TS_LOG_ERROR(QStringLiteral("Error Saving contacts.json"));
        return false;
    }
    return true;
}

platform::Value TSEmailShareContacts::readFriendsAnswer(const QString& path)
{
    QByteArray data;
    if (!platform::readFile(emailShareContactsPath(path), &data))
        return platform::Value();
    // Refusing fragments means a file holding just a bare string or number does not count as an
    // answer.
    return platform::JSON::parse(data, platform::JSON::Fragments::Refused);
}

std::shared_ptr<TSSection> TSEmailShareContacts::sectionForFriendDictionary(
    const platform::Value& friendDictionary)
{
    const QString identifier = emailShareString(friendDictionary, "id");
    const QString email = emailShareString(friendDictionary, "email");
    if (identifier.isEmpty() && email.isEmpty())
        return nullptr;
    QString name = emailShareString(friendDictionary, "realname");
    if (name.isEmpty())
        name = emailShareString(friendDictionary, "username");
    // The address wins over the id: a friend with both gets the address-based identifier, and no
    // author is set below.
    const QString sectionIdentifier = !email.isEmpty()
        ? TSSection::syntheticSectionIdentifierForEmailAddress(email)
        : TSSection::sectionIdentifierForTessaryUserIdentifier(identifier);
    auto section = TSSection::sectionWithIdentifier(sectionIdentifier, name);
    // The summary is what TSMailComposeContacts hashes to find duplicates, so it has to be the
    // address whenever there is one; the user name only fills in for a friend without an address.
    const QString summary = email.isEmpty() ? emailShareString(friendDictionary, "username") : email;
    section->setSummary(summary);
    section->mutableSectionInfo().set(QStringLiteral("keywords"), summary);
    section->setFeedType(QStringLiteral("profile"));
    section->setServiceName(QStringLiteral("tessary"));
    const QString image = emailShareString(friendDictionary, "image");
    if (!image.isEmpty())
        section->setSectionImage(TSRemoteImage::remoteImageForMediumURLString(image));
    // A friend the service knows only by id is sent by that id, not as an address.
    if (email.isEmpty() && !identifier.isEmpty()) {
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(identifier);
        section->setAuthor(std::move(author));
    }
    return section;
}
