#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TSCurrentUser;
class TSItem;
class TSSectionLink;

// Turns item dictionaries into items of their classes, chosen by "type" through the item type
// table, and applies the rules for items shown at the top level of a feed.
//
// The table is filled by registration: each item class registers itself under its type strings
// (TSLike under "like" and "star", TSShare under "share" and "sharedwith", …) from
// TSRegisterItemClasses, which start-up calls once before any feed is read. After that the table is
// only read, from the feed-parsing queue and the main thread at once; registering later is safe too
// (a lock guards the table) but is meant for tests.
class TSItemFactory {
public:
    // One class of the table.
    struct ItemClass {
        QString className;
        // A new item of the class in its default state.
        std::function<std::shared_ptr<TSItem>()> make;
        // Whether an item is of the class or of a subclass of it (the update gate asks).
        std::function<bool(const TSItem&)> isInstance;
        // Whether make() always answers an item that isInstance accepts (so building need not ask).
        bool makesInstances = false;
    };

    // Files the class under each type string (a later registration of a type replaces the earlier).
    static void registerItemClass(const QStringList& types, ItemClass itemClass);
    template <typename T> static void registerItemClass(const QString& className, const QStringList& types)
    {
        registerItemClass(types,
            ItemClass { className, [] { return std::shared_ptr<TSItem>(std::make_shared<T>()); },
                [](const TSItem& item) { return dynamic_cast<const T*>(&item) != nullptr; }, true });
    }
    // Takes the types out of the table (tests).
    static void unregisterItemTypes(const QStringList& types);

    // The class for the dictionary's "type" (exact, case-sensitive); null when the type is missing,
    // not a string or not in the table. Logs nothing.
    static std::shared_ptr<const ItemClass> itemClassForFeedDictionary(const platform::Value& dictionary);
    static std::shared_ptr<const ItemClass> itemClassForType(const QString& type);

    // A new item read from the dictionary, or null (non-dictionary, unknown type, or an item not
    // worth showing at the top level: status updates while they are switched off or without text,
    // pictures without any image address).
    static std::shared_ptr<TSItem> itemFromFeedDictionary(const platform::Value& object, bool topLevel);
    static std::shared_ptr<TSItem> itemFromFeedDictionary(const platform::Value& object)
    {
        return itemFromFeedDictionary(object, true);
    }

    // How the user's own likes, shares and comments are made: the like, share and comment classes
    // install these when they register. Each returns a new draft item, not yet attached.
    struct SocialActionMakers {
        std::function<std::shared_ptr<TSItem>(const TSItem& item, const std::shared_ptr<TSCurrentUser>& user)>
            likeForItem;
        std::function<std::shared_ptr<TSItem>(
            const TSItem& item, const std::shared_ptr<TSCurrentUser>& user, const QString& text)>
            shareForItem;
        std::function<std::shared_ptr<TSItem>(const TSItem& item, const std::shared_ptr<TSCurrentUser>& user,
            const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks)>
            commentForItem;
    };
    static void setSocialActionMakers(SocialActionMakers makers);
    static SocialActionMakers socialActionMakers();
};

// Registers every item class of the table (and installs the remote image as the model's image
// reference). Start-up calls it once before any feed is read; safe to call again.
void TSRegisterItemClasses();
