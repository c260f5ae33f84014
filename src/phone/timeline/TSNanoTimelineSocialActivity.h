#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "user/TSFeedSocialActivityRequests.h"
#include "user/TSSocialController.h"

#include <memory>

class TSFeedSocialActivity;

// A timeline's own social controller and the fetching of its feed's likes, comments and shares and
// its section cover's commentary, batch after batch, through it. The counts land on the items, whose
// views follow them. Main thread.
class TSNanoTimelineSocialActivity final : public platform::Object,
                                           public TSFeedSocialActivityRequests,
                                           public TSSocialControllerDelegate {
    using Key = platform::ConstructionKey<TSNanoTimelineSocialActivity>;

public:
    static std::shared_ptr<TSNanoTimelineSocialActivity> create();
    explicit TSNanoTimelineSocialActivity(Key);
    ~TSNanoTimelineSocialActivity() override;
    QString className() const override { return QStringLiteral("TSNanoTimelineSocialActivity"); }

    TSFeedSocialActivity& activity() { return *activity_; }
    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }

    std::shared_ptr<TSSocialRequest> fetchActivityForFeedIfNeeded(
        const std::shared_ptr<TSFeed>& feed, const QStringList& excludeSocialIDs) override;
    std::shared_ptr<TSSocialRequest> fetchCommentaryForItemIfNeeded(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    void cancelRequest(const std::shared_ptr<TSSocialRequest>& request) override;

    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override;
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;

private:
    std::shared_ptr<TSSocialController> socialController_;
    std::shared_ptr<TSFeedSocialActivity> activity_;
};
