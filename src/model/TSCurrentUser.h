#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSSection;
class TSUserAccount;

// Posted by the current user after it hid or unhid a magazine identifier (user information
// "hiddenMagazineIdentifiers": the identifier).
inline const QString kTSUserDidHideMagazineIdentifierNotification
    = QStringLiteral("kTSUserDidHideMagazineIdentifierNotification");
inline const QString kTSUserDidUnhideMagazineIdentifierNotification
    = QStringLiteral("kTSUserDidUnhideMagazineIdentifierNotification");
// Posted by the current user after it signed out of an account (user information "account": the
// account, an object that adopts TSUserAccount).
inline const QString kTSUserDidSignOutAccountNotification
    = QStringLiteral("kTSUserDidSignOutAccountNotification");
// Posted by the current user after sections left its table of contents (user information
// "sections": an array of the removed sections).
inline const QString kTSUserDidRemoveTOCSectionNotification
    = QStringLiteral("kTSUserDidRemoveTOCSectionNotification");

// What records need of the current user, kept by the user layer. Until it is installed (and in
// tests without a fake) nobody is signed in: user id 0, no sections, no accounts.
class TSCurrentUser {
public:
    virtual ~TSCurrentUser();

    // The user's identifier on the program's own service; 0 when nobody is signed in.
    virtual std::uint32_t userId() const = 0;
    // The table-of-contents sections, cover stories first.
    virtual std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const = 0;
    // The table-of-contents sections without the cover stories; by default the list above, which
    // holds them too.
    virtual std::vector<std::shared_ptr<TSSection>> tocSections() const
    {
        return tocSectionsWithCoverStories();
    }
    // The user's account on the service, or null.
    virtual std::shared_ptr<TSUserAccount> accountWithName(const QString& serviceName) const = 0;
    // The identifiers of the magazines the user hid; empty when none.
    virtual QStringList allHiddenMagazineIdentifiers() const = 0;
    // Whether the non-empty identifier is hidden.
    virtual bool isMagazineIdentifierHidden(const QString& identifier) const = 0;
    // Whether the user wrote the item: the user's account for the item's service has its user
    // identifier or its screen name (ignoring case, non-empty).
    virtual bool isAuthorOfItem(const TSItem& item) const;
    // Whether the user's filters let the item (possibly null) show in the feed; all items by default.
    virtual bool shouldShowItem(const std::shared_ptr<TSItem>& item, const TSFeed& feed) const;
    // Takes the user id the service reported for this device's user; nothing by default.
    virtual void setUserId(std::uint32_t userId);
    // Applies the service's experiment assignments (a dictionary, or invalid for none); nothing by
    // default.
    virtual void updateExperimentsWithDict(const platform::Value& experiments);
    // Appends the sections the table of contents accepts (not already there, with an identifier)
    // to it, in order; nothing by default.
    virtual void addTOCSections(const std::vector<std::shared_ptr<TSSection>>& sections);

    // The installed user. When none is installed (before the first use, or after a reset dropped
    // it), a call on the main thread asks the installed loader, which creates and loads the next
    // one; other threads get null then.
    static std::shared_ptr<TSCurrentUser> current();
    static void setCurrent(std::shared_ptr<TSCurrentUser> user);
    // The user layer's loader of the current user; null removes it.
    static void setLoader(std::function<std::shared_ptr<TSCurrentUser>()> loader);
};
