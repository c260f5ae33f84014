#pragma once

#include "platform/base/Flags.h"
#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {
class View;
}
class TSGridActionSheet;
class TSRootFlowHost;
class TSRootMagazineFlow;
class TSRootModerationFlow;
class TSRootSharingFlow;
class TSRootSignInFlow;
class TSSection;

// Which groups a section sheet offers.
enum class TSSectionActions : std::uint32_t {
    Share = 1,
    Manage = 2,
    Flag = 4,
};
TS_DECLARE_FLAGS_OPERATORS(TSSectionActions)

// The sheet of actions on a whole section: share it, flip it into a magazine, copy its link, and
// for a magazine edit it, manage its contributors, reset its cover, delete it, leave it or flag it.
// Main thread.
class TSSectionActionSheet : public platform::Object {
public:
    using Actions = platform::Flags<TSSectionActions>;

    TSSectionActionSheet(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn,
        std::shared_ptr<TSRootSharingFlow> sharing, std::shared_ptr<TSRootMagazineFlow> magazines,
        std::shared_ptr<TSRootModerationFlow> moderation);
    QString className() const override { return QStringLiteral("TSSectionActionSheet"); }

    std::shared_ptr<TSGridActionSheet> actionSheetForSection(
        const std::shared_ptr<TSSection>& section, Actions actions);
    // Share, flip and flag, plus the management actions when asked for.
    void showSectionActionsForSection(const std::shared_ptr<TSSection>& section,
        bool includeSharingOptionsIfUserMagazine, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView);
    void showSectionShareActionsForSection(const std::shared_ptr<TSSection>& section, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView);
    void showSectionEditActionsForSection(const std::shared_ptr<TSSection>& section, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView);

private:
    std::shared_ptr<TSSection> liveSection(const std::shared_ptr<TSSection>& section) const;
    void copyLinkOfSection(const std::shared_ptr<TSSection>& section);

    TSRootFlowHost& host_;
    std::shared_ptr<TSRootSignInFlow> signIn_;
    std::shared_ptr<TSRootSharingFlow> sharing_;
    std::shared_ptr<TSRootMagazineFlow> magazines_;
    std::shared_ptr<TSRootModerationFlow> moderation_;
};
