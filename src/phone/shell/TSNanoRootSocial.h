#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class TSAccount;
class TSItem;
class TSNanoRootSocialHost;
class TSServiceDescription;
class TSSocialScreens;
namespace platform {
class Control;
}

// The phone's social screens as the root shows them: compose (after a sign-in when no account may
// post the item), the social card, the likes and shares lists, a magazine's comments on the stack,
// the author actions and the in-app mail. Made with create(); the root owns it. Main thread.
class TSNanoRootSocial : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootSocial>;
    using ItemPtr = std::shared_ptr<TSItem>;

    static std::shared_ptr<TSNanoRootSocial> create(TSNanoRootSocialHost& host);
    TSNanoRootSocial(Key, TSNanoRootSocialHost& host);
    ~TSNanoRootSocial() override;
    QString className() const override { return QStringLiteral("TSNanoRootSocial"); }

    // Compose, the social card and the likes and shares lists; made on first use.
    TSSocialScreens& socialScreens();

    void showComposeForItem(const ItemPtr& item, std::int32_t type);
    void showComposeForItemWithService(
        const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service);
    void showComposeForItemWithAccount(
        const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account);
    // The buttons of an item's social row, whose context is the item.
    void commentButtonTapped(platform::Control* sender);
    void commentaryButtonTapped(platform::Control* sender);
    void humanoidButtonTapped(platform::Control* sender);
    void showSocialCardForItem(const ItemPtr& item);
    void showLikes(const ItemPtr& item);
    void showMagazineComments(const ItemPtr& sectionCover);
    void presentInAppMailComposeForItem(
        const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText);

private:
    void showNoComposeAccountAlert(const ItemPtr& item, std::int32_t type);
    TSNanoRootSocialHost& host_;
    std::shared_ptr<TSSocialScreens> socialScreens_;
};
