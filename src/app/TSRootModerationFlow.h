#pragma once

#include "app/TSReadLaterSaving.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSItem;
class TSRootFlowHost;
class TSRootSignInFlow;
class TSSection;

// The small moderation and keeping actions: muting an author, flagging an item or a magazine,
// reporting an author, the internal votes and saving for later. Local effects apply at once; the
// flag request goes out once, and when it fails the person is told the report did not reach us.
// Main thread.
class TSRootModerationFlow : public platform::Object, public TSReadLaterSavingDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionPtr = std::shared_ptr<TSSection>;

    TSRootModerationFlow(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn);
    QString className() const override { return QStringLiteral("TSRootModerationFlow"); }

    QString muteInSectionTitleForSection(const SectionPtr& section) const;
    QString muteEverywhereTitleForSection(const SectionPtr& section) const;
    void confirmMuteAuthorOfItem(const ItemPtr& item, const SectionPtr& section);
    // A null section mutes everywhere.
    void muteAuthorOfItem(const ItemPtr& item, const SectionPtr& section);

    static bool canMarkItemAsInappropriate(const ItemPtr& item);
    void confirmMarkItemAsInappropriate(const ItemPtr& item);
    void markItemAsInappropriate(const ItemPtr& item);
    static bool canReportAuthorOfItem(const ItemPtr& item);
    // Whether the person may hide the item's author: an author there is, and not the person.
    static bool canMuteAuthorOfItem(const ItemPtr& item);
    void confirmReportAuthorOfItem(const ItemPtr& item);
    void reportAuthorOfItemConfirmed(const ItemPtr& item);
    void voteItem(const ItemPtr& item, bool upVote);
    static bool canMarkSectionAsInappropriate(const SectionPtr& section);
    void confirmMarkSectionAsInappropriate(const SectionPtr& section);
    void markSectionAsInappropriate(const SectionPtr& section);

    // --- Read later ---------------------------------------------------------------------------------
    void trySaveItemToReadLater(const ItemPtr& item);
    void presentReadLaterLogin();
    // The service chooser closed: the waiting save runs when a service can now take it.
    void readLaterLoginDismissed();
    void readLaterServiceModified(const platform::Value& userInfo);
    void readLaterControllerSaveFinished() override;
    void readLaterControllerSaveFailed() override;
    void readLaterControllerSaveQueued() override;

    // The flag request's parameters (nil values left out), for one report.
    static platform::Value flagParameters(const QString& oid, const QString& url, const QString& section,
        const QString& fuid, const QString& type);

private:
    void sendFlagRequest(const platform::Value& parameters);
    void showReadLaterToast(const QString& formatKey);

    TSRootFlowHost& host_;
    std::shared_ptr<TSRootSignInFlow> signIn_;
};
