#pragma once

#include "media/TSWebVideoPlayerViewController.h"
#include "media/TSWebVideoView.h"

#include <memory>

class TSAd;

// The full-screen player of an ad's video, presented by either root over what is shown: the media
// layer's video player, its own delegate, so a tap closes it (it dismisses itself). It reports the
// playback when it closes: the "adVideo" usage event with the ad and the seconds it was shown.
// Web addresses only, as every video player. Main thread.
class TSAdVideoViewController : public TSWebVideoPlayerViewController,
                                public TSWebVideoPlayerViewControllerDelegate {
public:
    static std::shared_ptr<TSAdVideoViewController> create(
        const platform::URL& contentURL, const std::shared_ptr<TSAd>& ad);
    TSAdVideoViewController(const platform::URL& contentURL, std::shared_ptr<TSAd> ad);
    ~TSAdVideoViewController() override;
    QString className() const override { return QStringLiteral("TSAdVideoViewController"); }

    const std::shared_ptr<TSAd>& ad() const { return ad_; }
    bool hasReportedPlayback() const { return reported_; }

    void viewDidAppear(bool animated) override;
    void videoPlayerDidTapClose(TSWebVideoPlayerViewController& player) override;

private:
    void reportPlayback();

    std::shared_ptr<TSAd> ad_;
    double shownAt_ = -1;
    bool reported_ = false;
};
