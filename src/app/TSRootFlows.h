#pragma once

#include "app/TSItemActionList.h"

#include <memory>

class TSIssueReportQueue;
class TSRootFlowHost;
class TSRootLinkFlow;
class TSRootMagazineFlow;
class TSRootMagazineScreens;
class TSRootModerationFlow;
class TSRootReadMarksFlow;
class TSRootSharingFlow;
class TSRootSignInFlow;
class TSRootSocialFlow;
class TSSectionActionSheet;

// Every flow of the root, made once for the root that hosts them and wired to one another. The root
// keeps one and forwards its actions, delegate messages and notifications to the flow that owns them.
// Main thread.
class TSRootFlows {
public:
    explicit TSRootFlows(TSRootFlowHost& host);
    ~TSRootFlows();

    TSRootSignInFlow& signIn() const { return *signIn_; }
    TSRootSocialFlow& social() const { return *social_; }
    TSRootModerationFlow& moderation() const { return *moderation_; }
    TSRootReadMarksFlow& readMarks() const { return *readMarks_; }
    TSRootLinkFlow& links() const { return *links_; }
    TSRootSharingFlow& sharing() const { return *sharing_; }
    TSRootMagazineFlow& magazines() const { return *magazines_; }
    TSRootMagazineScreens& magazineScreens() const { return *magazineScreens_; }
    TSSectionActionSheet& sectionActions() const { return *sectionActions_; }
    TSIssueReportQueue& issueReports() const { return *issueReports_; }
    const TSItemActionList& itemActions() const { return itemActions_; }
    // The magazine client's delegate, held weakly by the client.
    std::shared_ptr<TSRootMagazineFlow> magazineControllerDelegate() const { return magazines_; }

    // The root's own step back: the issue-report form, when it is shown.
    bool escapeCurrentView();

private:
    std::shared_ptr<TSRootSignInFlow> signIn_;
    std::shared_ptr<TSRootModerationFlow> moderation_;
    std::shared_ptr<TSRootReadMarksFlow> readMarks_;
    std::shared_ptr<TSRootSocialFlow> social_;
    std::shared_ptr<TSRootLinkFlow> links_;
    std::shared_ptr<TSRootSharingFlow> sharing_;
    std::shared_ptr<TSRootMagazineFlow> magazines_;
    std::shared_ptr<TSRootMagazineScreens> magazineScreens_;
    std::shared_ptr<TSSectionActionSheet> sectionActions_;
    std::shared_ptr<TSIssueReportQueue> issueReports_;
    TSItemActionList itemActions_;
};
