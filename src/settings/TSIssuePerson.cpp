/*
 * Builds a person from a dictionary of the tracker's JSON, taking the names as they come and
 * creating an avatar image only when a URL is given.
 */
#include "settings/TSIssuePerson.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSRemoteImage.h"

std::shared_ptr<TSIssuePerson> TSIssuePerson::issuePersonFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto person = std::make_shared<TSIssuePerson>();
    person->displayName = stringForKey(dictionary, QStringLiteral("displayName"));
    person->emailAddress = stringForKey(dictionary, QStringLiteral("emailAddress"));
    const QString avatar
        = stringForKey(safeObjectForKey(dictionary, QStringLiteral("avatarUrls")), QStringLiteral("48x48"));
    // Without a URL the image stays null, so its users must check it.
    if (!avatar.isEmpty())
        person->image = TSRemoteImage::remoteAvatarImageForURLString(avatar);
    return person;
}
