#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSSection;

class TSNanoRootUserChangesHost;
class TSAccount;
namespace platform {
class Notification;
}

// The phone root's answers to changes of the person's sections and accounts: added and removed
// sections counted (with what triggered them) and the contents brought up to date, a signed-out
// service's cookies, feeds and pickers gone, and a reset of the user, which starts the
// first launch again or the default sections under a new bottom of the stack. Made with create();
// the root owns it and starts it observing. Main thread.
class TSNanoRootUserChanges : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootUserChanges>;

    static std::shared_ptr<TSNanoRootUserChanges> create(TSNanoRootUserChangesHost& host);
    TSNanoRootUserChanges(Key, TSNanoRootUserChangesHost& host);
    ~TSNanoRootUserChanges() override;
    QString className() const override { return QStringLiteral("TSNanoRootUserChanges"); }

    // Starts hearing the user's section and account notifications.
    void observe();
    void userDidAddSections(const platform::Notification& notification);
    void userDidFollowSectionOnServer(const platform::Notification& notification);
    // The contents take the new order.
    void userDidReorderTOCSection();
    void userDidRemoveSections(const platform::Notification& notification);
    void didSignOutAccount(const platform::Notification& notification);
    // After the common root's own answer: the account's feeds fetched again, and a partner's word
    // that the sign-in alone opens only part of its articles.
    void didSignInAccount(const std::shared_ptr<TSAccount>& account);
    // The feeds of the account's service, uncached; the contents load what they show again.
    void reloadSectionsForAccount(const std::shared_ptr<TSAccount>& account);
    // While an account signed in again as someone else is swapped, its sign-out is no removal.
    bool isSwappingAccounts() const { return swappingAccounts_; }
    void setSwappingAccounts(bool swapping) { swappingAccounts_ = swapping; }
    // After the common root's own answer to the reset.
    void didResetUser();

    // What triggered the last add or removal of a section that said; later ones without a trigger
    // of their own carry it.
    const QString& addSectionEventTriggeredByString() const { return addSectionEventTriggeredBy_; }
    void setAddSectionEventTriggeredByString(const QString& from) { addSectionEventTriggeredBy_ = from; }
    const QString& removeSectionEventTriggeredByString() const { return removeSectionEventTriggeredBy_; }
    void setRemoveSectionEventTriggeredByString(const QString& from)
    {
        removeSectionEventTriggeredBy_ = from;
    }

private:
    static bool isFollowedMagazine(const std::shared_ptr<TSSection>& section);
    // After a sign-out: the guide closes over the service's private timelines, and a picker of the
    // service's lists on top goes.
    void leaveScreensOfService(const QString& serviceName);
    // The user was reset to an anonymous one: the first launch again, or the default sections under
    // a new bottom of the stack.
    void resetStackForAnonymousUser();
    void updateContentsSections();

    TSNanoRootUserChangesHost& host_;
    QString addSectionEventTriggeredBy_;
    QString removeSectionEventTriggeredBy_;
    bool swappingAccounts_ = false;
    std::vector<platform::ObservationToken> observations_;
};
