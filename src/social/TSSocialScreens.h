#pragma once

#include "social/TSLikesViewController.h"
#include "social/TSMailComposeViewController.h"
#include "social/TSNanoComposeViewController.h"
#include "social/TSNanoSocialCardViewController.h"
#include "social/TSSharesViewController.h"

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <functional>
#include <memory>
#include <vector>

class TSAccount;
class TSFeed;
class TSItem;
class TSSection;
namespace platform {
class ViewController;
}

// The social screens a root opens, and what their ends do: the compose screen (modal, its end
// dismisses it), the social card (pushed on the root's stack, or modal), the likes and shares lists
// (modal with a close button, or pushed after the card asked), each pick opening the section picked.
// The root gives the ways to present, push and open sections; the screens reach the root only through
// them. Main thread.
class TSSocialScreens : public platform::Object,
                        public TSNanoComposeViewControllerDelegate,
                        public TSNanoSocialCardViewControllerDelegate,
                        public TSLikesViewControllerDelegate,
                        public TSSharesViewControllerDelegate,
                        public TSMailComposeViewControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using ControllerPtr = std::shared_ptr<platform::ViewController>;
    using AccountPtr = std::shared_ptr<TSAccount>;

    struct Host {
        std::function<void(const ControllerPtr&)> present;
        std::function<void()> dismiss;
        // Null where the root has no stack of its own (the screens are then presented).
        std::function<void(const ControllerPtr&)> push;
        std::function<void()> pop;
        std::function<void(const std::shared_ptr<TSSection>&)> showSection;
        std::function<void(const ItemPtr&)> showSectionForAuthorOfItem;
        std::function<FeedPtr()> selectedFeed;
        // The system mail composer for the item, the addresses and the note (the in-app one asked).
        std::function<void(const ItemPtr&, const QStringList&, const QString&)> presentSystemMail;
        // The mail screen went away.
        std::function<void()> mailDidHide;
    };

    explicit TSSocialScreens(Host host);
    QString className() const override { return QStringLiteral("TSSocialScreens"); }

    // A compose screen for the item (none for a new post) on one of the accounts.
    std::shared_ptr<TSNanoComposeViewController> presentCompose(const ItemPtr& item, std::int32_t type,
        const std::vector<AccountPtr>& accounts, const AccountPtr& account);
    std::shared_ptr<TSNanoSocialCardViewController> showSocialCard(
        const ItemPtr& item, const platform::Value& usageContext, bool modally);
    std::shared_ptr<TSLikesViewController> showLikes(const ItemPtr& item, bool modally);
    std::shared_ptr<TSSharesViewController> showShares(const ItemPtr& item, bool modally);
    // The in-app mail composer for the item, addressed and with the note given.
    std::shared_ptr<TSMailComposeViewController> presentMailCompose(
        const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText);
    const std::shared_ptr<TSMailComposeViewController>& mailComposeViewController() const { return mail_; }

    const std::shared_ptr<TSNanoComposeViewController>& composeViewController() const { return compose_; }
    const std::shared_ptr<TSNanoSocialCardViewController>& socialCard() const { return card_; }

    void composeViewControllerDidFinish(
        TSNanoComposeViewController& controller, bool didPostMessage) override;
    void socialCardViewControllerDidFinish(TSNanoSocialCardViewController& card) override;
    void socialCardViewControllerDidSelectSection(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSSectionLink>& section) override;
    void socialCardViewControllerShowSectionForAuthorOfItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    void socialCardViewControllerDidTapShowAllLikesForItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    void socialCardViewControllerDidTapShowAllSharesForItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    void likesViewControllerDidFinish(TSLikesViewController& list) override;
    void likesViewControllerDidSelectSectionLink(
        TSLikesViewController& list, const std::shared_ptr<TSSectionLink>& link) override;
    void sharesViewControllerDidFinish(TSSharesViewController& list) override;
    void sharesViewControllerDidSelectSection(
        TSSharesViewController& list, const std::shared_ptr<TSSection>& section) override;
    void mailComposeControllerDidFinish(TSMailComposeViewController& composer, std::int32_t result) override;
    void mailComposeControllerDidRequestSystemMailComposer(TSMailComposeViewController& composer) override;
    // A queued e-mail share that the retry queue gave up on: the person hears it did not go.
    void queuedEmailShareWasDropped();

private:
    void show(const ControllerPtr& controller, bool modally);
    void close(bool modally);

    Host host_;
    std::shared_ptr<TSNanoComposeViewController> compose_;
    std::shared_ptr<TSMailComposeViewController> mail_;
    platform::ObservationToken droppedToken_;
    std::shared_ptr<TSNanoSocialCardViewController> card_;
    bool cardIsModal_ = false;
    bool listIsModal_ = false;
};
