// TSPadRootViewController: the web container's close and flip buttons and the program's audio link.
#include "TSPadRootViewController.h"
#include "user/TSFeedSocialActivity.h"

#include "TSPadFullscreenWeb.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "media/TSAudioPlayer.h"
#include "web/TSWebContainerView.h"

void TSPadRootViewController::answerCloseWebView(platform::View* sender)
{
    // The screens that hold a container (a web screen) answer before the root does: what reaches
    // here is the full-screen page's.
    if (fullscreenWeb_)
        fullscreenWeb_->closeWebViewIfShownIn(sender);
}

void TSPadRootViewController::closeAppStoreWebViewIfNeeded()
{
    const auto& web = fullscreenWeb_ ? fullscreenWeb_->fullscreenWebView() : nullptr;
    if (web && web->didRedirectToAppStore())
        answerCloseWebView(web.get());
}

void TSPadRootViewController::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr& feed)
{
    if (socialActivity_)
        socialActivity_->invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

void TSPadRootViewController::answerWebViewPickButtonTapped(platform::View* sender)
{
    if (const auto* container = dynamic_cast<TSWebContainerView*>(sender))
        flows().magazines().webViewPickButtonTapped(container->displayedURL());
}

void TSPadRootViewController::playAudio(const platform::Value& item, bool pause)
{
    TSAudioPlayer::sharedPlayer()->performAudioCommand(item, pause, selectedFeed());
}
