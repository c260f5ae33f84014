#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSSection;

// The friends on the service that the e-mail share's type-ahead offers, cached in Documents as
// contacts.json between fetches of "v1/social/getFriends". The cache is the user's own: written
// atomically with mode 0600, and only with the fields completion reads (id, address and its hash,
// user and real name, picture), whatever else the answer carried. Main thread.
class TSEmailShareContacts {
public:
    // The fields of each friend that completion reads.
    static platform::Value friendsForCache(const platform::Value& answer);
    // Writes the cache at the path (the user's contacts.json unless given); false when it failed.
    [[nodiscard]] static bool writeFriendsAnswer(
        const platform::Value& answer, const QString& path = QString());
    // The cached answer; invalid when none could be read.
    static platform::Value readFriendsAnswer(const QString& path = QString());
    // One recipient for a friend, or null when it has neither an id nor an address.
    static std::shared_ptr<TSSection> sectionForFriendDictionary(const platform::Value& friendDictionary);
};
