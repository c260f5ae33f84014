/*
 * Builds the flows in dependency order and hands them to one another, passing the same host to
 * each. Later flows receive shared pointers to earlier ones, so one flow can call another
 * directly, without going back through this object.
 */
#include "app/TSRootFlows.h"

#include "app/TSIssueReportQueue.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"
#include "app/TSSectionActionSheet.h"

// Members are initialised in the order the class declares them, not the order written here.
// Declaring signIn_ after moderation_, or magazines_ after sectionActions_, would hand over a
// pointer not yet built.
TSRootFlows::TSRootFlows(TSRootFlowHost& host)
    : signIn_(std::make_shared<TSRootSignInFlow>(host))
    , moderation_(std::make_shared<TSRootModerationFlow>(host, signIn_))
    , readMarks_(std::make_shared<TSRootReadMarksFlow>(host))
    , social_(std::make_shared<TSRootSocialFlow>(host, signIn_, moderation_, readMarks_))
    , links_(std::make_shared<TSRootLinkFlow>(host))
    , sharing_(std::make_shared<TSRootSharingFlow>(host))
    , magazines_(std::make_shared<TSRootMagazineFlow>(host, social_, signIn_))
    , magazineScreens_(std::make_shared<TSRootMagazineScreens>(host, magazines_))
    , sectionActions_(
          std::make_shared<TSSectionActionSheet>(host, signIn_, sharing_, magazines_, moderation_))
    , issueReports_(std::make_shared<TSIssueReportQueue>(host))
    , itemActions_(host)
{
}

TSRootFlows::~TSRootFlows() = default;

bool TSRootFlows::escapeCurrentView()
{
    return issueReports_->dismissIssueReportViewController();
}
