#pragma once

#include "magazines/TSMagazineControllerDelegate.h"
#include "magazines/TSMagazineControlling.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSPopoverController;
class TSItem;
class TSRootFlowHost;
class TSRootSignInFlow;
class TSRootSocialFlow;
class TSSection;

// Flipping items into magazines and managing the person's magazines: the flip sheet's entry points
// and results, creating, editing, promoting and deleting magazines, contributors and invitations,
// and the answers of the magazine client. Confirmations wait for the server: the flip toast shows
// when the flip is done, and an edit the server refused puts the old values back. Main thread.
class TSRootMagazineFlow : public platform::Object, public TSMagazineControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionLinksForRanges = TSMagazineControlling::SectionLinksForRanges;

    static constexpr int kMaxShorteningRounds = 2;

    TSRootMagazineFlow(TSRootFlowHost& host, std::shared_ptr<TSRootSocialFlow> social,
        std::shared_ptr<TSRootSignInFlow> signIn);
    QString className() const override { return QStringLiteral("TSRootMagazineFlow"); }

    // --- The flip sheet ---------------------------------------------------------------------------------
    bool canShowQuickPickUI() const;
    void showQuickPickUI(const ItemPtr& item, const std::shared_ptr<platform::View>& anchor);
    void showQuickPickUIForURLString(const QString& urlString, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, std::uint32_t arrowDirections);
    // A flip another application asked for; the person goes back to it when the flip ends.
    void showQuickPickUIForURLString(const QString& urlString, const QString& callbackSuccessURLString,
        const QString& callbackCancelURLString);
    void webViewPickButtonTapped(const platform::URL& displayedURL);
    void prepareToShowQuickPickUIWithIsFromPasteboard(bool fromPasteboard);
    const ItemPtr& quickPickItem() const { return quickPickItem_; }
    void quickPickDidTapShare(const ItemPtr& item, const MagazinePtr& magazine,
        const QStringList& crossPostTargets, const QString& comment, const SectionLinksForRanges& links);
    void completeFlip(const ItemPtr& item, const MagazinePtr& magazine, const QString& comment,
        const SectionLinksForRanges& links, const QStringList& shareTargetIdentifiers);
    void quickPickDidTapCancel();
    // The compose screen sent flips of the item into these magazines: one toast says so once the
    // service has taken at least one of them and answered them all.
    void composedFlipsSent(const ItemPtr& item, const std::vector<MagazinePtr>& magazines);
    void presentPromoteMagazineForMagazine(const MagazinePtr& magazine, std::int32_t numberOfItems);

    // --- The popover that holds the sheet ---------------------------------------------------------------
    // The root names the sheet's screen, and the create-magazine page that may replace it, when it
    // puts them in its popover.
    void setQuickPickViewController(const std::shared_ptr<platform::ViewController>& controller);
    void setEmbeddedLightboxNavigationController(const std::shared_ptr<platform::ViewController>& controller);
    // The lightbox at the bottom of that stack, if it is one, finishes its usage event.
    void finishEmbeddedLightboxLogging(const QString& exitPath);
    // Whether the root's popover may close now: unsaved input in the sheet or the page asks first.
    bool popoverShouldDismiss(const std::shared_ptr<TSPopoverController>& popover);

    // --- Managing magazines ------------------------------------------------------------------------------
    // The magazine form's result: a null record creates a magazine.
    void editMagazineDidEdit(const MagazinePtr& record, const QString& title, const QString& description,
        const QString& visibility, const QString& categoryIdentifier);
    void promoteMagazine(
        const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers, std::int32_t numberOfItems);
    // Asks first; the completion hears whether the server deleted it, and is not called on cancel.
    void tryDeleteMagazine(const MagazinePtr& section, std::function<void(bool success)> completion = {});

    // --- Contributors and invitations --------------------------------------------------------------------
    void addContributor(const LinkPtr& contributor, const MagazinePtr& magazine);
    static void addLocalContributor(const LinkPtr& contributor, const MagazinePtr& magazine);
    static void removeLocalContributor(const LinkPtr& contributor, const MagazinePtr& magazine);
    void didReceiveInviteToContributeDictionary(const platform::Value& invite, const FeedPtr& feed);

    // --- TSMagazineControllerDelegate --------------------------------------------------------------------
    void createMagazineFinished(const MagazinePtr& magazine) override;
    void createMagazineFailed(
        const MagazinePtr& magazine, const platform::ErrorPtr& error, bool suppressAlerts) override;
    void flipItemFinished(const ItemPtr& item, const FeedPtr& fromFeed, const MagazinePtr& magazine,
        const QString& comment, const SectionLinksForRanges& links, const QStringList& shareTargetIdentifiers,
        const platform::Value& successForTargetIdentifiers, bool shouldPromote,
        std::int32_t numberOfItems) override;
    void flipItemFailed(const ItemPtr& item, const FeedPtr& fromFeed, const MagazinePtr& magazine,
        const QString& comment, const SectionLinksForRanges& links, const QStringList& shareTargetIdentifiers,
        bool didQueueForRetry, const platform::ErrorPtr& error) override;
    void deleteItemFinished(const ItemPtr& item, const QString& magazineTarget) override;
    void resetMagazineCoverFinished(const MagazinePtr& magazine) override;
    void addContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void addContributorFailed(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void acceptContributorInviteFinished(const QString& token, const MagazinePtr& magazine) override;
    void acceptContributorInviteFailed(const QString& token, const MagazinePtr& magazine) override;
    void removeContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void promoteMagazineFinished(const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers,
        const platform::Value& successForTargetIdentifiers, std::int32_t numberOfItems) override;
    void promoteMagazineFailed(const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers,
        const platform::ErrorPtr& error, std::int32_t numberOfItems) override;

private:
    struct PendingFlipToast {
        std::weak_ptr<TSItem> item;
        QString magazineIdentifier;
        QString text;
    };
    struct PendingComposedFlips {
        std::weak_ptr<TSItem> item;
        QStringList magazineIdentifiers;
        bool anyFinished = false;
    };
    void settleComposedFlip(const ItemPtr& item, const MagazinePtr& magazine, bool finished);
    void showQuickPickForNewItem(const ItemPtr& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, std::uint32_t arrows);
    void handleFlipToDefaultMagazineFailed(const ItemPtr& item, const MagazinePtr& magazine,
        const platform::ErrorPtr& error, const QStringList& targets, const QString& comment,
        const SectionLinksForRanges& links);
    void promoteMagazineRound(
        const MagazinePtr& magazine, const QStringList& targets, std::int32_t count, int round);
    bool isSelectedSection(const MagazinePtr& magazine) const;
    bool isOnNavigationStack(const MagazinePtr& magazine) const;

    TSRootFlowHost& host_;
    std::shared_ptr<TSRootSocialFlow> social_;
    std::shared_ptr<TSRootSignInFlow> signIn_;
    ItemPtr quickPickItem_;
    std::weak_ptr<platform::ViewController> quickPickViewController_;
    std::weak_ptr<platform::ViewController> embeddedLightboxNavigationController_;
    std::vector<PendingFlipToast> pendingFlipToasts_;
    std::vector<PendingComposedFlips> pendingComposedFlips_;
};
