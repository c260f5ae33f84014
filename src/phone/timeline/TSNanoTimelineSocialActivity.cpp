/*
 * Stands between a feed's social fetching and the social controller that carries it out. The
 * activity object asks for requests through this class, which passes them to the controller, and
 * the controller reports the end of a request back here as its delegate, to be passed on to the
 * activity. Fetches must start on the main thread.
 */
#include "phone/timeline/TSNanoTimelineSocialActivity.h"

#include "platform/base/ThreadCheck.h"
#include "user/TSFeedSocialActivity.h"

// The controller wants a shared pointer to its delegate, and none exists until construction is
// over, so the delegate is set here and not in the constructor.
std::shared_ptr<TSNanoTimelineSocialActivity> TSNanoTimelineSocialActivity::create()
{
    auto social = std::make_shared<TSNanoTimelineSocialActivity>(Key());
    social->socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(social));
    return social;
}

// The activity is given a reference to this object, so it must not outlive it. The controller is
// declared first and so is ready by then.
TSNanoTimelineSocialActivity::TSNanoTimelineSocialActivity(Key)
    : socialController_(TSSocialController::create())
    , activity_(std::make_shared<TSFeedSocialActivity>(*this))
{
}

TSNanoTimelineSocialActivity::~TSNanoTimelineSocialActivity()
{
    // A request still out answers nobody once the timeline has gone.
    if (const auto& request = activity_->activityRequest())
        socialController_->cancelRequest(request);
    if (const auto& request = activity_->sectionCoverCommentaryRequest())
        socialController_->cancelRequest(request);
}

std::shared_ptr<TSSocialRequest> TSNanoTimelineSocialActivity::fetchActivityForFeedIfNeeded(
    const std::shared_ptr<TSFeed>& feed, const QStringList& excludeSocialIDs)
{
    TS_ASSERT_MAIN_THREAD();
    return socialController_->fetchActivityForFeedIfNeeded(feed, excludeSocialIDs);
}

std::shared_ptr<TSSocialRequest> TSNanoTimelineSocialActivity::fetchCommentaryForItemIfNeeded(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    return socialController_->fetchCommentaryForItemIfNeeded(item, feed);
}

void TSNanoTimelineSocialActivity::cancelRequest(const std::shared_ptr<TSSocialRequest>& request)
{
    // Null is allowed here, so a caller need not check whether a request is out.
    if (request)
        socialController_->cancelRequest(request);
}

void TSNanoTimelineSocialActivity::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    activity_->socialRequestFinished(request);
}

void TSNanoTimelineSocialActivity::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr&)
{
    activity_->socialRequestFailed(request);
}
